' A LIST takes a data resource of the program as its items (EXTRACTRES), the way the
' IDE loads its keyword lists.
$APPTYPE CONSOLE
$RESOURCE Words AS "words.txt"
DIM l AS LIST
l.EXTRACTRES Words
PRINT l.ITEMCOUNT; " "; l.ITEM(0); " "; l.ITEM(2); " "; l.INDEXOF("$X11")
