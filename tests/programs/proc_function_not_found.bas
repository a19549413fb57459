' A function the DLL does not export ends the program at its DECLARE: "Function not
' found" with the function's name, exit code 2. The DLL's first function is bound.
$APPTYPE CONSOLE
DECLARE FUNCTION GetTickCount LIB "kernel32.dll" () AS DWORD
PRINT "before"
DECLARE FUNCTION NoSuchFunctionAnywhere LIB "kernel32.dll" () AS LONG
PRINT "after"
