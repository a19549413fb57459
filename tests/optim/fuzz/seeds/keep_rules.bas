' Procedures reached only through CODEPTR, CREATETHREAD, a callback of the system or
' inline assembly survive -O and still run.
' optim: kept ByPointer
' optim: kept Threaded
' optim: kept ByAssembly
' optim: kept OnCodePage
' optim: removed NeverCalled
$APPTYPE CONSOLE
DECLARE SUB ByPointer
DECLARE SUB Threaded(k AS LONG)
DECLARE SUB ByAssembly
DECLARE SUB NeverCalled
DECLARE FUNCTION OnCodePage STD (page AS STRING) AS LONG
DECLARE FUNCTION EnumSystemCodePagesA LIB "kernel32.dll" (callback AS LONG, flags AS LONG) AS LONG
DIM h AS LONG, total AS LONG, pages AS LONG, viaPointer AS LONG, viaAssembly AS LONG

CALLFUNC CODEPTR(ByPointer)
PRINT "pointer: "; viaPointer
h = CREATETHREAD(Threaded, 5)
WAITTHREAD h
PRINT "thread: "; total
ASM
  call S$ByAssembly
END ASM
PRINT "assembly: "; viaAssembly
PRINT "callback: "; EnumSystemCodePagesA(CODEPTR(OnCodePage), 1); " "; pages

SUB ByPointer
  viaPointer = 1
END SUB

SUB Threaded(k AS LONG)
  total = k + 100
END SUB

SUB ByAssembly
  viaAssembly = 2
END SUB

SUB NeverCalled
  PRINT "never"
END SUB

FUNCTION OnCodePage(page AS STRING) AS LONG
  pages = pages + 1
  RESULT = pages < 2
END FUNCTION
