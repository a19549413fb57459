$APPTYPE CONSOLE
' PRINT of a variant prints what its string expression gives.
DIM v AS VARIANT
DIM s AS STRING
v = "text"
PRINT v
s = v
PRINT "["; s; "] ["; v; "]"
v = 42
PRINT v; " type "; v.TYPE
v.TYPE = 3
PRINT v.TYPE
