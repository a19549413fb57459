' Arrays of every element type, with and without lower bounds, and elements as
' indices of other elements.
$APPTYPE CONSOLE
DIM i AS LONG, k AS LONG
DIM la(5) AS LONG, da(1 TO 3) AS DOUBLE, sa(2) AS SINGLE, ra(2) AS REAL10
DIM ba(3) AS BYTE, wa(3) AS WORD, ha(3) AS SHORT, dwa(2) AS DWORD, qa(2) AS INT64
DIM ss(3) AS STRING * 4, rs(2) AS RAM, grid(2, 3) AS LONG, box(1 TO 2, 5 TO 6) AS LONG
FOR i = 0 TO 5
  la(i) = i * i
NEXT i
PRINT la(0); " "; la(3); " "; la(5)
da(1) = 1.25
da(3) = da(1) * 2
PRINT da(1); " "; da(3)
sa(1) = 0.5
ra(2) = 1 / 3
PRINT sa(1); " "; ra(2)
ba(1) = 300
wa(2) = 70000
ha(3) = -2
dwa(1) = 4000000000
qa(2) = 9876543210
PRINT ba(1); " "; wa(2); " "; ha(3); " "; dwa(1); " "; qa(2)
ss(1) = "abcdefgh"
ss(2) = "xy"
PRINT ss(1); "|"; ss(2); "|"; ss(3); "|"
ss(1) = "z"
PRINT ss(1); "|"
rs(1) = "ram " + ss(2)
PRINT rs(1)
FOR i = 0 TO 2
  FOR k = 0 TO 3
    grid(i, k) = i * 10 + k
  NEXT k
NEXT i
PRINT grid(2, 3); " "; grid(1, 0)
box(2, 6) = 42
box(1, 5) = 7
PRINT box(2, 6) + box(1, 5)
k = 2
PRINT la(la(2)); " "; la(k + 1); " "; grid(k, la(1) + 2)
