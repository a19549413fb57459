' A compile error after the prologue: its report, then the statistics.
$APPTYPE CONSOLE
PRINT "before"
IF 1 = 1
PRINT "after"
