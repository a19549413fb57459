' DATA items read by READ into numbers, strings and array elements; RESTORE to the
' start, to a label (also one defined after the RESTORE) and to a line number.
$APPTYPE CONSOLE
DIM count AS LONG, i AS LONG, total AS DOUBLE, word AS STRING, prices(3) AS DOUBLE
READ count
FOR i = 1 TO count
  READ word, prices(i)
  total = total + prices(i)
NEXT i
PRINT word; " "; prices(2); " total "; total
RESTORE fruit
READ word
PRINT "after RESTORE fruit: "; word
RESTORE
READ count
PRINT "after RESTORE: "; count
RESTORE 100
READ word, i
PRINT "after RESTORE 100: "; word; " "; i
READ word
PRINT "past the end: ["; word; "]"
END
DATA 3
fruit:
DATA apple, 1.25, pear ,2.5
DATA  plum , 0.75
100 DATA last item, 42
