// Buffer routines that return the buffer's text in esi/ecx.
#include "entry_stubs.inc"

        TEXT_ROUTINE _bufwrite@12, _twBufWrite, 12
        TEXT_ROUTINE _bufassign@12, _twBufAssign, 12
        TEXT_ROUTINE _bufstrlen@4, _twBufStrLen, 4

// bufinit keeps every register but eax and the flags: generated code loads the first
// operand of a concatenation into esi/ecx, starts the concatenation buffer with
// bufinit, and then appends that operand.
        .text
        .globl  _bufinit@8
_bufinit@8:
        push    ecx
        push    edx
        push    dword ptr [esp + 16]
        push    dword ptr [esp + 16]
        call    _twBufInit
        add     esp, 8
        pop     edx
        pop     ecx
        ret     8
