' SUB and FUNCTION of every return type: each result comes back where its type belongs
' (text in esi/ecx, floating and 64-bit values on the FPU, other numbers in eax) and in
' the range of its type.
$APPTYPE CONSOLE
DECLARE SUB Show(caption AS STRING, text AS STRING)
DECLARE FUNCTION Greeting(who AS STRING) AS STRING
DECLARE FUNCTION Half(d AS DOUBLE) AS DOUBLE
DECLARE FUNCTION Quarter(f AS SINGLE) AS SINGLE
DECLARE FUNCTION Tenth(r AS REAL10) AS REAL10
DECLARE FUNCTION Square(n AS LONG) AS LONG
DECLARE FUNCTION LowByte(n AS LONG) AS BYTE
DECLARE FUNCTION Word16(n AS LONG) AS WORD
DECLARE FUNCTION Negative(n AS LONG) AS SHORT
DECLARE FUNCTION Big(n AS LONG) AS DWORD
DECLARE FUNCTION Huge(n AS LONG) AS INT64
DIM q AS INT64

SUB Show(caption AS STRING, text AS STRING)
  PRINT caption; ": "; text
END SUB

FUNCTION Greeting(who AS STRING) AS STRING
  RESULT = "hello " + who
END FUNCTION

FUNCTION Half(d AS DOUBLE) AS DOUBLE
  RESULT = d / 2
END FUNCTION

FUNCTION Quarter(f AS SINGLE) AS SINGLE
  RESULT = f / 4
END FUNCTION

FUNCTION Tenth(r AS REAL10) AS REAL10
  RESULT = r / 10
END FUNCTION

FUNCTION Square(n AS LONG) AS LONG
  RESULT = n * n
END FUNCTION

FUNCTION LowByte(n AS LONG) AS BYTE
  RESULT = n
END FUNCTION

FUNCTION Word16(n AS LONG) AS WORD
  RESULT = n
END FUNCTION

FUNCTION Negative(n AS LONG) AS SHORT
  RESULT = 0 - n
END FUNCTION

FUNCTION Big(n AS LONG) AS DWORD
  RESULT = 4000000000 + n
END FUNCTION

FUNCTION Huge(n AS LONG) AS INT64
  RESULT = 10000000000 + n
END FUNCTION

Show "string", Greeting("world")
PRINT "double: "; Half(5)
PRINT "single: "; Quarter(3)
PRINT "real10: "; Tenth(25)
PRINT "long: "; Square(-12)
PRINT "byte: "; LowByte(300)
PRINT "word: "; Word16(-1)
PRINT "short: "; Negative(42)
PRINT "dword: "; Big(1)
q = Huge(2)
PRINT "int64: "; q
PRINT "sum: "; Square(3) + Half(3)
CALL Show("call", Greeting("again"))
