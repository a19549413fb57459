' Constant expressions folded where the value is exact, IF blocks with a literal
' condition reduced to the branch that runs; mixed operators stay as written.
' optim: smaller
$APPTYPE CONSOLE
DIM a AS LONG, big AS DOUBLE
CONST seconds = 60 * 60 * 24
a = 3
big = 1000 * 1000 * 1000
PRINT seconds; " "; big; " "; a * (2 + 3); " "; (10 - 4) / a
PRINT 2 + 3 * 4; " "; 10 - 2 + 3
IF 0 THEN PRINT "never" : PRINT "never either"
IF 0 THEN
  PRINT "never"
END IF
IF 1 THEN
  PRINT "always"
ELSE
  PRINT "never"
END IF
IF 0 THEN
  PRINT "never"
ELSEIF a = 3 THEN
  PRINT "a is 3"
END IF
