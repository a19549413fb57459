$INCLUDE "vovozo.inc"
$ENDIF
