' SHELL runs a child program and waits, leaving its exit code for RETFUNC; SHELL1 does
' the same hidden; RUN starts it and goes on. ENVIRON changes what children inherit.
$APPTYPE CONSOLE
DIM code AS LONG, handle AS LONG
SHELL "cmd /c exit 7"
code = RETFUNC
PRINT "SHELL exit code "; code
SHELL1 "cmd /c exit 3"
code = RETFUNC
PRINT "SHELL1 exit code "; code
ENVIRON "TW_CHILD_CODE=12"
PRINT "ENVIRON$: "; ENVIRON$("TW_CHILD_CODE")
SHELL "cmd /c exit %TW_CHILD_CODE%"
code = RETFUNC
PRINT "inherited "; code
SHELL "no-such-program-here.exe"
code = RETFUNC
PRINT "missing program "; code
RUN "cmd /c exit 0"
handle = RETFUNC
PRINT "RUN gave a handle: "; handle <> 0
