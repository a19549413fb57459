$INCLUDE "self.inc"
