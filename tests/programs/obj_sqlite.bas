' SQLITE objects: a database file created, filled and queried row by row with its
' column names and count; an error text from bad SQL; handles closed twice; and the
' file reopened by a second run of the program (started by the first one), which ends
' with the number of rows it found as its exit code.
$APPTYPE CONSOLE
DIM db AS SQLITE, r AS LONG, k AS LONG

IF COMMAND$(1) = "again" THEN
  r = db.OPEN("fruit.db")
  r = db.QUERY("SELECT count(*) FROM fruit")
  r = db.ROW
  k = VAL(db.ROWVALUE)
  db.FINALIZE
  db.CLOSE
  APPLICATION.ERRORLEVEL = k
END IF

KILL "fruit.db"
PRINT "open: "; db.OPEN("fruit.db") <> 0; " ["; db.ERROR; "]"
r = db.COMMAND("CREATE TABLE fruit (name TEXT, count INTEGER, note TEXT)")
PRINT "create: "; r; " "; db.ROW; " "; db.FINALIZE
FOR k = 1 TO 3
  r = db.COMMAND("INSERT INTO fruit VALUES ('fruit " + STR$(k) + "', " + STR$(k * 10) + ", NULL)")
  r = db.ROW
NEXT
db.COMMAND "INSERT INTO fruit VALUES ('it''s', 99, 'x y')"
db.ROW
db.FINALIZE

r = db.QUERY("SELECT name, count, note FROM fruit WHERE count > 15 ORDER BY count")
PRINT "query: "; r; " columns before a row: "; db.COLUMNCOUNT
WHILE db.ROW = 100
  PRINT db.COLUMNCOUNT; " "; db.COLUMNNAMES; ": "; db.ROWVALUE
WEND
PRINT "done: "; db.ROW; " ["; db.ROWVALUE; "]"
PRINT "finalize: "; db.FINALIZE; " again: "; db.FINALIZE

r = db.QUERY("SELEC name FROM fruit")
PRINT "bad sql: "; r; " "; db.ERROR
db.FREEMEMORY
PRINT "freed: ["; db.ERROR; "]"
db.FREEMEMORY
r = db.QUERY("SELECT * FROM nowhere")
PRINT "no table: "; r; " "; db.ERROR; " row: "; db.ROW
db.CLOSE
db.CLOSE
PRINT "closed: "; db.QUERY("SELECT 1")

SHELL APP.EXENAME + " again"
r = RETFUNC
PRINT "second run found "; r; " rows"
