$INCLUDE "abc
