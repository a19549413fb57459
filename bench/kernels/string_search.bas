' Builds a string one character at a time, then counts a pattern in it many times with
' INSTR; prints the length and the number of hits.
$APPTYPE CONSOLE
DIM s AS STRING, i AS LONG, n AS LONG, p AS LONG, hits AS LONG
s = ""
FOR i = 0 TO 39999
  s = s + CHR$(65 + i MOD 26)
NEXT i
hits = 0
FOR n = 1 TO 3000
  p = INSTR(s, "XYZAB")
  WHILE p > 0
    hits = hits + 1
    p = INSTR(p + 1, s, "XYZAB")
  WEND
NEXT n
PRINT LEN(s)
PRINT hits
