' tarnfind: finds a text in every file of one directory and lists each hit with its
' file, line number and the text around it. A hit opens in the result window (plain
' text) or in the web browser (HTML); every word of a shown file starts a new search.
$RESOURCE TARN_FIND AS "tarnfind.txt"

DECLARE FUNCTION SHGetPathFromIDList LIB "shell32.dll" ALIAS "SHGetPathFromIDListA" (itemList AS LONG, pathBuffer AS LONG) AS LONG
DECLARE FUNCTION SHBrowseForFolder LIB "shell32.dll" ALIAS "SHBrowseForFolderA" (browseInfo AS LONG) AS LONG
DECLARE SUB CoTaskMemFree LIB "ole32.dll" (taskMemory AS LONG)
DECLARE FUNCTION GetClientRect LIB "user32.dll" (clientOf AS LONG, clientArea AS LONG) AS LONG
DECLARE FUNCTION SetClassLongA LIB "user32.dll" (classOf AS LONG, classIndex AS LONG, classValue AS LONG) AS LONG
DECLARE FUNCTION CreateSolidBrush LIB "gdi32.dll" (brushColour AS LONG) AS LONG
DECLARE FUNCTION DestroyWindow LIB "user32.dll" (destroyed AS LONG) AS LONG
DECLARE FUNCTION GetFocus LIB "user32.dll" () AS LONG
DECLARE SUB SearchKey
DECLARE SUB ListKey
DECLARE SUB ListDblClick
DECLARE SUB ResultKey
DECLARE SUB ResultFormKey
DECLARE SUB ResultClosing
DECLARE SUB FindClicked
DECLARE SUB BrowseClicked
DECLARE FUNCTION MainMessage AS LONG
DECLARE SUB Search
DECLARE SUB DisplayHit
DECLARE SUB SearchWordAtCaret
DECLARE SUB CloseResult
DECLARE SUB SwapFocus
DECLARE FUNCTION ReadWhole(filePath AS STRING) AS STRING
DECLARE FUNCTION SearchFile(fileName AS STRING, target AS STRING) AS LONG
DECLARE FUNCTION LineOf(text AS STRING, at AS LONG) AS LONG
DECLARE FUNCTION HitFileName(entry AS STRING) AS STRING

CONST BackgroundColour = &HD8D8FF
CONST KeyTab = 9
CONST KeyEnter = 13
CONST KeyEsc = 27
CONST KeyF1 = 112
CONST WmChar = 258
CONST GclBackground = -10
CONST EmGetSel = 176
CONST EmLineScroll = 182
' The characters that end the word at the caret.
CONST WordDelimiters = " .:;()=-+><*/\^,?%&!#[]"

DIM searchDir AS STRING, help AS MEMORY, i AS LONG, area(3) AS LONG, r AS LONG
DIM browsing AS LONG

' The directory searched: the program's own, or the current one when the program was
' started without a path.
searchDir = PATH$
IF searchDir = "" THEN
  searchDir = CURDIR$
  IF RIGHT$(searchDir, 1) <> "\" THEN searchDir = searchDir + "\"
END IF

CREATE Fixed AS FONT
  Name = "FixedSys"
END CREATE

CREATE Main AS FORM
  Caption = "Tarnwick Find Text in Files 2.3"
  ' a caption, a system menu and a minimise box: no sizing frame, no maximise box
  Style = &H00CA0000
  Width = 500
  Height = 300
  Color = BackgroundColour
  OnMessage = MainMessage
  CREATE SearchText AS EDIT
    Left = 10
    Top = 10
    Width = 200
    Height = 20
    Hint = "Search text"
    OnKeyDown = SearchKey
  END CREATE
  CREATE FindIt AS BUTTON
    Caption = "Find It"
    Left = 220
    Top = 10
    Width = 80
    Height = 20
    OnClick = FindClicked
  END CREATE
  CREATE Browse AS BUTTON
    Caption = "Browse For Folder"
    Left = 310
    Top = 10
    Width = 132
    Height = 20
    Hint = "Select directory to search"
    OnClick = BrowseClicked
  END CREATE
  CREATE Hits AS LISTBOX
    OnKeyDown = ListKey
    OnDblClick = ListDblClick
  END CREATE
END CREATE
Main.Center
r = GetClientRect(Main.Handle, VARPTR(area(0)))
Hits.Left = 10
Hits.Top = 40
Hits.Width = area(2) - 20
Hits.Height = area(3) - 50
' Every form of the program is painted with the same background.
r = SetClassLongA(Main.Handle, GclBackground, CreateSolidBrush(BackgroundColour))

CREATE ResultForm AS FORM
  Style = &H00CA0000
  Left = 0
  Top = 0
  Width = 664
  Height = 400
  OnKeyDown = ResultFormKey
  OnClose = ResultClosing
  CREATE ResultText AS RICHEDIT
    ReadOnly = 1
    Color = &HFFFFFF
    Font = Fixed
    Hint = "F1 or Enter for new search of word at cursor"
    OnKeyDown = ResultKey
  END CREATE
END CREATE
r = GetClientRect(ResultForm.Handle, VARPTR(area(0)))
ResultText.Left = 0
ResultText.Top = 0
ResultText.Width = area(2)
ResultText.Height = area(3)
SearchText.ShowHint = 1

help.EXTRACTRES "TARN_FIND"
FOR i = 0 TO help.ITEMCOUNT - 1
  Hits.AddItems help.ITEM(i)
NEXT

Main.Show
IF COMMAND$(1) <> "" THEN
  SearchText.Text = COMMAND$(1)
  Search
ELSE
  SearchText.Focus
END IF
Main.ShowModal

' Searches every entry of the search directory and lists the hits.
SUB Search
  DIM target AS STRING, fileName AS STRING, hitCount AS LONG
  IF FindIt.Caption = "Searching" THEN EXIT SUB
  FindIt.Caption = "Searching"
  target = SearchText.Text
  IF target <> "" THEN
    target = UCASE$(target)
    Hits.Clear
    Hits.Hint = "Enter or Dbl-Click to display search hit"
    Hits.ReDraw = 0
    fileName = DIR$(searchDir + "*.*", 0)
    WHILE fileName <> ""
      hitCount = hitCount + SearchFile(UCASE$(fileName), target)
      fileName = DIR$
    WEND
    Hits.ReDraw = 1
    IF LEFT$(target, 1) = CHR$(10) THEN SearchText.Text = MID$(SearchText.Text, 2)
  END IF
  IF hitCount > 0 THEN
    Hits.Focus
    Hits.ItemIndex = 0
  ELSE
    SearchText.Focus
  END IF
  FindIt.Caption = "Find It"
  IF hitCount = 1 THEN DisplayHit
END SUB

' Lists the hits of target in one file; returns their number. Hits closer than 30
' characters to the previous one are not listed. A target that starts with a line feed
' matches at line starts, the file's first line included.
FUNCTION SearchFile(fileName AS STRING, target AS STRING) AS LONG
  DIM text AS STRING, upper AS STRING, found AS LONG, start AS LONG, hitAt AS LONG
  DIM shift AS LONG, snippetStart AS LONG, snippet AS STRING, count AS LONG
  text = ReadWhole(searchDir + fileName)
  upper = UCASE$(text)
  IF LEFT$(target, 1) = CHR$(10) THEN
    upper = CHR$(10) + upper
    shift = 1
  END IF
  start = 1
  DO
    found = INSTR(start, upper, target)
    IF found = 0 THEN EXIT DO
    hitAt = found - shift
    snippetStart = hitAt - 30
    IF snippetStart < 1 THEN snippetStart = 1
    snippet = MID$(text, snippetStart, 64)
    snippet = REPLACESUBSTR$(REPLACESUBSTR$(snippet, CHR$(10), " "), CHR$(13), " ")
    Hits.AddItems fileName + " " + LTRIM$(STR$(LineOf(text, hitAt))) + " ..." + snippet + "..."
    DOEVENTS
    start = found + 30
    count = count + 1
  LOOP
  RESULT = count
END FUNCTION

' The number of the line that holds position at: the line feeds before it, plus 1.
' Counting line feeds rather than CR LF pairs numbers the lines of Unix text files too.
FUNCTION LineOf(text AS STRING, at AS LONG) AS LONG
  RESULT = TALLY(LEFT$(text, at), CHR$(10)) + 1
END FUNCTION

' The whole file as read; a directory or a file that cannot be read gives nothing.
FUNCTION ReadWhole(filePath AS STRING) AS STRING
  DIM f AS FILE
  f.OPEN filePath, 0
  RESULT = f.READSTR(f.SIZE)
  f.CLOSE
END FUNCTION

' The file of a hit entry: everything before the line number, which is the last
' blank-separated word before the first " ..."; so names with blanks survive.
FUNCTION HitFileName(entry AS STRING) AS STRING
  DIM head AS STRING, blank AS LONG
  head = LEFT$(entry, INSTR(entry, " ...") - 1)
  blank = LEN(head)
  WHILE blank > 0 AND MID$(head, blank, 1) <> " "
    blank = blank - 1
  WEND
  RESULT = LEFT$(head, blank - 1)
END FUNCTION

' Shows the selected hit: HTML in the web browser, any other file in the result window
' scrolled to the hit's line.
SUB DisplayHit
  DIM entry AS STRING, fileName AS STRING, path AS STRING, text AS STRING, lineNumber AS LONG
  IF Hits.ItemIndex < 0 THEN EXIT SUB
  entry = Hits.Item(Hits.ItemIndex)
  IF INSTR(entry, " ...") = 0 THEN EXIT SUB
  fileName = HitFileName(entry)
  path = searchDir + fileName
  IF MID$(entry, INSTR(entry, ".") + 1, 3) = "HTM" THEN
    RUN "rundll32.exe url.dll,FileProtocolHandler " + path
    EXIT SUB
  END IF
  text = ReadWhole(path)
  IF INSTR(text, CRLF) = 0 THEN text = REPLACESUBSTR$(text, CHR$(10), CRLF)
  ResultText.Text = text
  lineNumber = VAL(MID$(entry, LEN(fileName) + 2))
  r = SENDMESSAGE(ResultText.Handle, EmLineScroll, 0, lineNumber - 1)
  ResultForm.Caption = "TarnFind Result " + path
  ResultForm.Left = 0
  ResultForm.Top = 0
  ResultForm.Show
  ResultText.Focus
END SUB

' Searches for the word that starts at the caret of the shown file.
SUB SearchWordAtCaret
  DIM caret AS LONG, word AS STRING, cut AS LONG
  IF FindIt.Caption = "Searching" THEN EXIT SUB
  r = SENDMESSAGE(ResultText.Handle, EmGetSel, VARPTR(caret), 0)
  word = MID$(ResultText.Text, caret + 1, 32)
  WHILE LEFT$(word, 1) = " " OR LEFT$(word, 1) = CHR$(9)
    word = MID$(word, 2)
  WEND
  word = REPLACESUBSTR$(word, CHR$(10), "")
  IF INSTR(word, CHR$(13)) > 0 THEN word = LEFT$(word, INSTR(word, CHR$(13)) - 1)
  FOR cut = 1 TO LEN(word)
    IF INSTR(WordDelimiters, MID$(word, cut, 1)) > 0 THEN
      word = LEFT$(word, cut - 1)
      EXIT FOR
    END IF
  NEXT
  IF word = "" THEN EXIT SUB
  ResultForm.Hide
  SearchText.Text = word
  Search
END SUB

SUB CloseResult
  ResultForm.Hide
  ResultText.Text = ""
  Hits.Focus
END SUB

' Chooses the directory to search.
SUB BrowseClicked
  DIM info(7) AS LONG, displayName AS MEMORY, title AS MEMORY, items AS LONG, chosen AS STRING
  IF browsing THEN EXIT SUB
  browsing = 1
  displayName.INITIALIZE 260
  title.INITIALIZE 32
  title.WRITESTR "Select Directory"
  info(2) = displayName.POINTER
  info(3) = title.POINTER
  ' BIF_RETURNONLYFSDIRS
  info(4) = 1
  items = SHBrowseForFolder(VARPTR(info(0)))
  IF items <> 0 THEN
    r = SHGetPathFromIDList(items, displayName.POINTER)
    CoTaskMemFree items
    chosen = REPLACESUBSTR$(VARPTR$(displayName.POINTER), CHR$(34), "")
    IF chosen <> "" THEN
      IF RIGHT$(chosen, 1) <> "\" THEN chosen = chosen + "\"
      searchDir = chosen
      Hits.Clear
      Hits.AddItems searchDir
    END IF
  END IF
  SearchText.Focus
  browsing = 0
END SUB

SUB FindClicked
  Search
END SUB

SUB SearchKey
  SELECT CASE wParam
  CASE KeyEnter
    Search
  CASE KeyEsc
    r = DestroyWindow(Main.Handle)
  END SELECT
END SUB

SUB ListKey
  SELECT CASE wParam
  CASE KeyEnter
    DisplayHit
  CASE KeyEsc
    r = DestroyWindow(Main.Handle)
  END SELECT
END SUB

SUB ListDblClick
  DisplayHit
END SUB

SUB ResultKey
  SELECT CASE wParam
  CASE KeyF1, KeyEnter
    SearchWordAtCaret
  CASE KeyEsc
    CloseResult
  END SELECT
END SUB

SUB ResultFormKey
  IF wParam = KeyEsc THEN CloseResult
END SUB

' The result window's close box hides it; the program goes on.
SUB ResultClosing
  CloseResult
END SUB

' A Tab that a control forwarded to the main form moves the focus between the search
' text and the list while the result window is hidden.
FUNCTION MainMessage AS LONG
  IF uMsg = WmChar AND wParam = KeyTab AND ResultForm.Visible = 0 THEN
    SwapFocus
    RESULT = 1
  END IF
END FUNCTION

SUB SwapFocus
  IF GetFocus() = SearchText.Handle THEN
    Hits.Focus
  ELSE
    SearchText.Focus
  END IF
END SUB
