$APPTYPE CONSOLE
' Texts held while a user function runs keep their bytes: both sides of a comparison,
' string arguments before a later argument that calls (of user procedures, built-in
' and library functions), a SELECT CASE selector.
DECLARE FUNCTION FS(n AS LONG) AS STRING
DECLARE FUNCTION Wrap$(x AS STRING) AS STRING
DECLARE FUNCTION Join$(p AS STRING, q AS STRING) AS STRING
DECLARE FUNCTION Pick$(p AS STRING, n AS LONG, q AS STRING) AS STRING
DECLARE FUNCTION Tag$(n AS LONG) AS STRING
DECLARE FUNCTION lstrcmpA LIB "kernel32.dll" (a AS STRING, b AS STRING) AS LONG
FUNCTION FS(n AS LONG) AS STRING
  RESULT = "<" + STR$(n) + ">"
END FUNCTION
FUNCTION Wrap$(x AS STRING) AS STRING
RESULT = "[" + x + "]"
END FUNCTION
FUNCTION Join$(p AS STRING, q AS STRING) AS STRING
RESULT = p + q
END FUNCTION
FUNCTION Pick$(p AS STRING, n AS LONG, q AS STRING) AS STRING
RESULT = p + STR$(n) + q
END FUNCTION
FUNCTION Tag$(n AS LONG) AS STRING
SELECT CASE STR$(n)
CASE "1"
RESULT = "one"
CASE ELSE
RESULT = "other"
END SELECT
END FUNCTION
DIM s AS STRING
IF FS(1) = FS(2) THEN PRINT "eq WRONG" ELSE PRINT "ne ok"
IF FS(1) < FS(2) THEN PRINT "lt ok" ELSE PRINT "lt WRONG"
IF FS(2) = FS(2) THEN PRINT "eq ok" ELSE PRINT "eq WRONG"
IF FS(3) > UCASE$(FS(2)) THEN PRINT "gt ok" ELSE PRINT "gt WRONG"
IF "<3>" = FS(3) THEN PRINT "lit ok" ELSE PRINT "lit WRONG"
s = Join$(Wrap$("a"), Wrap$("b"))
PRINT s
PRINT Join$(UCASE$("first"), Wrap$("b"))
PRINT Pick$(Wrap$("x"), LEN(Wrap$("yy")), Wrap$("z"))
PRINT Join$(Join$(Wrap$("1"), Wrap$("2")), Join$(Wrap$("3"), Wrap$("4")))
PRINT INSTR(FS(12), FS(2)); " "; INSTR(1, FS(12), FS(12))
PRINT LEFT$(FS(1), LEN(FS(22)))
PRINT lstrcmpA(FS(1), FS(2)); " "; lstrcmpA(FS(3), FS(3))
SELECT CASE FS(5)
CASE FS(4)
PRINT "case WRONG"
CASE FS(5)
PRINT "case ok"
END SELECT
SELECT CASE "one"
CASE Tag$(1)
PRINT "nested select ok"
CASE ELSE
PRINT "nested select WRONG"
END SELECT
END
