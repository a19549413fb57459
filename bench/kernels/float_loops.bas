' Nested floating-point loops; prints the integer part of the sum / 1000.
$APPTYPE CONSOLE
DIM i AS LONG, j AS LONG, s AS DOUBLE, x AS DOUBLE, r AS LONG
s = 0
FOR i = 1 TO 50000
  x = i * 0.001
  FOR j = 1 TO 2000
    s = s + x * j / (j + 1.5)
  NEXT j
NEXT i
r = INT(s / 1000)
PRINT r
