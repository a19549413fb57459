$APPTYPE CONSOLE
' A list built, searched, exchanged, edited (indexes out of range change nothing),
' parsed, saved to a file and loaded back.
DIM l AS LIST
DIM k AS LIST
DIM i AS LONG
l.ADDITEMS "pear", "abc", "ab", "fig"
PRINT l.ITEMCOUNT
PRINT l.INDEXOF("ab"); " "; l.INDEXOF("abc"); " "; l.INDEXOF("a")
PRINT l.ITEM(0); ","; l.ITEM(3)
PRINT l.BUILD(0, 2, ", ")
l.EXCHANGE 0, 3
PRINT l.BUILD(0, 3, "/")
l.DELITEMS 3, 1
PRINT l.BUILD(0, 9, "/")
l.INSERTITEM 0, "kiwi"
l.INSERTITEM 99, "plum"
PRINT l.BUILD(0, 9, "/")
l.REPLACE 1, "lime"
PRINT l.BUILD(0, 9, "/")
l.DELITEMS 17
l.DELITEMS -1
PRINT l.BUILD(0, 9, "/")
l.PARSE "a;b;c", ";"
PRINT l.ITEMCOUNT; " "; l.ITEM(5)
l.SAVETOFILE "list.txt"
k.LOADFROMFILE "list.txt"
PRINT k.LENGTH; " "; k.BUILD(0, 99, "+")
FOR i = 0 TO k.ITEMCOUNT - 1
  PRINT i; "="; k.ITEM(i)
NEXT i
k.CLEAR
PRINT k.ITEMCOUNT
' APPEND adds text without a line end; ADDLIST and LOADFROMSTREAM add another list's text.
k.APPEND "one", CHR$(13) + CHR$(10)
k.ADDLIST l
WITH k
  .LOADFROMSTREAM "last" + CHR$(13) + CHR$(10)
  .ADDITEMS "after"
END WITH
PRINT k.ITEMCOUNT; " "; k.BUILD(0, 99, ",")
