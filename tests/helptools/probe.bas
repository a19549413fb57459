' Reads the state of a running tarnfind from outside, as the tests need it: found by its
' form class, its windows are asked through their messages.
'   probe list     every entry of the hit list, one a line
'   probe state    the search text, the selected entry, the result window
$APPTYPE CONSOLE
DECLARE FUNCTION FindWindowExA LIB "user32.dll" (parentWindow AS LONG, afterWindow AS LONG, className AS STRING, windowName AS LONG) AS LONG
DECLARE FUNCTION SendMessageA LIB "user32.dll" (target AS LONG, messageId AS LONG, wValue AS LONG, lValue AS LONG) AS LONG
DECLARE FUNCTION SendMessageW LIB "user32.dll" (wideTarget AS LONG, wideMessage AS LONG, wideValue AS LONG, wideBuffer AS LONG) AS LONG
DECLARE FUNCTION WideCharToMultiByte LIB "kernel32.dll" (codePage AS LONG, flags AS LONG, wideText AS LONG, wideLength AS LONG, ansiText AS LONG, ansiSize AS LONG, defaultChar AS LONG, usedDefault AS LONG) AS LONG
DECLARE FUNCTION IsWindowVisible LIB "user32.dll" (visibleWindow AS LONG) AS LONG
DECLARE SUB ExitProcess LIB "kernel32.dll" (exitCode AS LONG)
DECLARE FUNCTION WindowText(textOf AS LONG) AS STRING
CONST FormClass = "Tarnwick6254"
CONST WmGetText = 13
CONST LbGetText = 393
CONST LbGetCount = 395
CONST LbGetCurSel = 392
CONST EmGetFirstVisibleLine = 206
CONST EmGetLineCount = 186
DIM main AS LONG, other AS LONG, result AS LONG, list AS LONG, i AS LONG, r AS LONG, shown AS LONG, buffer AS MEMORY, wide AS MEMORY

' The main form is the first form created: the result window is owned by it.
main = FindWindowExA(0, 0, FormClass, 0)
other = FindWindowExA(0, main, FormClass, 0)
IF WindowText(main) <> "Tarnwick Find Text in Files 2.3" THEN SWAP main, other
result = other
IF main = 0 THEN
  PRINT "no window of class "; FormClass
  ExitProcess 1
END IF
list = FindWindowExA(main, 0, "LISTBOX", 0)
SELECT CASE COMMAND$(1)
CASE "list"
  FOR i = 0 TO SendMessageA(list, LbGetCount, 0, 0) - 1
    ' Wine hands list text to another process as wide text whatever the call asked for.
    wide.INITIALIZE 8192
    buffer.INITIALIZE 4096
    r = SendMessageW(list, LbGetText, i, wide.POINTER)
    r = WideCharToMultiByte(0, 0, wide.POINTER, -1, buffer.POINTER, 4096, 0, 0)
    PRINT VARPTR$(buffer.POINTER)
  NEXT
CASE "state"
  PRINT "search="; WindowText(FindWindowExA(main, 0, "EDIT", 0))
  PRINT "selected="; SendMessageA(list, LbGetCurSel, 0, 0)
  PRINT "result="; IsWindowVisible(result) <> 0; " "; WindowText(result)
  shown = FindWindowExA(result, 0, "EDIT", 0)
  PRINT "first line="; SendMessageA(shown, EmGetFirstVisibleLine, 0, 0)
  PRINT "lines="; SendMessageA(shown, EmGetLineCount, 0, 0)
END SELECT

FUNCTION WindowText(textOf AS LONG) AS STRING
  DIM text AS MEMORY
  text.INITIALIZE 4096
  r = SendMessageA(textOf, WmGetText, 4096, text.POINTER)
  RESULT = VARPTR$(text.POINTER)
END FUNCTION
