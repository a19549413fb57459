' Members of a user type (numbers and a fixed-length string) and variants.
$APPTYPE CONSOLE
TYPE POINT
  x AS LONG
  y AS DOUBLE
  label AS STRING * 6
END TYPE
DIM p AS POINT, q AS POINT, v AS VARIANT, v2 AS VARIANT, s AS STRING, n AS LONG
p.x = 3
p.y = p.x / 2
p.label = "origin-point"
q.label = "ab"
PRINT p.x; " "; p.y; " "; p.label; "|"; q.label; "|"
s = p.label + q.label
PRINT s
v = 42
n = v
PRINT n
v2 = v
n = v2 + 1
PRINT n
v = 2.5
PRINT v
v = "text"
s = v
PRINT s
