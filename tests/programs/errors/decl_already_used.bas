' A name can be declared only once.
$APPTYPE CONSOLE
DIM total AS LONG
DIM count AS LONG, total AS DOUBLE
