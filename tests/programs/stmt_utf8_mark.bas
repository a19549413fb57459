$APPTYPE CONSOLE
' A source and an included file saved with a UTF-8 byte-order mark
DECLARE SUB Show
$INCLUDE "marked.inc"
PRINT "main"
Show
