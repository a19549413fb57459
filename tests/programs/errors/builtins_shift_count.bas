$APPTYPE CONSOLE
DIM n AS LONG, bits AS LONG
bits = 3
n = ISHL(1, bits)
