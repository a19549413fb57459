' A form that drives itself with posted messages and reports through its exit code:
' 100 when every check passed, else 100 + the sum of the failed checks' bits.
DECLARE FUNCTION PostMessageA LIB "user32.dll" (window AS LONG, message AS LONG, wValue AS LONG, lValue AS LONG) AS LONG
DECLARE FUNCTION DestroyWindow LIB "user32.dll" (target AS LONG) AS LONG
DECLARE SUB ExitProcess LIB "kernel32.dll" (code AS LONG)
DECLARE SUB Shown
DECLARE SUB Closing
DECLARE SUB Chosen
DECLARE SUB Clicked
DIM closes AS LONG, chosen AS LONG, clicks AS LONG, failed AS LONG, r AS LONG, h AS LONG

CREATE Big AS FONT
  Name = "Arial"
  Height = 24
END CREATE

CREATE Main AS FORM
  Caption = "Self driving"
  OnShow = Shown
  OnClose = Closing
  OnClick = Clicked
  CREATE FileMenu AS MAINMENU
    Caption = "&File"
    CREATE GoItem AS MENUITEM
      Caption = "&Go"
      OnClick = Chosen
    END CREATE
  END CREATE
END CREATE
' A font gets a handle when first given to a window, keeps it while unchanged and gets
' a new one after a member changed.
IF twFont = 0 THEN failed = failed + 128
Main.Font = Big
h = Big.Handle
IF h = 0 OR Main.Font <> h THEN failed = failed + 128
Main.Font = Big
IF Big.Handle <> h THEN failed = failed + 128
Big.Bold = 1
Main.Font = Big
IF Big.Handle = h OR Main.Font <> Big.Handle OR Big.Weight <> 700 THEN failed = failed + 128
' Geometry written moves the window and reads back from it; the caption reads back.
Main.Left = 50
Main.Width = 300
IF Main.Left <> 50 OR Main.Width <> 300 OR Main.Height <> 320 THEN failed = failed + 256
IF Main.Caption <> "Self driving" THEN failed = failed + 256
IF Main.Visible <> 0 THEN failed = failed + 256
Main.ShowModal
IF chosen <> 1 THEN failed = failed + 1
IF clicks <> 2 THEN failed = failed + 2
IF closes <> 2 THEN failed = failed + 8
ExitProcess 100 + failed

' Shown while ShowWindow runs: queue a menu command (8000 + the item's index 2).
SUB Shown
  r = PostMessageA(Main.Handle, 273, GoItem.ID, 0)
END SUB

SUB Chosen
  chosen = chosen + 1
  IF GoItem.ID <> 8002 THEN failed = failed + 16
  IF uMsg <> 273 OR nCode <> 0 THEN failed = failed + 16
  ' a command for index 0, the form's own OnClick, handled by this DOEVENTS
  r = PostMessageA(Main.Handle, 273, 0, 0)
  DOEVENTS
END SUB

' Runs inside DOEVENTS: a DOEVENTS in here must return at once, leaving the message it
' posted for later. The second run asks the form to close.
SUB Clicked
  clicks = clicks + 1
  IF hWnd <> Main.Handle THEN failed = failed + 32
  IF clicks = 1 THEN
    r = PostMessageA(Main.Handle, 273, 0, 0)
    DOEVENTS
    IF clicks <> 1 THEN failed = failed + 4
  ELSE
    r = PostMessageA(Main.Handle, 16, 0, 0)
  END IF
END SUB

' The first close is refused (the form stays open); the second destroys the form, whose
' WM_QUIT the DOEVENTS still running in Chosen takes and leaves for the message loop.
SUB Closing
  closes = closes + 1
  IF Main.Visible = 0 THEN failed = failed + 64
  IF closes = 1 THEN
    r = PostMessageA(Main.Handle, 16, 0, 0)
  ELSE
    r = DestroyWindow(Main.Handle)
  END IF
END SUB
