' kvstore.bas: a tiny key-value store kept in an SQLite database file. Put replaces a
' key's value, Get reads it (an empty text when the key is missing), and the store is
' listed in key order. The compiler places sqlite.dll beside kvstore.exe.
$APPTYPE CONSOLE
DECLARE SUB Execute(sql AS STRING)
DECLARE FUNCTION Quoted(text AS STRING) AS STRING
DECLARE SUB Put(k AS STRING, v AS STRING)
DECLARE FUNCTION Get(k AS STRING) AS STRING
DIM db AS SQLITE, r AS LONG

' Runs one statement that gives no rows; reports a failure.
SUB Execute(sql AS STRING)
  IF db.COMMAND(sql) <> 0 THEN
    PRINT "error: "; db.ERROR
  ELSEIF db.ROW <> 101 THEN
    PRINT "error: "; db.ERROR
  END IF
  db.FINALIZE
END SUB

' A text as an SQL literal: in quotes, its own quotes doubled.
FUNCTION Quoted(text AS STRING) AS STRING
  RESULT = "'" + REPLACESUBSTR$(text, "'", "''") + "'"
END FUNCTION

SUB Put(k AS STRING, v AS STRING)
  DIM key AS STRING, value AS STRING
  key = Quoted(k)
  value = Quoted(v)
  Execute "INSERT OR REPLACE INTO store VALUES (" + key + ", " + value + ")"
END SUB

FUNCTION Get(k AS STRING) AS STRING
  DIM key AS STRING
  key = Quoted(k)
  RESULT = ""
  IF db.QUERY("SELECT v FROM store WHERE k = " + key) = 0 THEN
    IF db.ROW = 100 THEN RESULT = db.ROWVALUE
  END IF
  db.FINALIZE
END FUNCTION

KILL "kvstore.db"
IF db.OPEN("kvstore.db") = 0 THEN
  PRINT "cannot open the store: "; db.ERROR
  END
END IF
Execute "CREATE TABLE IF NOT EXISTS store (k TEXT PRIMARY KEY, v TEXT)"
Put "colour", "blue"
Put "size", "large"
Put "owner", "O'Brien"
Put "colour", "green"
PRINT "colour = "; Get("colour")
PRINT "owner = "; Get("owner")
PRINT "missing = ["; Get("missing"); "]"

PRINT "All keys:"
r = db.QUERY("SELECT k, v FROM store ORDER BY k")
WHILE db.ROW = 100
  PRINT "  "; db.ROWVALUE
WEND
db.FINALIZE
Execute "DELETE FROM nowhere"
db.CLOSE
