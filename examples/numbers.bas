' numbers.bas: a file of numbers. The squares of 1 to 10 are written to a text file,
' one number per line, through the Windows file functions; the file is read back, its
' lines are added up, and the file is deleted.
$APPTYPE CONSOLE

' The parameter names of declarations are variables of the program: each needs a name
' that nothing else uses.
DECLARE FUNCTION CreateFileA LIB "kernel32" (filename AS STRING, BYVAL access AS LONG, _
  BYVAL sharing AS LONG, BYVAL security AS LONG, BYVAL creation AS LONG, _
  BYVAL attributes AS LONG, BYVAL template AS LONG) AS LONG
DECLARE FUNCTION WriteFile LIB "kernel32" (BYVAL target AS LONG, outText AS STRING, _
  BYVAL outLength AS LONG, BYVAL written AS LONG, BYVAL overlapped AS LONG) AS LONG
DECLARE FUNCTION ReadFile LIB "kernel32" (BYVAL fromFile AS LONG, BYVAL into AS LONG, _
  BYVAL wanted AS LONG, BYVAL got AS LONG, BYVAL overlap AS LONG) AS LONG
DECLARE FUNCTION CloseHandle LIB "kernel32" (BYVAL object AS LONG) AS LONG

CONST GENERIC_READ = &H80000000
CONST GENERIC_WRITE = &H40000000
CONST CREATE_ALWAYS = 2
CONST OPEN_EXISTING = 3
CONST NORMAL_FILE = &H80

DIM file AS LONG, i AS LONG, count AS LONG, ok AS LONG, bytes AS LONG
DIM text AS STRING, total AS DOUBLE, contents(1000) AS BYTE

' Write the numbers, one line each.
file = CreateFileA("squares.txt", GENERIC_WRITE, 0, 0, CREATE_ALWAYS, NORMAL_FILE, 0)
FOR i = 1 TO 10
  text = STR$(i * i) + CRLF
  ok = WriteFile(file, text, LEN(text), VARPTR(bytes), 0)
NEXT i
ok = CloseHandle(file)

' Read the whole file into a byte array and take it as text.
file = CreateFileA("squares.txt", GENERIC_READ, 0, 0, OPEN_EXISTING, NORMAL_FILE, 0)
ok = ReadFile(file, VARPTR(contents(0)), 1000, VARPTR(bytes), 0)
ok = CloseHandle(file)
text = VARPTR$(VARPTR(contents(0)))
PRINT "Read "; bytes; " bytes"

' Every line is one number; the text ends with a line end, so the last field is empty.
count = TALLY(text, CRLF)
FOR i = 1 TO count
  total = total + VAL(FIELD$(text, CRLF, i))
NEXT i
PRINT count; " numbers, sum "; total; ", mean "; total / count

KILL "squares.txt"
PRINT "File deleted: "; FILEEXISTS("squares.txt") = 0
