' A user function in a concatenation: a warning, and the program is still built.
$APPTYPE CONSOLE
DECLARE FUNCTION Name$() AS STRING
PRINT "Hello, " + Name$()

FUNCTION Name$() AS STRING
  RESULT = "Wine"
END FUNCTION
