' idepeek: reads the IDE's editor and status bar from outside, as the IDE tests need.
'   idepeek text      the editor's text
'   idepeek status    the six parts of the status bar, one per line
'   idepeek sel       the editor's selection: first and end position
' The main window is the top-level window whose caption starts "Tarnwick IDE 3.4".
' Texts of another process are read through a buffer inside that process.
$APPTYPE CONSOLE
DECLARE FUNCTION FindWindowExA LIB "user32" (BYVAL fwParent AS LONG, BYVAL fwAfter AS LONG, BYVAL fwClass AS LONG, BYVAL fwTitle AS LONG) AS LONG
DECLARE FUNCTION GetWindowTextA LIB "user32" (BYVAL gwWindow AS LONG, BYVAL gwBuffer AS LONG, BYVAL gwSize AS LONG) AS LONG
DECLARE FUNCTION SendMessageA LIB "user32" (BYVAL smWindow AS LONG, BYVAL smMessage AS LONG, BYVAL smW AS LONG, BYVAL smL AS LONG) AS LONG
DECLARE FUNCTION GetWindowThreadProcessId LIB "user32" (BYVAL gtWindow AS LONG, BYVAL gtProcess AS LONG) AS LONG
DECLARE FUNCTION OpenProcess LIB "kernel32" (BYVAL opAccess AS LONG, BYVAL opInherit AS LONG, BYVAL opId AS LONG) AS LONG
DECLARE FUNCTION VirtualAllocEx LIB "kernel32" (BYVAL vaProcess AS LONG, BYVAL vaAddress AS LONG, BYVAL vaSize AS LONG, BYVAL vaType AS LONG, BYVAL vaProtect AS LONG) AS LONG
DECLARE FUNCTION ReadProcessMemory LIB "kernel32" (BYVAL rpProcess AS LONG, BYVAL rpFrom AS LONG, BYVAL rpTo AS LONG, BYVAL rpSize AS LONG, BYVAL rpRead AS LONG) AS LONG
DECLARE SUB RtlMoveMemory LIB "kernel32" (BYVAL rmTo AS LONG, BYVAL rmFrom AS LONG, BYVAL rmCount AS LONG)

DECLARE FUNCTION TextOf (toDescriptor AS LONG) AS LONG
DECLARE FUNCTION RemoteText$ (rtSize AS LONG) AS STRING
DECLARE FUNCTION Child (chClass AS STRING) AS LONG

DIM mainWindow AS LONG, editor AS LONG, statusBar AS LONG, process AS LONG, remote AS LONG
DIM processId AS LONG, buffer AS STRING, address AS LONG, part AS LONG, n AS LONG
DIM range(1) AS LONG, className AS STRING

' The address of a string's text (the first field of its descriptor).
FUNCTION TextOf (toDescriptor AS LONG) AS LONG
  RtlMoveMemory VARPTR(address), toDescriptor, 4
  RESULT = address
END FUNCTION

' The remote buffer's first rtSize bytes.
FUNCTION RemoteText$ (rtSize AS LONG)
  buffer = SPACE$(rtSize + 1)
  IF rtSize > 0 THEN ReadProcessMemory(process, remote, TextOf(VARPTR(buffer)), rtSize, 0)
  RESULT = LEFT$(buffer, rtSize)
END FUNCTION

' The child window of that class.
FUNCTION Child (chClass AS STRING) AS LONG
  className = chClass + ""
  RESULT = FindWindowExA(mainWindow, 0, TextOf(VARPTR(className)), 0)
END FUNCTION

mainWindow = FindWindowExA(0, 0, 0, 0)
WHILE mainWindow <> 0
  buffer = SPACE$(100)
  n = GetWindowTextA(mainWindow, TextOf(VARPTR(buffer)), 100)
  IF LEFT$(buffer, 16) = "Tarnwick IDE 3.4" THEN EXIT WHILE
  mainWindow = FindWindowExA(0, mainWindow, 0, 0)
WEND
IF mainWindow = 0 THEN
  PRINT "no IDE window"
  APPLICATION.ERRORLEVEL = 2
  END
END IF
editor = Child("RichEdit20A")
statusBar = Child("msctls_statusbar32")
GetWindowThreadProcessId(mainWindow, VARPTR(processId))
process = OpenProcess(&H1F0FFF, 0, processId)
remote = VirtualAllocEx(process, 0, 1048576, &H3000, 4)

SELECT CASE COMMAND$(1)
  CASE "text"
    ' Wine carries WM_GETTEXT between processes itself: a buffer of ours will do.
    n = SendMessageA(editor, &HE, 0, 0)
    buffer = SPACE$(n + 1)
    n = SendMessageA(editor, &HD, n + 1, TextOf(VARPTR(buffer)))
    PRINT LEFT$(buffer, n);
  CASE "status"
    FOR part = 0 TO 5
      n = SendMessageA(statusBar, &H402, part, remote) AND &HFFFF
      PRINT RemoteText$(n)
    NEXT part
  CASE "sel"
    SendMessageA(editor, &H434, 0, remote)
    ReadProcessMemory(process, remote, VARPTR(range(0)), 8, 0)
    PRINT range(0); " "; range(1)
END SELECT
