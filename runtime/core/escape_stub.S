// hESCAPE: esi, ecx = text; the text with its escape sequences replaced: esi, ecx.
#include "entry_stubs.inc"

        TEXT_FILTER _hESCAPE@0, _twEscape
