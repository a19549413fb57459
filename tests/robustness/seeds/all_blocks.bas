' Every block kind, declarations, procedures, strings and directives in one valid
' program: cut at many places, it gives sources broken in every construct.
$APPTYPE CONSOLE
$DEFINE FAST
$IFDEF FAST
$MACRO LIMIT 10
$ELSE
$MACRO LIMIT 20
$ENDIF
TYPE Point
  x AS LONG
  y AS LONG
  label AS STRING * 8 = "pt"
END TYPE
DECLARE FUNCTION Twice (n AS LONG) AS LONG
DECLARE SUB Show (s AS STRING)
DIM i AS LONG, total AS LONG, ratio AS DOUBLE, name$ AS STRING
DIM grid(1 TO 3, 0 TO 4) AS LONG, words(5) AS STRING * 20
DIM p AS Point
CONST greeting = "hello, world"
FUNCTION Twice
  RESULT = n * 2
END FUNCTION
SUB Show
  PRINT "[" + s + "]"
END SUB
FOR i = 1 TO LIMIT
  total = total + Twice(i)
  IF total > 50 THEN
    EXIT FOR
  ELSEIF total MOD 2 = 0 THEN
    ratio = total / 3.5
  ELSE
    INC total
  END IF
NEXT i
DO
  total = total - 7
LOOP UNTIL total < 0
WHILE i > 0
  i = i - 1 : grid(1, i MOD 5) = i
WEND
SELECT CASE total
  CASE 1, 2, 3
    PRINT "small"
  CASE IS > 100
    PRINT "large"
  CASE ELSE
    PRINT "other"
END SELECT
WITH p
  .x = 3
END WITH
name$ = LEFT$(greeting, 5) + MID$(greeting, 7) + STR$(total)
IF INSTR(name$, "world") > 0 THEN Show name$
CALL Show(REPLACESUBSTR$(name$, "o", "0"))
DATA 1, 2, three
READ i
GOSUB Done
END
Done:
PRINT UCASE$(name$); " "; ratio
RETURN
