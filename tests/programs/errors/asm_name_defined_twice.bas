$APPTYPE CONSOLE
' A label named like the skeleton's own twMain is a second definition of that name:
' the assembler rejects the line (exit code 3) instead of keeping the first.
GOTO twMain
twMain:
PRINT "x"
