// Buffer routines that return the buffer's text in esi/ecx.
#include "entry_stubs.inc"

        TEXT_ROUTINE _bufwrite@12, _twBufWrite, 12
        TEXT_ROUTINE _bufassign@12, _twBufAssign, 12
        TEXT_ROUTINE _bufstrlen@4, _twBufStrLen, 4
