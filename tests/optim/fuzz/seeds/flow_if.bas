$APPTYPE CONSOLE
' IF blocks, ELSEIF chains, single-line IFs, EXIT IF and RUNONCE
DIM a AS LONG, b AS LONG
b = 5
FOR a = 4 TO 6
  IF a < b THEN
    PRINT a; " less"
  ELSEIF a = b THEN
    PRINT a; " equal"
  ELSE
    PRINT a; " greater"
  END IF
NEXT
IF b = 5 THEN PRINT "five" ELSE PRINT "not five"
IF b = 6 THEN PRINT "six" ELSE PRINT "not six"
IF NOT b = 5 THEN PRINT "negated" ELSE PRINT "not negated"
IF b > 1 THEN IF b > 9 THEN PRINT "wrong" ELSE PRINT "nested single-line"
IF b > 1 THEN b = b + 1: PRINT "both statements "; b
IF b > 9 THEN b = 0: PRINT "wrong"
IF b = 1 THEN a = 1 ELSEIF b = 6 THEN a = 2
PRINT "single-line elseif "; a
IF b > 0 THEN
  PRINT "in block"
  IF b > 0 THEN EXIT IF
  PRINT "wrong"
END IF
FOR a = 1 TO 3
  RUNONCE
    PRINT "once"
  END RUNONCE
  PRINT "pass "; a
NEXT
IF a THEN PRINT "a is "; a
