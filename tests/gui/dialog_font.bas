' Font dialogs accepted with Enter: one without a Font (which must not write through
' a null LOGFONTA) and one with a FONT object, whose choice the next assignment of the
' font to a window applies. Reports through the exit code: 100 when both gave 1 and the
' edit got a new font handle.
DECLARE SUB ExitProcess LIB "kernel32.dll" (code AS LONG)
DIM failed AS LONG, before AS LONG
DIM Chosen AS FONT

CREATE Main AS FORM
  Caption = "Font owner"
  CREATE Entry AS EDIT
    Text = "sample"
  END CREATE
  CREATE Plain AS FONTDIALOG
  END CREATE
  CREATE Picker AS FONTDIALOG
    Font = Chosen
  END CREATE
END CREATE
Main.Show
Chosen.Name = "Tahoma"
Chosen.Height = -12
Entry.Font = Chosen
before = Entry.Font
IF Plain.Execute <> 1 THEN failed = failed + 1
IF Picker.Execute <> 1 THEN failed = failed + 2
Entry.Font = Chosen
IF Entry.Font = before OR Entry.Font = 0 THEN failed = failed + 4
ExitProcess 100 + failed
