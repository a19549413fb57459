' Arrays have at most five dimensions.
$APPTYPE CONSOLE
DIM grid(2, 2, 2, 2, 2, 2) AS BYTE
