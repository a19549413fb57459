' A control created before any form has no parent, so its window is never made: its
' Handle stays 0. The form's own scroll bar reports its clicks with window handle 0;
' they must not run that control's OnClick. Closing the form reports through the exit
' code: 100 when the form's scroll bar was clicked and the control's handler never ran.
DECLARE SUB ExitProcess LIB "kernel32.dll" (code AS LONG)
DECLARE FUNCTION ShowScrollBar LIB "user32" (BYVAL window AS LONG, BYVAL bar AS LONG, BYVAL show AS LONG) AS LONG
DECLARE SUB Haunted
DECLARE SUB Closing
DIM haunts AS LONG, failed AS LONG

CREATE Orphan AS BUTTON
  OnClick = Haunted
END CREATE
CREATE Main AS FORM
  Caption = "No window"
  Left = 100
  Top = 100
  Width = 320
  Height = 240
  OnClose = Closing
END CREATE
ShowScrollBar(Main.Handle, 0, 1)
Main.ShowModal

SUB Haunted
  haunts = haunts + 1
END SUB

SUB Closing
  IF Orphan.Handle <> 0 THEN failed = failed + 1
  IF haunts <> 0 THEN failed = failed + 2
  ExitProcess 100 + failed
END SUB
