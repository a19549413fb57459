' A TYPE definition that the source never ends: the compile stops at the last line.
$APPTYPE CONSOLE
TYPE Point
  x AS LONG
  y AS LONG
