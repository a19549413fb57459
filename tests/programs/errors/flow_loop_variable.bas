$APPTYPE CONSOLE
' the variable of an open FOR changes only through its STEP
DIM i AS LONG
FOR i = 1 TO 10
  IF i = 5 THEN i = 7
NEXT
