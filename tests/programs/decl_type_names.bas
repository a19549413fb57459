' User types whose names start like the procedure kinds (SUB, DLL, LIB, OBJ, STD) or
' contain SUB or FUNCTION, as variables, members of other types and nested members: the
' symbol's kind decides what a name is, never the first letters of its type.
$APPTYPE CONSOLE
DECLARE SUB Report(x AS LONG)
TYPE SUBPART
  count AS LONG
END TYPE
TYPE FUNCTIONINFO
  code AS LONG
  name AS STRING * 8
END TYPE
TYPE SUBTOTAL
  amount AS DOUBLE
  part AS SUBPART
  info AS FUNCTIONINFO
END TYPE
TYPE DLLINFO
  version AS LONG
END TYPE
TYPE LIBENTRY
  ordinal AS WORD
END TYPE
TYPE OBJSTATE
  flags AS BYTE
END TYPE
TYPE STDREC
  total AS SUBTOTAL
  id AS LONG
END TYPE
DIM t AS SUBTOTAL, d AS DLLINFO, l AS LIBENTRY, o AS OBJSTATE, r AS STDREC
t.amount = 12.5
t.part.count = 3
t.info.code = 7
t.info.name = "summary"
d.version = 11
l.ordinal = 65535
o.flags = 200
r.id = 42
r.total.part.count = t.part.count + 1
r.total.info.name = t.info.name
PRINT t.amount; " "; t.part.count; " "; t.info.code; " "; t.info.name
PRINT d.version; " "; l.ordinal; " "; o.flags
PRINT r.id; " "; r.total.part.count; " "; r.total.info.name
SUB Report(x AS LONG)
  DIM inner AS DLLINFO
  inner.version = x
  PRINT inner.version
END SUB
Report d.version + 1
