$APPTYPE CONSOLE
' A function's integer result is in eax; a DWORD result with bit 31 set must reach a
' LONG or BYTE variable as its bit pattern, whatever the types of the parameters.
DECLARE FUNCTION WithInt64(a AS INT64) AS DWORD
DECLARE FUNCTION WithReal(r AS REAL10) AS DWORD
DECLARE FUNCTION WithShort(s AS SHORT) AS DWORD
DIM l AS LONG
DIM b AS BYTE
l = WithInt64(7)
PRINT l
l = WithReal(7)
PRINT l
l = WithShort(7)
PRINT l
b = WithInt64(7)
PRINT b
END
FUNCTION WithInt64(a AS INT64) AS DWORD
  RESULT = -14
END FUNCTION
FUNCTION WithReal(r AS REAL10) AS DWORD
  RESULT = -14
END FUNCTION
FUNCTION WithShort(s AS SHORT) AS DWORD
  RESULT = -14
END FUNCTION
