' Windows API functions through DECLARE, bound when the program runs: two functions of
' one DLL share its handle; C functions of another DLL with DOUBLE arguments and the
' caller's clean-up; nested library calls keep their arguments apart.
$APPTYPE CONSOLE
DECLARE FUNCTION GetTickCount LIB "kernel32.dll" () AS DWORD
DECLARE FUNCTION lstrlenA LIB "kernel32.dll" (text AS STRING) AS LONG
DECLARE FUNCTION MulDiv LIB "kernel32.dll" (a AS LONG, b AS LONG, c AS LONG) AS LONG
DECLARE FUNCTION lstrcmpA LIB "kernel32.dll" (p AS STRING, q AS STRING) AS LONG
CDECL FUNCTION labs LIB "msvcrt.dll" (v AS LONG) AS LONG
CDECL FUNCTION atan2 LIB "msvcrt.dll" (y AS DOUBLE, x AS DOUBLE) AS DOUBLE
DIM started AS DWORD, word AS STRING

started = GetTickCount()
IF started > 0 THEN PRINT "GetTickCount counts"
word = "Tarnwick"
PRINT "lstrlenA: "; lstrlenA(word); " "; lstrlenA("")
PRINT "lstrcmpA: "; lstrcmpA("abc", "abd"); " "; lstrcmpA(word, "Tarnwick")
PRINT "labs: "; labs(-17)
PRINT "atan2: "; atan2(0, -1)
PRINT "MulDiv: "; MulDiv(7, MulDiv(2, 3, 1), labs(-3))
IF GetTickCount() >= started THEN PRINT "time goes on"
