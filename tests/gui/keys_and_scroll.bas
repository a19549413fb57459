' Tab between two edits and a scroll bar's arrow, driven from outside. The release of
' Tab reaches the first edit's OnKeyUp with key code 9, which moves the focus on (as a
' program moves it between its controls). Closing the form reports through the exit
' code: 100 when the text typed before Tab arrived in the first edit and the text after
' it in the second, and the scroll bar's click came as OnClick with the scroll code;
' else 100 + the failed checks' bits.
DECLARE SUB ExitProcess LIB "kernel32.dll" (code AS LONG)
DECLARE SUB Scrolled
DECLARE SUB FirstKeyUp
DECLARE SUB Closing
DIM scrolls AS LONG, failed AS LONG

CREATE Main AS FORM
  Caption = "Keys and scroll"
  Left = 100
  Top = 100
  Width = 320
  Height = 240
  OnClose = Closing
  CREATE First AS EDIT
    Width = 200
    Height = 30
    OnKeyUp = FirstKeyUp
  END CREATE
  CREATE Second AS EDIT
    Top = 60
    Width = 200
    Height = 30
  END CREATE
  CREATE Slider AS SCROLLBAR
    Left = 10
    Top = 120
    Width = 280
    Height = 30
    Range 0, 10
    OnClick = Scrolled
  END CREATE
END CREATE
Main.ShowModal

SUB FirstKeyUp
  IF wParam = 9 THEN Second.Focus
END SUB

' The arrow's press gives SB_LINERIGHT (1), its release SB_ENDSCROLL (8). A scroll
' bar leaves moving its box to the program.
SUB Scrolled
  IF nCode = 1 THEN
    scrolls = scrolls + 1
    Slider.Position = Slider.Position + 1
  END IF
  IF uMsg <> 273 OR (wParam AND 65535) <> Slider.ID THEN failed = failed + 8
END SUB

SUB Closing
  IF First.Text <> "ab" THEN failed = failed + 1
  IF Second.Text <> "cd" THEN failed = failed + 2
  IF scrolls <> 1 THEN failed = failed + 4
  IF Slider.Position <> 1 THEN failed = failed + 16
  ExitProcess 100 + failed
END SUB
