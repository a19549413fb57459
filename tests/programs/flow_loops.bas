$APPTYPE CONSOLE
' The three FOR forms, WHILE, DO and EXIT from each loop
DIM i AS LONG, j AS LONG, n AS LONG, b AS BYTE, w AS WORD, d AS DWORD
DIM x AS DOUBLE, s AS SINGLE, k AS INT64, q AS DOUBLE
FOR i = 1 TO 3: PRINT i; " ";: NEXT: PRINT "counting"
n = 0
FOR i = 3 TO 1: n = n + 1: NEXT
PRINT "no pass: "; n; " i="; i
FOR i = 0 TO 10 STEP 5: PRINT i; " ";: NEXT: PRINT "step"
FOR i = 5 TO 1 STEP -2: PRINT i; " ";: NEXT: PRINT "down"
FOR b = 1 TO 3 STEP 1: PRINT b; " ";: NEXT: PRINT "byte"
FOR w = 1 TO 2: PRINT w; " ";: NEXT: PRINT "word"
FOR d = 1 TO 2: PRINT d; " ";: NEXT: PRINT "dword"
q = 1 / 4
FOR x = 0 TO 1 STEP q: PRINT x; " ";: NEXT: PRINT "floating"
FOR x = 1 TO 0 STEP -q * 2: PRINT x; " ";: NEXT: PRINT "floating down"
FOR s = 1 TO 3: PRINT s; " ";: NEXT: PRINT "single"
FOR k = 1 TO 3: PRINT k; " ";: NEXT: PRINT "int64"
FOR i = 1 TO 3
  FOR j = 1 TO i
    PRINT j;
  NEXT
  PRINT ""
NEXT
FOR i = 1 TO 10
  IF i = 4 THEN EXIT FOR
NEXT
PRINT "exit for at "; i
n = 0
WHILE n < 3
  n = n + 1
  PRINT n; " ";
WEND
PRINT "while"
WHILE n < 100
  n = n + 10
  IF n > 30 THEN EXIT WHILE
END WHILE
PRINT "exit while at "; n
n = 0
DO
  n = n + 1
LOOP UNTIL n >= 5
PRINT "loop until "; n
DO
  n = n - 1
  IF n = 2 THEN EXIT DO
LOOP
PRINT "exit do at "; n
