' strings.bas: working with text. Strings are joined with +, measured, cut, searched,
' changed and split; numbers become text with STR$ and text becomes a number with VAL.
$APPTYPE CONSOLE
DIM first AS STRING, last AS STRING, full AS STRING, csv AS STRING, i AS LONG, reversed AS STRING
first = "Ada"
last = "Lovelace"
full = first + " " + last
PRINT "Joined: "; full; " ("; LEN(full); " characters)"
PRINT "Upper: "; UCASE$(full); "  lower: "; LCASE$(full)
PRINT "Left 3: "; LEFT$(full, 3); "  right 4: "; RIGHT$(full, 4); "  middle: "; MID$(full, 5, 4)
PRINT "'love' found at "; INSTR(LCASE$(full), "love")
PRINT "Trimmed: ["; TRIM$("   spaced out   "); "]"
PRINT "Replaced: "; REPLACESUBSTR$("one two one", "one", "1")
PRINT "Repeated: "; STRING$(5, "*"); SPACE$(2); STRING$(3, "=")
csv = "red,green,blue"
FOR i = 1 TO TALLY(csv, ",") + 1
  PRINT "Field "; i; ": "; FIELD$(csv, ",", i)
NEXT i
FOR i = LEN(first) TO 1 STEP -1
  reversed = reversed + MID$(first, i, 1)
NEXT i
PRINT "Reversed by hand: "; reversed; "  by REVERSE$: "; REVERSE$(first)
PRINT "Code of A: "; ASC("A"); "  character 66: "; CHR$(66)
PRINT "Number to text and back: "; VAL(STR$(3.25) + "0") * 2
