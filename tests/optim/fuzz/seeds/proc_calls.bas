' Calls of user procedures: statement and CALL forms, functions inside expressions,
' EXIT SUB and EXIT FUNCTION, nested calls, and a recursive call showing that the
' parameters are static variables: every level shares the one variable n, so after the
' innermost call has returned each level sees n as that call left it.
$APPTYPE CONSOLE
DECLARE SUB Countdown(n AS LONG)
DECLARE FUNCTION Fact(n AS LONG) AS LONG
DECLARE FUNCTION Sign$(n AS LONG) AS STRING
DECLARE SUB Early(n AS LONG)
DECLARE SUB Twice(n AS LONG)
DECLARE FUNCTION Add(a AS LONG, b AS LONG) AS LONG
DECLARE SUB Swapper(a AS LONG, b AS LONG)
DECLARE FUNCTION Half(d AS DOUBLE) AS DOUBLE
DIM calls AS LONG, i AS LONG

SUB Countdown(n AS LONG)
  calls = calls + 1
  IF n > 0 THEN Countdown n - 1
  PRINT "level "; calls; " sees n = "; n
END SUB

FUNCTION Fact(n AS LONG) AS LONG
  IF n <= 1 THEN
    RESULT = 1
    EXIT FUNCTION
  END IF
  RESULT = n * Fact(n - 1)
END FUNCTION

FUNCTION Sign$(n AS LONG) AS STRING
  IF n < 0 THEN
    RESULT = "negative"
    EXIT FUNCTION
  END IF
  RESULT = "not negative"
END FUNCTION

SUB Early(n AS LONG)
  IF n = 0 THEN EXIT SUB
  PRINT "early "; n
END SUB

SUB Twice(n AS LONG)
  PRINT "twice "; n * 2
END SUB

FUNCTION Add(a AS LONG, b AS LONG) AS LONG
  RESULT = a + b
END FUNCTION

' Shares a and b with Add.
SUB Swapper(a AS LONG, b AS LONG)
  PRINT "swapper "; a; " "; b
END SUB

FUNCTION Half(d AS DOUBLE) AS DOUBLE
  RESULT = d / 2
END FUNCTION

Countdown 2
PRINT "5! = "; Fact(5)
PRINT Sign$(-3); ", "; Sign$(3)
Early 0
Early 7
Twice(21)
CALL Twice(5)
PRINT "nested: "; Add(1, Add(2, 3))
Swapper 1, 2
PRINT "a function as a statement:"
Add 4, 5
Swapper 0, 0
' A floating result dropped by a statement call does not fill the FPU stack.
FOR i = 1 TO 12
  Half 3
NEXT
PRINT "after twelve calls: "; 1.5 + Half(1)
