$APPTYPE CONSOLE
' A file written, reread line by line, by number and by record, positioned and sized.
TYPE Person
  age AS LONG
  name AS STRING * 12
END TYPE
DIM f AS FILE
DIM g AS FILE
DIM p AS Person
DIM q AS Person
DIM s AS STRING
DIM n AS LONG
DIM w AS WORD
DIM pos AS INT64

f.OPEN "lines.txt", 65535
f.WRITELINE "first"
f.WRITELINE STRING$(300, "x")
f.WRITESTR "last, no line end"
PRINT f.SIZE; " "; f.POSITION
f.CLOSE
f.OPEN "lines.txt", 0
PRINT "lines: "; f.LINECOUNT
f.CLOSE
f.OPEN "lines.txt", 0
PRINT f.EOF
WHILE f.EOF = 0
  s = f.READLINE
  PRINT LEN(s); " "; LEFT$(s, 8)
WEND
s = f.READLINE
PRINT "after the end: ["; s; "]"
f.CLOSE

' Mode 1 keeps what is there and writes from the start; 65535 truncates.
f.OPEN "lines.txt", 1
f.WRITESTR "FIRST"
f.CLOSE
f.OPEN "lines.txt", 0
PRINT f.READLINE; " "; f.SIZE
f.CLOSE
f.OPEN "lines.txt", 65535
f.CLOSE
f.OPEN "lines.txt", 0
PRINT "truncated: "; f.SIZE
f.CLOSE

' Records and numbers.
f.OPEN "people.dat", 65535
p.age = 36: p.name = "Ada"
f.WRITE p
p.age = 41: p.name = "Grace"
f.WRITEUDT p
n = -5
f.WRITE n
w = 65535
f.WRITENUM w, 2
f.CLOSE
f.OPEN "people.dat", 0
PRINT "size "; f.SIZE
f.SEEK 16
f.READUDT q
PRINT q.age; " "; q.name
f.POSITION = 0
f.READ q
PRINT q.age; " "; q.name
pos = 32
f.POSITION = pos
PRINT f.READNUM(4); " "; f.READNUM(2); " "; f.POSITION; " "; f.EOF
f.CLOSE

' Enciphered in place and deciphered again.
f.OPEN "people.dat", 2
f.ENCRYPT 77
f.CLOSE
g.OPEN "people.dat", 0
g.SEEK 4
s = g.READSTR(3)
IF s <> "Ada" THEN PRINT "enciphered"
g.CLOSE
f.OPEN "people.dat", 2
f.DECRYPT 77
f.CLOSE
f.OPEN "people.dat", 0
f.SEEK 4
PRINT "deciphered: "; f.READSTR(3); " "; f.SIZE
f.CLOSE

' A file that cannot be opened moves nothing and ends at once.
f.OPEN "no such dir\x.txt", 0
n = 42
f.READ n
f.WRITE n
s = f.READLINE
PRINT "failed open: "; n; " ["; s; "] "; f.EOF; " "; f.SIZE; " "; f.HANDLE
f.CLOSE

' Whole arrays, and bytes copied from another object.
DIM a(4) AS LONG, b(4) AS LONG, i AS LONG
DIM m AS MEMORY
FOR i = 0 TO 4: a(i) = i * i: NEXT i
f.OPEN "array.dat", 65535
f.SAVEARRAY a
m.WRITESTR "copied bytes"
m.POSITION = 0
f.COPYFROM m, 6
f.CLOSE
f.OPEN "array.dat", 0
f.LOADARRAY b
PRINT b(1); " "; b(4); " "; f.READSTR(10); " "; f.SIZE
f.CLOSE
