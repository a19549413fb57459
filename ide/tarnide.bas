' tarnide: the Tarnwick IDE. One main form with a colour-coded rich edit, a menu bar,
' a status bar and hidden tool windows; the commands live in the include files below
' (ide/README.md says which file does what and which globals they share).

$RESOURCE TW_DIREC AS "keywords\TW_DIREC.txt"
$RESOURCE TW_DIM AS "keywords\TW_DIM.txt"
$RESOURCE TW_TYPES AS "keywords\TW_TYPES.txt"
$RESOURCE TW_STATE AS "keywords\TW_STATE.txt"
$RESOURCE TW_NUM AS "keywords\TW_NUM.txt"
$RESOURCE TW_NUM1 AS "keywords\TW_NUM1.txt"
$RESOURCE TW_STR AS "keywords\TW_STR.txt"
$RESOURCE TW_STR1 AS "keywords\TW_STR1.txt"
$RESOURCE TW_CHILD AS "keywords\TW_CHILD.txt"
$RESOURCE TW_MEM AS "keywords\TW_MEM.txt"
$RESOURCE P_TEXT AS "keywords\P_TEXT.txt"
$RESOURCE P_SIZE AS "keywords\P_SIZE.txt"
$RESOURCE P_COLOR AS "keywords\P_COLOR.txt"
$RESOURCE F_NAME AS "keywords\F_NAME.txt"

$INCLUDE "winapi.inc"
$INCLUDE "declares.inc"

' ---- Globals shared by every part of the IDE (listed in ide/README.md) ----
CONST IDE_TITLE = "Tarnwick IDE 3.4 "
DIM crlf AS STRING
DIM ideDir AS STRING            ' the IDE's own directory, with a trailing backslash
DIM startDir AS STRING          ' the current directory at start, restored at exit
DIM curPath AS STRING           ' the current file: directory part + file name
DIM curDir AS STRING            ' directory part, up to and including the last backslash
DIM curName AS STRING           ' file name part
DIM modCount AS LONG            ' modification counter: 0 = unchanged
DIM lastExitCode AS LONG        ' the compiler's exit code of the last compile
DIM designModeOn AS LONG        ' Design Mode (set by the build commands)
DIM lastKeyUp AS LONG           ' the virtual-key code of the last key released
DIM ctrlDown AS LONG            ' the Ctrl flag of the key handlers
DIM colourTable(9) AS LONG      ' COLORREF per colour class
DIM delimiters AS STRING        ' characters that end a word
' The keyword lists, loaded from the resources of the same names.
DIM ListDirec AS LIST, ListDim AS LIST, ListTypes AS LIST, ListState AS LIST
DIM ListNum AS LIST, ListNum1 AS LIST, ListStr AS LIST, ListStr1 AS LIST
DIM ListChild AS LIST, ListMem AS LIST, ListPText AS LIST, ListPSize AS LIST
DIM ListPColor AS LIST, ListFName AS LIST
' Main window geometry last seen while not minimised (written to the settings file).
DIM geoLeft AS LONG, geoTop AS LONG, geoWidth AS LONG, geoHeight AS LONG

$INCLUDE "mainform.inc"

' The editor's font (face and height from the settings) and the dialogs' font.
CREATE EditorFont AS FONT
  Name = "Fixedsys"
  Height = 0
  Weight = 400
  CharSet = 1
END CREATE
CREATE DialogFont AS FONT
  Name = "Fixedsys"
END CREATE

$INCLUDE "toolwindows.inc"
$INCLUDE "options.inc"

' Tool windows of the build, code index, keywords and inserter commands.
$INCLUDE "build.inc"
$INCLUDE "codeindex.inc"
$INCLUDE "keywordwin.inc"
$INCLUDE "inserter.inc"
$INCLUDE "templates.inc"

$INCLUDE "util.inc"
$INCLUDE "statusbar.inc"
$INCLUDE "colours.inc"
$INCLUDE "editor.inc"
$INCLUDE "files.inc"
$INCLUDE "search.inc"
$INCLUDE "fonts.inc"
$INCLUDE "settings.inc"
$INCLUDE "keys.inc"
$INCLUDE "commands.inc"

IdeStart
Main.ShowModal
