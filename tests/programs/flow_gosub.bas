$APPTYPE CONSOLE
' GOTO, GOSUB and RETURN with names and line numbers; END inside a GOSUB routine
DIM n AS LONG
n = 1
GOSUB show
n = 2
GOSUB show
GOTO skip
PRINT "wrong"
skip:
GOSUB 100
PRINT "before end"
GOSUB finish
PRINT "wrong: END returned"
show:
PRINT "show "; n
RETURN
100 PRINT "line hundred"
RETURN
finish:
PRINT "finishing"
END
PRINT "wrong"
