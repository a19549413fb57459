' A first GUI program: a form with a menu bar and event handlers. Without
' $APPTYPE CONSOLE a program is a GUI program; it ends when its form is closed.
DECLARE SUB Clicked
DECLARE SUB KeyPressed
DECLARE SUB SayHello
DECLARE SUB Quit
DIM clicks AS LONG

CREATE Main AS FORM
  Caption = "First form"
  Width = 400
  Height = 300
  Color = &HE0FFFF
  OnMouseDown = Clicked
  OnKeyDown = KeyPressed
  CREATE FileMenu AS MAINMENU
    Caption = "&File"
    CREATE HelloItem AS MENUITEM
      Caption = "Say &hello"
      OnClick = SayHello
    END CREATE
    CREATE ExitItem AS MENUITEM
      Caption = "E&xit"
      OnClick = Quit
    END CREATE
  END CREATE
END CREATE
Main.Center
Main.ShowModal

' Handlers take no parameters: the message is in hWnd, uMsg, wParam and lParam.
SUB Clicked
  clicks = clicks + 1
  Main.Caption = "Clicks: " + STR$(clicks)
END SUB

SUB KeyPressed
  Main.Caption = "Key code " + STR$(wParam)
END SUB

SUB SayHello
  Main.Caption = "Hello from Tarnwick"
END SUB

SUB Quit
  Main.Close
END SUB
