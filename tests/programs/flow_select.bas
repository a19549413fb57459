$APPTYPE CONSOLE
' SELECT CASE on numbers and strings: lists, IS, CASE ELSE, EXIT SELECT, nesting
DIM i AS LONG, x AS DOUBLE, s AS STRING
FOR i = 0 TO 6
  SELECT CASE i
    CASE 1, 2, 3
      PRINT i; " small"
    CASE IS >= 5
      PRINT i; " big"
    CASE 4
      PRINT i; " four"
    CASE ELSE
      PRINT i; " other"
  END SELECT
NEXT
x = 5 / 2
SELECT CASE x * 2
  CASE 5
    PRINT "five"
    SELECT CASE i
      CASE 7
        PRINT "nested seven"
        EXIT SELECT
        PRINT "wrong"
    END SELECT
  CASE <> 5
    PRINT "wrong"
END SELECT
s = "beta"
SELECT CASE s
  CASE "alpha"
    PRINT "wrong"
  CASE "gamma", "beta"
    PRINT "second list entry"
END SELECT
SELECT CASE s
  CASE IS < "b"
    PRINT "wrong"
  CASE IS > "b"
    PRINT "after b"
END SELECT
' The selector keeps its own copy: the CASE values below fill the concatenation
' buffers in turn, the last one the buffer that computed the selector.
SELECT CASE s + "1"
  CASE "x" + "1"
    PRINT "wrong x"
  CASE "y" + "1"
    PRINT "wrong y"
  CASE "z" + "1"
    PRINT "wrong z"
  CASE ELSE
    PRINT "selector kept"
END SELECT
SELECT CASE "none"
  CASE "some"
    PRINT "wrong"
END SELECT
PRINT "done"
