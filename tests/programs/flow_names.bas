$APPTYPE CONSOLE
DIM i AS LONG
FOR i = 1 TO 2
PRINT "loop"; i
NEXT i
GOTO 305
PRINT "wrong: 305 skipped"
305 PRINT "at 305"
x = 1.5
PRINT "x"; x
DIM twIF12 AS LONG, L1311 AS LONG, twF1 AS LONG
IF i = 3 THEN
twIF12 = 12
END IF
PRINT "twIF12"; twIF12
L1311 = 7: PRINT "L1311"; L1311; " "; "text at 13 11"
DO: i = i - 1: LOOP UNTIL i = 0: DO: i = i + 2: LOOP UNTIL i > 5
PRINT "i"; i
GOTO twDO17
PRINT "wrong: twDO17 skipped"
twDO17:
IF i > 0 THEN PRINT "after twDO17"
GOTO hL100
hL100:
PRINT "hL100"
905 PRINT "at 905"
EL305: PRINT "EL305"
SELECT CASE i
CASE 5, 6
PRINT "case 6"
CASE ELSE
PRINT "wrong: case"
END SELECT
GOTO 2913
2913 PRINT "at 2913"
END
' Generated names never meet the program's own: line numbers against the labels of
' FOR, IF, DO, SELECT and CASE and the names of literals; user labels and variables
' named like labels the compiler made before; two loops on one line.
