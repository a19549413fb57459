$APPTYPE CONSOLE
' END ends the program from inside a procedure called in an open loop and IF
DECLARE SUB finish()
DIM i AS LONG
FOR i = 1 TO 3
  PRINT i
  IF i = 2 THEN finish
NEXT
PRINT "wrong: END returned"
SUB finish()
  PRINT "finishing"
  END
END SUB
