' A CREATE that runs three times makes more objects than the program has CREATE
' statements: the object table refuses the extra ones instead of overflowing, and their
' command identifier (8000 + 4095) is one no object answers. Exit code 100 when so.
DECLARE SUB ExitProcess LIB "kernel32.dll" (code AS LONG)
DECLARE SUB AddItem
DIM lastId AS LONG

CREATE Main AS FORM
  Caption = "Full table"
END CREATE

SUB AddItem
  CREATE Extra AS MENUITEM
    Caption = "Extra"
  END CREATE
  lastId = Extra.ID
END SUB

AddItem
IF lastId <> 8001 THEN ExitProcess 1
AddItem
AddItem
IF Main.Caption <> "Full table" THEN ExitProcess 2
IF lastId <> 8000 + 4095 THEN ExitProcess 3
ExitProcess 100
