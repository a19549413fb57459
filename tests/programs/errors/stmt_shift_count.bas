$APPTYPE CONSOLE
' ISHL and ISHR shift by a count written as an integer literal
DIM bits AS LONG, count AS LONG
bits = 1 : count = 3
ISHL bits, count
