$APPTYPE CONSOLE
' Statements that start with "." belong to the WITH object
TYPE Point
  x AS LONG
  y AS LONG
END TYPE
DIM p AS Point, q AS Point
WITH p
  .x = 3
  .y = 4
  WITH q
    .x = 30
  END WITH
END WITH
PRINT p.x; ","; p.y; " "; q.x
