' Controls of every family set and read back from their windows; the program reports
' through its exit code: 100 when every check passed, else 100 + the failed checks' bits.
DECLARE SUB ExitProcess LIB "kernel32.dll" (code AS LONG)
DECLARE FUNCTION GetWindowLongA LIB "user32" (BYVAL window AS LONG, BYVAL index AS LONG) AS LONG
DIM failed AS LONG

CREATE Main AS FORM
  Caption = "Control values"
  CREATE Ok AS BUTTON
    Caption = "Ok"
  END CREATE
  CREATE Fruit AS COMBOBOX
  END CREATE
  CREATE Cancel AS BUTTON
  END CREATE
  CREATE Names AS LISTBOX
    Left = 120
    Top = 10
    Width = 150
    Height = 100
  END CREATE
  CREATE Agree AS CHECKBOX
  END CREATE
  CREATE Choice AS RADIOBUTTON
  END CREATE
  CREATE Entry AS EDIT
  END CREATE
  CREATE Progress AS GAUGE
  END CREATE
  CREATE Slider AS TRACKBAR
  END CREATE
  CREATE Spin AS UPDOWN
  END CREATE
  CREATE Notes AS RICHEDIT2
  END CREATE
  CREATE Bar AS STATUSBAR
  END CREATE
END CREATE

' Automatic layout: buttons, check and radio buttons and edits go 30 pixels apart from
' (10, 10), 90 by 20; the combo box between them keeps its record's geometry.
IF Ok.Left <> 10 OR Ok.Top <> 10 OR Ok.Width <> 90 OR Ok.Height <> 20 THEN failed = failed + 1
IF Cancel.Left <> 10 OR Cancel.Top <> 40 THEN failed = failed + 1
IF Agree.Top <> 70 OR Choice.Top <> 100 OR Entry.Top <> 130 THEN failed = failed + 1
IF Fruit.Left <> 80 OR Fruit.Top <> 80 OR Fruit.Width <> 480 THEN failed = failed + 1
IF Names.Left <> 120 OR Names.Width <> 150 THEN failed = failed + 1
IF Ok.Caption <> "Ok" THEN failed = failed + 1

' A list box: items in the order added, the count, the selection and an item's text;
' an index without an item reads as the empty string.
Names.AddItems "pear", "apple", "fig"
IF Names.ItemCount <> 3 THEN failed = failed + 2
IF Names.Item(1) <> "apple" OR Names.Item(2) <> "fig" THEN failed = failed + 2
IF Names.Item(7) <> "" THEN failed = failed + 2
IF Names.ItemIndex <> -1 THEN failed = failed + 2
Names.ItemIndex = 2
IF Names.ItemIndex <> 2 THEN failed = failed + 2
Names.DelItems 0
IF Names.ItemCount <> 2 OR Names.Item(0) <> "apple" THEN failed = failed + 2
Names.Clear
IF Names.ItemCount <> 0 THEN failed = failed + 2

' A combo box sorts its items.
Fruit.AddItems "plum", "cherry", "banana"
IF Fruit.ItemCount <> 3 THEN failed = failed + 4
IF Fruit.Item(0) <> "banana" OR Fruit.Item(2) <> "plum" THEN failed = failed + 4
Fruit.ItemIndex = 1
IF Fruit.ItemIndex <> 1 OR Fruit.Text <> "cherry" THEN failed = failed + 4

' Check and radio buttons.
IF Agree.Checked <> 0 THEN failed = failed + 8
Agree.Checked = 1
Choice.Checked = 1
IF Agree.Checked <> 1 OR Choice.Checked <> 1 THEN failed = failed + 8
Agree.Checked = 0
IF Agree.Checked <> 0 THEN failed = failed + 8

' An edit: its text, the modified flag, the selection and the selected text.
Entry.Text = "hello world"
IF Entry.Text <> "hello world" THEN failed = failed + 16
Entry.Modified = 1
IF Entry.Modified = 0 THEN failed = failed + 16
Entry.SelStart = 6
Entry.SelLength = 5
IF Entry.SelStart <> 6 OR Entry.SelLength <> 5 OR Entry.SelText <> "world" THEN failed = failed + 16
Entry.SelText = "there"
IF Entry.Text <> "hello there" THEN failed = failed + 16

' Positions within ranges: gauge, track bar, up-down control.
Progress.Range 0, 200
Progress.Position = 150
IF Progress.Position <> 150 THEN failed = failed + 32
Slider.Range 0, 50
Slider.Position = 20
IF Slider.Position <> 20 THEN failed = failed + 32
Spin.Range 0, 10
Spin.Position = 7
IF Spin.Position <> 7 THEN failed = failed + 32

' A rich edit control of the second version: text, selection, replaced selection.
IF Notes.Handle = 0 THEN failed = failed + 64
Notes.Text = "abcdef"
Notes.SelStart = 1
Notes.SelLength = 3
IF Notes.SelStart <> 1 OR Notes.SelLength <> 3 OR Notes.SelText <> "bcd" THEN failed = failed + 64
Notes.SelText = "X"
IF Notes.Text <> "aXef" THEN failed = failed + 64
IF Notes.LineCount <> 1 THEN failed = failed + 64

' The status bar: made by its own creator, laid out by its form.
IF Bar.Handle = 0 OR Main.StatusBar <> Bar.Handle THEN failed = failed + 128
IF Bar.ID <> Notes.ID + 1 THEN failed = failed + 128
Bar.Text = "Ready"
IF Bar.Text <> "Ready" THEN failed = failed + 128
' A control hidden and disabled, then shown again.
Ok.Visible = 0
Ok.Enabled = 0
IF Ok.Visible <> 0 OR Ok.Enabled <> 0 THEN failed = failed + 512
Ok.Visible = 1
Ok.Enabled = 1
IF Ok.Visible <> 1 OR Ok.Enabled = 0 THEN failed = failed + 512

' The form's client area lies inside its frame; without a maximise box and a sizing
' border the window's own style says so.
IF Main.ClientWidth <= 400 OR Main.ClientWidth >= Main.Width THEN failed = failed + 256
IF Main.ClientHeight <= 200 OR Main.ClientHeight >= Main.Height THEN failed = failed + 256
Main.MaximizeBox 0
Main.Resizeable 0
IF (GetWindowLongA(Main.Handle, -16) AND &H50000) <> 0 THEN failed = failed + 256
Main.Resizeable 1
IF (GetWindowLongA(Main.Handle, -16) AND &H40000) = 0 THEN failed = failed + 256
ExitProcess 100 + failed
