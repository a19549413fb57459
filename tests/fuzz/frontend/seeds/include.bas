$INCLUDE "self"
$UNDEF A , B
$OPTION DIM integer
$RESOURCE x AS "y"
x.y.z = -5 + (3.14) / .5
