' With $ARRAYPOS an element beyond the array ends the program with "Array index
' error" (exit code 4).
$APPTYPE CONSOLE
$ARRAYPOS ON
DIM a(3) AS LONG, i AS LONG
FOR i = 0 TO 3
  a(i) = i
NEXT i
PRINT a(3)
i = 4
a(i) = 1
PRINT "not reached"
