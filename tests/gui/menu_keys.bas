' A blue form with a menu bar; its items are chosen with the keyboard.
DECLARE SUB SayHello
DECLARE SUB Quit

CREATE Main AS FORM
  Caption = "Blue form"
  Width = 360
  Height = 240
  Color = &HFF0000
  CREATE FileMenu AS MAINMENU
    Caption = "&File"
    CREATE HelloItem AS MENUITEM
      Caption = "&Hello"
      OnClick = SayHello
    END CREATE
    CREATE Line1 AS MENUITEM
      Separator
    END CREATE
    CREATE QuitItem AS MENUITEM
      Caption = "E&xit"
      OnClick = Quit
    END CREATE
  END CREATE
END CREATE
Main.Center
Main.ShowModal

SUB SayHello
  IF nCode = 0 THEN Main.Caption = "Hello chosen"
END SUB

SUB Quit
  Main.Close
END SUB
