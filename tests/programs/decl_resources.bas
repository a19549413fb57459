' Resources of every kind of script line: the icon first, only the first icon, a
' bitmap and a file of data.
$APPTYPE CONSOLE
$RESOURCE Notes AS "notes.txt"
$OPTION ICON "app.ico"
$RESOURCE Logo AS "logo.bmp"
$OPTION ICON "logo.bmp"
DIM count AS LONG
