' twdoctor: shows the manual's HTML pages in the system's web-browser control, with
' back and forward, a choice of the Windows or the Linux manual, an address field, a
' links menu and a search that hands over to tarnfind. The control is driven through the
' automation layer (twauto.obj).
$INCLUDE "browser.inc"

' The program's own directory, where the manual's pages are; the current directory when
' the program was started without a path (a page name alone is no address the control
' could load).
programDir = PATH$
IF programDir = "" THEN
  programDir = CURDIR$
  IF RIGHT$(programDir, 1) <> "\" THEN programDir = programDir + "\"
END IF

' Before the NT family there is no control to host: the system browser shows the manual.
version(0) = 148
r = GetVersionExA(VARPTR(version(0)))
IF version(4) <= 1 THEN
  RUN "rundll32.exe url.dll,FileProtocolHandler " + programDir + "contents.html"
  ExitProcess 0
END IF
axInit
' The start page is local: the window starts narrow.
isLocal = 1
$INCLUDE "browser_windows.inc"
$INCLUDE "browser_procedures.inc"
r = axCreate("Shell.Explorer.1", host, VARPTR(browser))
WatchBrowser
Tray.Enabled = 1
IF COMMAND$(1) <> "" THEN
  GoTo COMMAND$(1)
ELSE
  StartPage
END IF
Main.ShowModal
