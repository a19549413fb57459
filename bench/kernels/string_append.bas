' Builds a 20 000-character string by appending one character at a time (two letters
' in turn); prints its first and last two characters.
$APPTYPE CONSOLE
DIM s AS STRING, i AS LONG
s = ""
FOR i = 1 TO 10000
  s = s + "a"
  s = s + "b"
NEXT i
PRINT s[1]; s[19999]; s[20000]
