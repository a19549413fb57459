// Whole-text transforms: text in esi/ecx, result in esi/ecx.
#include "entry_stubs.inc"

        TEXT_FILTER _hUCASE$@0, _twUpperCase
        TEXT_FILTER _hLCASE$@0, _twLowerCase
        TEXT_FILTER _hLTRIM$@0, _twTrimLeft
        TEXT_FILTER _hRTRIM$@0, _twTrimRight
        TEXT_FILTER _hREVERSE@0, _twReverse
