' A library file that is no library: the linker leaves no executable.
$APPTYPE CONSOLE
DECLARE FUNCTION Absent LIB "lib dir\bad lib.lib" () AS LONG
PRINT Absent()
