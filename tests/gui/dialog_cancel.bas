' An open dialog shown twice and cancelled from outside both times. The program
' reports through its exit code: 100 when Execute gave 0 both times and the file name
' the dialog started with is still there after the second one; a colour dialog keeps
' its custom colours, counted modulo 16.
DECLARE SUB ExitProcess LIB "kernel32.dll" (code AS LONG)
DIM failed AS LONG, start AS STRING

CREATE Main AS FORM
  Caption = "Dialog owner"
  CREATE Picker AS OPENDIALOG
    Caption = "Pick a file"
    Filter = "Text files|*.txt|All files|*.*"
    FilterIndex = 2
  END CREATE
  CREATE Palette AS COLORDIALOG
    CustomColors(3) = &HFF
  END CREATE
END CREATE
Main.Show
start = "start" + ".txt"
Picker.FileName = start
start = "changed"
IF Picker.Execute <> 0 THEN failed = failed + 1
IF Picker.FileName <> "start.txt" THEN failed = failed + 2
IF Picker.Execute <> 0 THEN failed = failed + 4
IF Picker.FileName <> "start.txt" THEN failed = failed + 8
IF Picker.FilterIndex <> 2 OR Picker.Caption <> "Pick a file" THEN failed = failed + 16
IF Palette.CustomColors(19) <> &HFF OR Palette.CustomColors(4) <> 0 THEN failed = failed + 32
ExitProcess 100 + failed
