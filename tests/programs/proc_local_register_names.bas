' Locals whose name joined to their procedure's spells a register (x in SUB A is
' "Ax", in SUB B "Bx") are variables of their own like any other local.
$APPTYPE CONSOLE
DECLARE SUB A
DECLARE SUB B(l AS LONG)
DIM x AS LONG
x = 1
SUB A
  DIM x AS LONG
  x = 5
  PRINT "A "; x
END SUB
SUB B(l AS LONG)
  DIM x AS STRING, h AS LONG
  x = "b"
  h = l * 2
  PRINT "B "; x; " "; h
END SUB
A
B 21
PRINT x
