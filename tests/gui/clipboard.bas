' The clipboard under a display: text put and read back in the plain-text format and in
' a registered one, the format count, and CLEAR. The program counts the checks that
' fail, writes what it read to clipboard.txt and ends with the count as its exit code.
$APPTYPE CONSOLE
DECLARE SUB Check(ok AS LONG, what AS STRING)
DIM f AS FILE, t AS STRING, failed AS LONG, good AS LONG

SUB Check(ok AS LONG, what AS STRING)
  f.WRITELINE what
  IF ok = 0 THEN failed = failed + 1: f.WRITELINE "  failed"
END SUB

f.OPEN "clipboard.txt", 65535
CLIPBOARD.TEXT = "Tarnwick clipboard text"
t = CLIPBOARD.TEXT
good = 0: IF t = "Tarnwick clipboard text" THEN good = 1
Check good, "text: " + t
Check CLIPBOARD.HASFORMAT(1) <> 0, "has plain text"
Check CLIPBOARD.FORMATCOUNT > 0, "formats present"
CLIPBOARD.SETASTEXT "second"
t = CLIPBOARD.GETASTEXT(1)
good = 0: IF t = "second" THEN good = 1
Check good, "as text: " + t
CLIPBOARD.FORMAT = "Tarnwick private text"
Check CLIPBOARD.FORMAT >= &HC000, "registered format"
CLIPBOARD.TEXT = "private"
t = CLIPBOARD.TEXT
good = 0: IF t = "private" THEN good = 1
Check good, "private: " + t
t = CLIPBOARD.GETASTEXT(1)
good = 0: IF t = "" THEN good = 1
Check good, "plain text replaced: [" + t + "]"
CLIPBOARD.CLEAR
t = CLIPBOARD.TEXT
good = 0: IF t = "" THEN good = 1
Check good, "cleared: [" + t + "]"
Check CLIPBOARD.HASFORMAT(1) = 0, "no plain text after CLEAR"
f.CLOSE
APPLICATION.ERRORLEVEL = failed
