// Entry stubs of the console input routines that return a text in esi, ecx.
#include "entry_stubs.inc"

        TEXT_ROUTINE _hGET$@4, _twGetKey, 4
        TEXT_ROUTINE _hINPUT$@4, _twInputText, 4

        .globl  _hINKEY$@0
_hINKEY$@0:
        call    _twInkey
        mov     esi, eax
        mov     ecx, edx
        ret
