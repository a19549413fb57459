' A DLL that cannot be loaded ends the program when control reaches its DECLARE:
' "Library not found" with the library's name, exit code 1.
$APPTYPE CONSOLE
PRINT "before"
DECLARE FUNCTION Nothing LIB "tarnwick_no_such_library.dll" () AS LONG
PRINT "after"
