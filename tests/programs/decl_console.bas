' A console program of declarations only: every kind of declaration is assembled and
' linked, and the program runs to its end with exit code 0.
$APPTYPE CONSOLE
DIM a AS LONG, b AS STRING, d AS DOUBLE, q AS INT64, t AS REAL10
DIM m(1 TO 3, 0 TO 4) AS LONG, s(5) AS STRING * 20, names(2) AS STRING
DIM f AS FILE, r AS RECT, n AS NODE, v AS VARIANT, w AS DATE
DEFINT i, j
DEFSTR k
TYPE Point
  x AS LONG = -7
  y AS LONG = &H10
END TYPE
TYPE Shape
  label AS STRING * 8 = "box"
  corner AS Point
  size AS DOUBLE = 1.5
END TYPE
DIM p AS Point, shapes(3) AS Shape, one AS Shape
REDIM m(1 TO 6, 0 TO 4)
DECLARE FUNCTION GetTickCount LIB "kernel32.dll" () AS LONG
start:
10 DIM last AS BYTE
