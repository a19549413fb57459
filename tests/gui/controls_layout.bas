' A form with one control of each common kind, shown for a screenshot. The controls
' without a position of their own are laid out automatically from (10, 10), 30 pixels
' apart; the caption says whether every control is where its geometry says.
DIM failed AS LONG

CREATE Main AS FORM
  Caption = "Layout"
  Left = 40
  Top = 40
  Width = 640
  Height = 480
  CREATE Ok AS BUTTON
    Caption = "Ok"
  END CREATE
  CREATE Agree AS CHECKBOX
    Caption = "Agree"
  END CREATE
  CREATE Choice AS RADIOBUTTON
    Caption = "Choice"
  END CREATE
  CREATE Entry AS EDIT
    Text = "an edit"
  END CREATE
  CREATE Note AS LABEL
    Caption = "a label"
  END CREATE
  CREATE Picture AS BUTTON
    Bmp = 32760
  END CREATE
  CREATE Logo AS IMAGE
    Left = 10
    Top = 200
    Width = 40
    Height = 40
    Icon = 32512
  END CREATE
  CREATE Names AS LISTBOX
    Left = 130
    Top = 10
    Width = 120
    Height = 90
    AddItems "alpha", "beta", "gamma"
  END CREATE
  CREATE Fruit AS COMBOBOX
    Left = 130
    Top = 110
    Width = 120
    Height = 120
    AddItems "plum", "apple"
    ItemIndex = 0
  END CREATE
  CREATE Progress AS GAUGE
    Left = 270
    Top = 10
    Width = 160
    Height = 20
    Position = 60
  END CREATE
  CREATE Slider AS TRACKBAR
    Left = 270
    Top = 40
    Width = 160
    Height = 30
  END CREATE
  CREATE Frame AS GROUPBOX
    Caption = "Group"
    Left = 270
    Top = 80
    Width = 160
    Height = 60
  END CREATE
  CREATE Notes AS RICHEDIT2
    Text = "rich text"
    Left = 450
    Top = 10
    Width = 160
    Height = 80
  END CREATE
  CREATE Day AS DATETIME
    Left = 450
    Top = 100
    Width = 160
    Height = 24
  END CREATE
  CREATE Tree AS TREEVIEW
    Left = 270
    Top = 150
    Width = 160
    Height = 100
  END CREATE
  CREATE Scroller AS SCROLLBAR
    Left = 450
    Top = 140
    Width = 160
    Height = 20
  END CREATE
  CREATE Pages AS TABCONTROL
    Left = 130
    Top = 260
    Width = 300
    Height = 100
  END CREATE
  CREATE Bar AS STATUSBAR
    Text = "Status"
  END CREATE
END CREATE

IF Ok.Left <> 10 OR Ok.Top <> 10 OR Ok.Width <> 90 OR Ok.Height <> 20 THEN failed = failed + 1
IF Agree.Left <> 10 OR Agree.Top <> 40 THEN failed = failed + 2
IF Choice.Top <> 70 OR Entry.Top <> 100 OR Note.Top <> 130 OR Picture.Top <> 160 THEN failed = failed + 4
IF Logo.Top <> 200 OR Names.Left <> 130 OR Fruit.Top <> 110 THEN failed = failed + 8
IF Progress.Left <> 270 OR Notes.Left <> 450 OR Tree.Top <> 150 OR Pages.Top <> 260 THEN failed = failed + 16
IF Notes.Handle = 0 OR Day.Handle = 0 OR Tree.Handle = 0 OR Pages.Handle = 0 THEN failed = failed + 32
IF failed = 0 THEN
  Main.Caption = "Layout ok"
ELSE
  Main.Caption = "Layout bad " + STR$(failed)
END IF
Main.ShowModal
