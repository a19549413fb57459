' Two forms: the main form refuses to close (OnClose), each form's OnKeyDown hears the
' keys pressed in it, and closing the second form, which has no OnClose, ends the program.
DECLARE SUB Refuse
DECLARE SUB MainKey
DECLARE SUB SecondKey

CREATE Main AS FORM
  Caption = "Stays open"
  OnClose = Refuse
  OnKeyDown = MainKey
END CREATE
CREATE Second AS FORM
  Caption = "Second form"
  Left = 600
  Width = 300
  Height = 200
  OnKeyDown = SecondKey
END CREATE
Second.Show
Main.ShowModal

SUB Refuse
  Main.Caption = "Refused close"
END SUB

SUB MainKey
  IF wParam = 66 AND hWnd = Main.Handle THEN Main.Caption = "Main got B"
END SUB

' The key reached the main form's window procedure tagged with index 1 in the high word
' of wParam; the handler sees the key alone.
SUB SecondKey
  IF wParam = 65 AND hWnd = Second.Handle THEN Second.Caption = "Second got A"
END SUB
