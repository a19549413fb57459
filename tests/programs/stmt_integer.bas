' Integer statements change variables in place; INC and DEC of every kind of variable;
' SWAP and BYTESWAP.
$APPTYPE CONSOLE
DIM a AS LONG, b AS LONG, nb AS BYTE, nw AS WORD, d AS DOUBLE, q AS INT64, u AS DWORD
DIM n(5) AS LONG, f(3) AS SINGLE, w(2) AS WORD
a = -7 : IDIV a, 2 : PRINT "IDIV -7, 2 = "; a
a = -7 : IMOD a, 2 : PRINT "IMOD -7, 2 = "; a
a = 7 : IMUL a, -6 : PRINT "IMUL 7, -6 = "; a
a = 10 : IADD a, 5 : ISUB a, 3 : PRINT "10 + 5 - 3 = "; a
a = 12 : IAND a, 10 : PRINT "12 AND 10 = "; a
a = 12 : IOR a, 3 : PRINT "12 OR 3 = "; a
a = 12 : IXOR a, 5 : PRINT "12 XOR 5 = "; a
a = 3 : ISHL a, 4 : PRINT "3 SHL 4 = "; a
a = -64 : ISHR a, 2 : PRINT "-64 SHR 2 = "; a
nb = 250 : INC nb, 10 : PRINT "BYTE 250 + 10 = "; nb
nb = 0 : DEC nb : PRINT "BYTE 0 - 1 = "; nb
nw = 65535 : INC nw : PRINT "WORD 65535 + 1 = "; nw
a = 1 : INC a : INC a, 40 : DEC a, 2 : PRINT "1 + 1 + 40 - 2 = "; a
d = 1.5 : INC d : DEC d, 0.25 : PRINT "1.5 + 1 - 0.25 = "; d
q = 4000000000 : INC q, 5 : PRINT "INT64 "; q
u = 4294967295 : DEC u : PRINT "DWORD "; u
n(2) = 10 : INC n(2), 3 : DEC n(2) : PRINT "n(2) = "; n(2)
f(1) = 0.5 : INC f(1) : PRINT "f(1) = "; f(1)
a = 1 : b = 2 : SWAP a, b : PRINT "SWAP: "; a; " "; b
n(1) = 5 : n(3) = 9 : SWAP n(1), n(3) : PRINT "SWAP elements: "; n(1); " "; n(3)
w(0) = 7 : nw = 3 : SWAP nw, w(0) : PRINT "SWAP word and element: "; nw; " "; w(0)
a = &H11223344 : BYTESWAP a : PRINT "BYTESWAP: "; HEX$(a)
