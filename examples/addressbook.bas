' addressbook.bas: a small address book kept in a text file. Each entry is one line
' "name;phone"; a LIST holds the lines in memory, a FILE appends new ones, and the
' book is sorted, searched, changed and saved again.
$APPTYPE CONSOLE
DIM book AS LIST, f AS FILE
DIM i AS LONG, j AS LONG, count AS LONG, line AS STRING, who AS STRING

' Start a fresh book with three entries, one line each.
f.OPEN "book.txt", 65535
f.WRITELINE "Lovelace;555-1815"
f.WRITELINE "Babbage;555-1791"
f.WRITELINE "Hopper;555-1906"
f.CLOSE

' Add one more at the end: mode 2 reads and writes, and SEEK moves to the end.
f.OPEN "book.txt", 2
f.SEEK f.SIZE
f.WRITELINE "Turing;555-1912"
f.CLOSE

' Load the whole book into a list and sort it by name (a simple exchange sort).
book.LOADFROMFILE "book.txt"
count = book.ITEMCOUNT
FOR i = 0 TO count - 2
  FOR j = i + 1 TO count - 1
    IF book.ITEM(j) < book.ITEM(i) THEN book.EXCHANGE i, j
  NEXT j
NEXT i
PRINT "The book ("; count; " entries):"
FOR i = 0 TO count - 1
  line = book.ITEM(i)
  PRINT "  "; FIELD$(line, ";", 1); ": "; FIELD$(line, ";", 2)
NEXT i

' Look someone up, change a number, and remove an entry.
who = "Hopper;555-1906"
PRINT "Hopper is entry "; book.INDEXOF(who)
book.REPLACE book.INDEXOF(who), "Hopper;555-2024"
book.DELITEMS book.INDEXOF("Babbage;555-1791")
PRINT "Now: "; book.BUILD(0, book.ITEMCOUNT - 1, " | ")

' Save the list and read the file back line by line.
book.SAVETOFILE "book.txt"
f.OPEN "book.txt", 0
PRINT "The file holds "; f.SIZE; " bytes:"
WHILE f.EOF = 0
  PRINT "  "; f.READLINE
WEND
f.CLOSE
