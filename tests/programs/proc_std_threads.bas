' Procedures with stack parameters (STD): called directly, called back by the system
' through CODEPTR, and started as threads; a user procedure started as a thread finds
' its argument in its first parameter; THREAD blocks run until they leave themselves.
$APPTYPE CONSOLE
DECLARE FUNCTION QueryIt STD (this AS LONG, riid AS LONG, ppv AS LONG) AS LONG
DECLARE FUNCTION Worker STD (n AS LONG) AS LONG
DECLARE SUB Counter(k AS LONG)
DECLARE FUNCTION OnCodePage STD (page AS STRING) AS LONG
DECLARE FUNCTION EnumSystemCodePagesA LIB "kernel32.dll" (callback AS LONG, flags AS LONG) AS LONG
DIM h AS LONG, total AS LONG, pages AS LONG, first AS STRING, steps AS LONG, i AS LONG

FUNCTION QueryIt(this AS LONG, riid AS LONG, ppv AS LONG) AS LONG
  RESULT = this * 100 + riid * 10 + ppv
END FUNCTION

FUNCTION Worker(n AS LONG) AS LONG
  RESULT = n * 2
END FUNCTION

SUB Counter(k AS LONG)
  total = k + 100
END SUB

' Called by the system for each code page; 0 stops the enumeration.
FUNCTION OnCodePage(page AS STRING) AS LONG
  pages = pages + 1
  IF pages = 1 THEN first = page
  RESULT = pages < 3
END FUNCTION

PRINT "direct: "; QueryIt(1, 2, 3)
PRINT "callback: "; EnumSystemCodePagesA(CODEPTR(OnCodePage), 1); " "; pages
IF LEN(first) > 0 THEN PRINT "first code page has a name"
h = CREATETHREAD(Worker, 21)
PRINT "thread result: "; WAITTHREAD(h)
h = CREATETHREAD(Counter, 5)
WAITTHREAD h
PRINT "counter: "; total
FOR i = 1 TO 5
  THREAD
    steps = steps + 1
    IF steps = 3 THEN EXIT THREAD
    PRINT "step "; steps
  END THREAD
NEXT
PRINT "steps: "; steps
