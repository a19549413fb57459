' The built-in system objects: MOUSE, SCREEN and VERSION read the system's state;
' CLIPBOARD members that need no clipboard contents.
$APPTYPE CONSOLE
DIM x AS LONG
x = MOUSE.X
x = MOUSE.Y
PRINT "screen "; SCREEN.WIDTH > 0; " "; SCREEN.HEIGHT > 0; " "; SCREEN.MOUSEBUTTONS >= 0
PRINT "version "; VERSION.MAJOR >= 5; " "; VERSION.PLATFORM; " "; VERSION.BUILD >= 0
PRINT "info "; LEN(VERSION.INFO) < 128
PRINT "format "; CLIPBOARD.FORMAT
CLIPBOARD.FORMAT = "Tarnwick test format"
PRINT "registered "; CLIPBOARD.FORMAT >= &HC000
PRINT "screen function "; SCREEN(1, 1) >= 0
