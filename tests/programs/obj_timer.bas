' TIMER objects: a periodic timer whose handler stops it after three ticks, a one-shot
' timer that fires once, and a periodic one whose handler ends the program.
$APPTYPE CONSOLE
DECLARE SUB Tick
DECLARE SUB Shot
DECLARE SUB Finish
DIM t AS TIMER, once AS TIMER, last AS TIMER
DIM ticks AS LONG, shots AS LONG, final AS LONG, waited AS LONG

SUB Tick
  ticks = ticks + 1
  IF ticks = 3 THEN t.ENABLED = 0
END SUB

SUB Shot
  shots = shots + 1
END SUB

SUB Finish
  final = final + 1
  PRINT "final tick "; final
  IF final = 2 THEN APPLICATION.ERRORLEVEL = 5
END SUB

t.INTERVAL = 20
t.REPEATED = 1
t.RESOLUTION = 5
t.RESOLUTION = 0
t.USER = 77
t.ONTIMER = Tick
PRINT t.INTERVAL; " "; t.REPEATED; " "; t.RESOLUTION; " "; t.USER
t.ENABLED = 1
PRINT "enabled "; t.ENABLED; " running "; t.TAG <> 0
DO
  SLEEP 0.01
  waited = waited + 1
LOOP UNTIL ticks >= 3 OR waited > 500
SLEEP 0.15
PRINT "ticks "; ticks
t.ENABLED = 0
t.ENABLED = 0

' TAG shares the identifier's field: changing it does not lose the running timer. A
' second timer with the same handler shares its stub.
once.INTERVAL = 10
once.ONTIMER = Shot
last.ONTIMER = Shot
once.ENABLED = 1
once.TAG = 12345
waited = 0
DO
  SLEEP 0.01
  waited = waited + 1
LOOP UNTIL shots >= 1 OR waited > 500
SLEEP 0.1
PRINT "shots "; shots; " tag "; once.TAG
once.ENABLED = 0

' Without a handler nothing starts.
DIM idle AS TIMER
idle.INTERVAL = 5
idle.ENABLED = 1
PRINT "idle "; idle.TAG

last.INTERVAL = 15
last.REPEATED = 1
last.ONTIMER = Finish
last.ENABLED = 1
DO
  SLEEP 0.01
LOOP
