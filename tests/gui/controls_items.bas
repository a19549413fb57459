' Controls that hold items, set and read back: list view columns, rows and cells, tree
' items, tab pages, status bar parts, the files of a file list, list searches and
' insertions, a rich edit's limit and colours, and the default font's size. The caption
' tells the result ("Items ok", else "Items bad" and the failed checks' bits); the test
' then looks at the colours on a screenshot.
DECLARE FUNCTION GetDC LIB "user32" (BYVAL window AS LONG) AS LONG
DECLARE FUNCTION ReleaseDC LIB "user32" (BYVAL window AS LONG, BYVAL dc AS LONG) AS LONG
DECLARE FUNCTION SelectObject LIB "gdi32" (BYVAL dc AS LONG, BYVAL thing AS LONG) AS LONG
DECLARE FUNCTION GetTextMetricsA LIB "gdi32" (BYVAL dc AS LONG, sizes AS STRING) AS LONG
DIM failed AS LONG, root AS LONG, child AS LONG, deviceContext AS LONG, metrics AS STRING

CREATE Main AS FORM
  Caption = "Items"
  Left = 40
  Top = 40
  Width = 520
  Height = 400
  CREATE Table AS GRID
    Left = 10
    Top = 10
    Width = 240
    Height = 100
    InsertCol "Name", 100
    InsertCol "Size", 80
    AddItems "alpha", "beta"
    Cell(1, 1) = "42"
  END CREATE
  CREATE Tree AS TREEVIEW
    Left = 260
    Top = 10
    Width = 240
    Height = 100
  END CREATE
  CREATE Pages AS TABCONTROL
    Left = 10
    Top = 120
    Width = 240
    Height = 60
    AddItems "First", "Second", "Third"
  END CREATE
  CREATE Files AS FILELISTBOX
    Left = 260
    Top = 120
    Width = 240
    Height = 60
    Directory "*.bas"
  END CREATE
  CREATE Names AS LISTBOX
    Left = 10
    Top = 190
    Width = 240
    Height = 60
    AddItems "pear", "fig"
    InsertItem 0, "apple"
  END CREATE
  CREATE Notes AS RICHEDIT2
    Left = 260
    Top = 190
    Width = 240
    Height = 100
    TextLimit = 1000000
    Color = &H00FF00
  END CREATE
  CREATE Bar AS STATUSBAR
    Parts 100, 200, -1
    Text(1) = "second"
    Text(2) = "third"
    Color = &HFF0000
  END CREATE
END CREATE

' A grid: two columns, two rows, a cell written and read back.
IF Table.ItemCount <> 2 THEN failed = failed + 1
IF Table.Cell(0, 0) <> "alpha" OR Table.Cell(1, 0) <> "beta" THEN failed = failed + 1
IF Table.Cell(1, 1) <> "42" OR Table.Cell(0, 1) <> "" THEN failed = failed + 1
Table.DelItems 0
IF Table.ItemCount <> 1 OR Table.Cell(0, 1) <> "42" THEN failed = failed + 1

' A tree: items under items, their texts, the selection.
root = Tree.InsertItem(0, "root")
child = Tree.InsertItem(root, "child")
Tree.AddItems "second root"
IF root = 0 OR child = 0 OR Tree.ItemCount <> 3 THEN failed = failed + 2
IF Tree.Item(child) <> "child" OR Tree.Item(root) <> "root" THEN failed = failed + 2
Tree.ItemIndex = child
IF Tree.ItemIndex <> child THEN failed = failed + 2

' Tab pages.
IF Pages.ItemCount <> 3 THEN failed = failed + 4
Pages.ItemIndex = 2
IF Pages.ItemIndex <> 2 THEN failed = failed + 4

' The status bar's parts.
Bar.Text = "first"
IF Bar.Text(0) <> "first" OR Bar.Text(1) <> "second" OR Bar.Text(2) <> "third" THEN failed = failed + 8

' The file list: the one source file of the working directory.
IF Files.ItemCount <> 1 OR Files.Item(0) <> "controls_items.bas" THEN failed = failed + 16

' A list: an item inserted before the first, items found by their text.
IF Names.Item(0) <> "apple" OR Names.ItemCount <> 3 THEN failed = failed + 32
IF Names.IndexOf("FIG") <> 2 OR Names.IndexOf("plum") <> -1 THEN failed = failed + 32

' The rich edit takes more than the 64K characters of an edit.
IF Notes.TextLimit <> 1000000 THEN failed = failed + 64

' The default font: text of a readable height.
metrics = SPACE$(64)
deviceContext = GetDC(Names.Handle)
SelectObject(deviceContext, Names.Font)
GetTextMetricsA(deviceContext, metrics)
ReleaseDC(Names.Handle, deviceContext)
IF ASC(MID$(metrics, 1, 1)) < 10 THEN failed = failed + 128

IF failed = 0 THEN
  Main.Caption = "Items ok"
ELSE
  Main.Caption = "Items bad " + STR$(failed)
END IF
Main.ShowModal
