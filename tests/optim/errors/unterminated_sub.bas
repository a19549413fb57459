$OPTIMIZE
' The optimizer refuses a listing whose procedure never ends: its message, no .sav.
$APPTYPE CONSOLE
DECLARE SUB Open
SUB Open
  PRINT "open"
