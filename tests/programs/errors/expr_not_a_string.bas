$APPTYPE CONSOLE
DIM s AS STRING, n AS LONG
n = 5
s = "n = " + n
