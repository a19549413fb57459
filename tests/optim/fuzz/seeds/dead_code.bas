' Unused procedures (also those only unused procedures call), library declarations,
' types, constants and variables go: the program prints the same from a smaller file.
' optim: smaller
' optim: kept Used
' optim: removed Unused
' optim: removed Helper
' optim: removed Point
$APPTYPE CONSOLE
DECLARE SUB Used(n AS LONG)
DECLARE SUB Unused
DECLARE FUNCTION Helper(x AS DOUBLE) AS DOUBLE
DECLARE FUNCTION GetTickCount LIB "kernel32" () AS LONG
DECLARE FUNCTION GetVersion LIB "kernel32" () AS LONG
TYPE Point
  x AS LONG
  y AS LONG
END TYPE
CONST unusedConstant = 42
DIM unusedVariable AS DOUBLE, unusedArray(100) AS LONG
DIM shown AS LONG
shown = 7
Used(shown)
PRINT "done"

SUB Used(n AS LONG)
  PRINT "used "; n
END SUB

SUB Unused
  PRINT "never "; Helper(2)
END SUB

FUNCTION Helper(x AS DOUBLE) AS DOUBLE
  RESULT = x * 2
END FUNCTION
