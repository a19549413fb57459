' INSTR, MID$ and REPLACESUBSTR$ in a loop over slices of a text; prints a checksum of
' the positions and lengths.
$APPTYPE CONSOLE
DIM txt AS STRING, t AS STRING, r AS STRING, i AS LONG, total AS LONG
txt = "the quick brown fox jumps over the lazy dog "
txt = txt + txt + txt + txt
total = 0
FOR i = 1 TO 1000000
  t = MID$(txt, (i MOD 100) + 1, 40)
  total = total + INSTR(t, "o")
  r = REPLACESUBSTR$(t, "o", "00")
  total = total + LEN(r)
NEXT i
PRINT total
