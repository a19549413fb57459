$DEFINE A, B 5
$IFDEF A
x = "a:b" : y = 1.5 