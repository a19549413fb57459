' INPUT reads lines from standard input: a prompt, several comma-separated fields,
' numbers and strings, array elements; a missing field gives an empty text or 0.
$APPTYPE CONSOLE
DIM name AS STRING, age AS LONG, height AS DOUBLE, scores(2) AS LONG, rest AS STRING
INPUT "Name: "; name
PRINT
INPUT "Age and height: ", age, height
PRINT
PRINT "Hello "; name; ", "; age + 1; " next year, "; height; " m"
INPUT scores(0), scores(1), scores(2)
PRINT "sum "; scores(0) + scores(1) + scores(2)
INPUT rest, age
PRINT "["; rest; "] "; age
