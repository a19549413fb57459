$APPTYPE CONSOLE
' A memory object filled, written by number, string and record, enciphered and
' deciphered.
TYPE Point
  x AS LONG
  y AS LONG
END TYPE
DIM m AS MEMORY
DIM p AS Point
DIM q AS Point
DIM s AS STRING
DIM n AS LONG
DIM d AS DOUBLE
m.INITIALIZE 16
PRINT m.LEN; " "; m.POSITION
m.POSITION = 0
n = 7
m.WRITE n
d = 2.5
m.WRITE d
m.WRITESTR "hello world", 5
PRINT m.LEN; " "; m.POSITION
m.POSITION = 0
PRINT m.READNUM(4); " "; m.READNUM(8); " "; m.READSTR(5)
m.ENCRYPT
m.POSITION = 4
PRINT m.READNUM(8) = 2.5
m.DECRYPT
m.POSITION = 4
PRINT m.READNUM(8)
m.ENCRYPT 1234
m.DECRYPT 1234
m.POSITION = 12
PRINT m.READSTR(5)
m.CLEAR
p.x = 1: p.y = 2
m.APPENDUDT p
p.x = 3: p.y = 4
m.APPENDUDT p
p.x = 5: p.y = 6
m.REPLACEUDT 0, p
m.POSITION = 0
m.READ q
PRINT q.x; ","; q.y
m.READUDT q
PRINT q.x; ","; q.y
PRINT m.POSITION; " "; m.LENGTH
m.TAG = 99
PRINT m.TAG
