' A form with a tray icon: minimising hides the form and shows the icon; releasing the
' left button on the icon brings the form back; a right press runs OnRightClick.
DECLARE SUB RightClicked

CREATE Main AS FORM
  Caption = "Tray form"
  CREATE Tray AS SYSTRAY
    Tip = "Tray form icon"
    OnRightClick = RightClicked
  END CREATE
END CREATE
Main.ShowModal

SUB RightClicked
  Main.Caption = "Tray right click"
END SUB
