' A button clicked with the mouse and an edit typed into, from outside. Closing the
' form reports through the exit code: 100 when the button's OnClick ran once, its
' OnMouseDown once with the button's own handle, and the typed text arrived; else
' 100 + the failed checks' bits.
DECLARE SUB ExitProcess LIB "kernel32.dll" (code AS LONG)
DECLARE SUB Clicked
DECLARE SUB Pressed
DECLARE SUB Closing
DIM clicks AS LONG, presses AS LONG, failed AS LONG

CREATE Main AS FORM
  Caption = "Click me"
  Left = 100
  Top = 100
  Width = 320
  Height = 240
  OnClose = Closing
  CREATE Go AS BUTTON
    Caption = "Go"
    Width = 200
    Height = 60
    OnClick = Clicked
    OnMouseDown = Pressed
  END CREATE
  CREATE Entry AS EDIT
    Top = 100
    Width = 200
    Height = 40
  END CREATE
END CREATE
Main.ShowModal

SUB Clicked
  clicks = clicks + 1
  IF nCode <> 0 OR uMsg <> 273 THEN failed = failed + 8
END SUB

SUB Pressed
  presses = presses + 1
  IF hWnd <> Go.Handle OR uMsg <> 513 THEN failed = failed + 16
END SUB

SUB Closing
  IF clicks <> 1 THEN failed = failed + 1
  IF presses <> 1 THEN failed = failed + 2
  IF Entry.Text <> "abc" THEN failed = failed + 4
  ExitProcess 100 + failed
END SUB
