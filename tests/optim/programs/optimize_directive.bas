$OPTIMIZE
' $OPTIMIZE on the first line: the compile runs the optimizer without -O.
' optim: removed Unused
$APPTYPE CONSOLE
DECLARE SUB Unused
PRINT "optimized"
ASM
	mov eax,40 ; it's passed on as written
END ASM
PRINT "after assembly"

SUB Unused
  PRINT "never"
END SUB
