' Arithmetic on every numeric type and the text of numbers.
$APPTYPE CONSOLE
DIM i AS LONG, j AS LONG, d AS DWORD, b AS BYTE, w AS WORD, sh AS SHORT, q AS INT64
DIM f AS DOUBLE, g AS SINGLE, r AS REAL10
PRINT 1.5
PRINT 0.1
PRINT 1 / 3
PRINT 100
PRINT 10 ^ 20
PRINT -7; " "; -2.5; " "; .25
i = 7
j = 2
PRINT i / j; " "; i \ j; " "; i MOD j; " "; 2 / i
' + binds tighter than -, * tighter than /
PRINT 10 - 4 + 3; " "; 24 / 4 * 2; " "; (10 - 4) + 3
PRINT i * j + 1; " "; 2 ^ 10; " "; -i ^ 2
PRINT i AND 3; " "; i OR 8; " "; i XOR 1; " "; 1 SHL 4; " "; 256 SHR 2
PRINT NOT 0; " "; NOT 5
PRINT i < j; i > j; i = 7; i <> 7; i <= 7; i >= 8
d = 4000000000
f = d
PRINT d; " "; f; " "; d + 1
b = 255
b = b + 1
w = 65535
sh = -5
PRINT b; " "; w; " "; sh
q = 1234567890123
g = 0.5
r = 2.25
PRINT q; " "; g; " "; r * 2
PRINT &HFF; " "; 3000000000; " "; 1.5 + 1.5
f = 2.7
i = f
j = -f
PRINT i; " "; j
