' The first Tarnwick program: a console program that greets its user.
$APPTYPE CONSOLE
DIM name AS STRING
name = "Tarnwick"
PRINT "Hello from " + name + "!"
