// List routines that return the list or a built text in esi/ecx (see lists.cpp).
#include "entry_stubs.inc"

        TEXT_ROUTINE _slDELITEM@12, _twListDelete, 12
        TEXT_ROUTINE _slINSERTITEM@20, _twListInsert, 20
        TEXT_ROUTINE _slBUILD@24, _twListBuild, 24

// slWRITELINE (r) with the text in esi/ecx.
        .text
        .globl  _slWRITELINE@4
_slWRITELINE@4:
        push    dword ptr [esp + 4]
        push    ecx
        push    esi
        call    _twListWriteLine
        add     esp, 12
        mov     esi, eax
        mov     ecx, edx
        ret     4
