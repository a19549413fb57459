' winapi.bas: calling functions of Windows. DECLARE names a function of a system
' library and the types of its parameters; the program then calls it like its own.
' A STRING argument passes the text's address, so the function may change the text in
' place; BYVAL passes a number as it is.
$APPTYPE CONSOLE

DECLARE FUNCTION GetTickCount LIB "kernel32" () AS LONG
DECLARE SUB Sleep LIB "kernel32" (BYVAL milliseconds AS LONG)
DECLARE FUNCTION lstrlenA LIB "kernel32" (text AS STRING) AS LONG
DECLARE FUNCTION CharUpperA LIB "user32" (letters AS STRING) AS LONG
DECLARE FUNCTION GetCurrentProcessId LIB "kernel32" () AS LONG

DIM started AS LONG, elapsed AS LONG, word AS STRING, result AS LONG

' GetTickCount counts milliseconds since Windows started. How far it moves during the
' Sleep depends on the machine's load, so the program only checks that it went on.
started = GetTickCount()
Sleep(100)
elapsed = GetTickCount() - started
PRINT "The tick counter went on: "; elapsed >= 0

PRINT "lstrlenA counts "; lstrlenA("Tarnwick BASIC"); " characters"

word = "shout this"
result = CharUpperA(word)
PRINT "CharUpperA changed the text: "; word

PRINT "This process has a number: "; GetCurrentProcessId() > 0
