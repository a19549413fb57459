' String operands, concatenation, comparisons and characters by index.
$APPTYPE CONSOLE
DIM a AS STRING, b AS STRING, c AS STRING, i AS LONG
a = "Hello"
b = "World"
c = a + ", " + b & "!"
PRINT c
PRINT a[1]; a[5]; "["; ""; "]"
c = ""
FOR i = 1 TO 5
  c = c + a[i] + "-"
NEXT i
PRINT c
IF a < b THEN PRINT "a < b"
IF a = "Hello" THEN PRINT "equal"
IF a <> "Hello" THEN PRINT "different" ELSE PRINT "not different"
IF a + b = "HelloWorld" THEN PRINT "joined"
IF "ab" < "abc" AND "b" > "abc" THEN PRINT "shorter is less"
c = a + (b + "?") + a
PRINT c
PRINT "x";
PRINT "y"
PRINT a; " has "; 5; " letters"
' Built one character at a time: the buffers grow as they go.
c = ""
FOR i = 1 TO 10000
  c = c + "a"
  c = c + "b"
NEXT i
PRINT c[1]; c[2]; c[19999]; c[20000]
' Comparisons joined in one condition.
IF a = "Hello" OR b = "nobody" THEN PRINT "or"
IF a = "Hello" AND b = "nobody" THEN PRINT "and" ELSE PRINT "not and"
IF NOT a = "nobody" THEN PRINT "not"
IF (a < b) AND (i > 3) THEN PRINT "mixed"
