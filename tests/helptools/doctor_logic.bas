' The help browser's own logic with its real windows and procedures, driven the way the
' browser control drives it: a stand-in control (fake_browser.obj) raises BeforeNavigate
' and ProgressChange through the automation layer's event sink on every Navigate.
' Reports through the exit code: 100 when every check passed, else 100 + the failed
' checks' bits.
$INCLUDE "browser.inc"
DECLARE FUNCTION fakeBrowser LIB "fake_browser.obj" () AS LONG
DECLARE FUNCTION axConnect LIB "twauto.obj" () AS LONG
DECLARE FUNCTION axGetNum LIB "twauto.obj" () AS LONG
DECLARE SUB Fail(label AS LONG)
DECLARE SUB ExpectPage(pageLabel AS LONG, entry AS LONG, entries AS LONG, pageWidth AS LONG)
DECLARE FUNCTION Navigations AS LONG
CONST Manual = "C:\manual\"
CONST WmKeyDown = 256
DIM failed AS LONG, seen AS LONG

programDir = Manual
axInit
isLocal = 1
$INCLUDE "browser_windows.inc"
$INCLUDE "browser_procedures.inc"
browser = fakeBrowser()
axUse VARPTR(browser)
IF axConnect() <> 0 THEN Fail 1
WatchBrowser

' The start page: the only entry, shown in the address field; the progress event of
' 30 out of 120 sets the gauge to 25.
StartPage
ExpectPage 2, 0, 1, LocalWidth
IF history.ITEM(0) <> Manual + "contents.html" THEN Fail 2
IF Progress.Position <> 25 THEN Fail 4

' A local page keeps the narrow window; an external site widens it to 800.
GoTo Manual + "a.html"
ExpectPage 8, 1, 2, LocalWidth
GoTo "https://example.org/"
ExpectPage 8, 2, 3, ExternalWidth
IF Address.Text <> "https://example.org/" THEN Fail 8

' Back to a local page of the history narrows it again; back at the first entry there
' is no further back, and nothing is loaded.
Back
ExpectPage 16, 1, 3, LocalWidth
Back
ExpectPage 16, 0, 3, LocalWidth
seen = Navigations()
Back
IF Navigations() <> seen OR current <> 0 THEN Fail 16

' A new page from the first entry drops every later entry; forward at the last entry
' does nothing; the keys of the main form go back (Left, Backspace) and forward (Right).
GoTo Manual + "b.html"
ExpectPage 32, 1, 2, LocalWidth
IF history.ITEM(1) <> Manual + "b.html" THEN Fail 32
seen = Navigations()
Forward
IF Navigations() <> seen THEN Fail 32
r = SENDMESSAGE(Main.Handle, WmKeyDown, KeyLeft, 0)
ExpectPage 64, 0, 2, LocalWidth
r = SENDMESSAGE(Main.Handle, WmKeyDown, KeyRight, 0)
ExpectPage 64, 1, 2, LocalWidth
r = SENDMESSAGE(Main.Handle, WmKeyDown, KeyBackspace, 0)
ExpectPage 64, 0, 2, LocalWidth

' A file:// address counts as local wherever it is; the Linux manual starts a new
' history with its own start page.
GoTo "https://example.org/"
GoTo "file:///srv/other/page.html"
ExpectPage 128, 2, 3, LocalWidth
LinuxManual.Checked = 1
WindowsManual.Checked = 0
StartPage
ExpectPage 256, 0, 1, LocalWidth
IF history.ITEM(0) <> Manual + "contentx.html" THEN Fail 256
ExitProcess 100 + failed

SUB Fail(label AS LONG)
  IF (failed AND label) = 0 THEN failed = failed + label
END SUB

' The history's current entry and length, and the window's width, after a navigation.
SUB ExpectPage(pageLabel AS LONG, entry AS LONG, entries AS LONG, pageWidth AS LONG)
  IF current <> entry OR history.ITEMCOUNT <> entries OR Main.Width <> pageWidth THEN Fail pageLabel
  IF Address.Text <> history.ITEM(entry) THEN Fail pageLabel
END SUB

' How often the stand-in control was asked to navigate.
FUNCTION Navigations AS LONG
  axUse VARPTR(browser)
  axBegin "Navigations"
  RESULT = axGetNum()
END FUNCTION
