// hREADSTR returns buf2's text in esi/ecx; hREADNUM takes its operands in registers
// (see file_reading.cpp). ebx is kept by both.
#include "entry_stubs.inc"

        TEXT_ROUTINE _hREADSTR@8, _twReadString, 8

        .text
        .globl  _hREADNUM@0
_hREADNUM@0:
        push    ebx
        push    eax
        test    edx, edx
        jz      1f
        call    _twReadNumberReal
        add     esp, 8
        ret
1:      call    _twReadNumberInteger
        add     esp, 8
        ret
