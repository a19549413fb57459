' Console statements run with the output redirected: the screen, colours, title and
' mode calls change nothing in the text; SLEEP waits; PAUSE does not wait for a key that
' redirected input cannot give; RANDOMIZE makes the random numbers repeatable. Without a
' display the message box of SHOWMESSAGE returns at once.
$APPTYPE CONSOLE
DIM first AS LONG, again AS LONG, t AS DOUBLE
CLS
LOCATE
LOCATE 3, 4
COLOR 14, 1
COLOR
SETCONSOLETITLE "Tarnwick test"
SETCONSOLEMODE 7
BEEP
SOUND 440, 20
PRINT "screen statements done"
t = TIMER
SLEEP 0.2
PRINT "slept: "; TIMER - t >= 0.15
PAUSE
PRINT "PAUSE returned"
RANDOMIZE 1234
first = RND(1000000)
RANDOMIZE 1234
again = RND(1000000)
PRINT "RANDOMIZE repeats: "; first = again
SHOWCONSOLE
PRINT "still writing after SHOWCONSOLE"
SHOWMESSAGE "A message for the user"
PRINT "after SHOWMESSAGE"
FREECONSOLE
PRINT "standard output still open after FREECONSOLE"
