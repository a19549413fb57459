$APPTYPE CONSOLE
' Decimal literals of up to 32 bits where an integer is wanted are their bit pattern;
' a real where a real is wanted, and beyond 32 bits. Followed by an operator, such a
'' literal is its value even where an integer is wanted. A function's result and a
' parameter are stored like a variable of their type.
DECLARE FUNCTION WordResult() AS WORD
DECLARE FUNCTION LongResult() AS LONG
DECLARE SUB TwoParameters(pl AS LONG, pb AS BYTE)
DIM d AS DWORD
DIM l AS LONG
DIM b AS BYTE
DIM e AS DWORD
DIM x AS DOUBLE
PRINT IAND(4294967295, 255)
l = 4294967295
PRINT l
FOR d = 4294967290 TO 4294967292
PRINT d; " ";
NEXT
PRINT
e = 4294967292
FOR d = 4294967290 TO e
PRINT d; " ";
NEXT
PRINT
l = 3000000000
PRINT l
PRINT IOR(0, 4294967295)
l = -4294967295
PRINT l
l = 2147483648
PRINT l
x = 4294967295
PRINT x
x = 10000000000
PRINT x
PRINT 4294967295
l = &HFFFFFFFF
PRINT l
d = 4294967295
PRINT d
b = 2544268454 \ 10
PRINT b
l = (3000000000) - 2000000000
PRINT l
l = -3000000000 \ 2
PRINT l
PRINT IAND(4000000000 \ 3, 65535)
PRINT WordResult(); " "; LongResult()
TwoParameters 3448250402, 3448250402
TwoParameters 3000000000, WordResult()
END
FUNCTION WordResult() AS WORD
  RESULT = 3448250402
END FUNCTION
FUNCTION LongResult() AS LONG
  RESULT = 3448250402
END FUNCTION
SUB TwoParameters(pl AS LONG, pb AS BYTE)
  PRINT pl; " "; pb
END SUB
