' A find dialog, which stays open while the program runs: typed text and Enter (Find
' Next) run OnDialog with FR_FINDNEXT in nCode and the text in Find; closing the dialog
' runs it with FR_DIALOGTERM. The form's caption shows what arrived.
DECLARE SUB Searching
DIM shown AS LONG

CREATE Main AS FORM
  Caption = "Find owner"
  CREATE Finder AS FINDDIALOG
    Find = "start"
    OnDialog = Searching
  END CREATE
END CREATE
Main.Show
shown = Finder.Execute
IF shown = 0 THEN Main.Caption = "No dialog"
Main.ShowModal

SUB Searching
  IF nCode AND 8 THEN Main.Caption = "Next " + Finder.Find
  IF nCode AND 64 THEN Main.Caption = "Closed " + Finder.Find
END SUB
