' Arrays as DIM lays them out: lower bounds, several dimensions, fixed-length strings,
' bounds computed from other arrays, and REDIM, which keeps the contents of an array that grows.
$APPTYPE CONSOLE
DIM a(3) AS LONG, m(1 TO 2, 5 TO 6) AS DOUBLE, s(2) AS STRING * 4
DIM top AS LONG
a(2) = 7
m(2, 6) = 1.5
s(1) = "abcdefg"
PRINT a(2); " "; m(2, 6); " "; s(1)
PRINT LBOUND(m, 2); " "; UBOUND(m, 2)
' Bounds computed from another array leave that array as it was.
DIM b(2 TO UBOUND(a), a(2)) AS LONG
PRINT LBOUND(b); " "; UBOUND(b); " "; UBOUND(b, 2); " "; UBOUND(a)
top = 10
REDIM a(top)
a(10) = 3
PRINT a(2) + a(10); " "; UBOUND(a)
