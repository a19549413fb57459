$INCLUDE "sub.inc"
