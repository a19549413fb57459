// Entry points of the clipboard routines (see clipboard.cpp).
        .intel_syntax noprefix
        .include "entry_stubs.inc"

        TEXT_ROUTINE _cbGETTEXT@4, _twClipboardText, 4

        .text
// cbPUTTEXT: the text in esi/ecx; eax = 1 when it was placed.
        .globl  _cbPUTTEXT@0
_cbPUTTEXT@0:
        push    ecx
        push    esi
        call    _twClipboardPut
        add     esp, 8
        ret

        .globl  _cbCLEAR@0
_cbCLEAR@0:
        jmp     _twClipboardClear

// cbHASFORMAT: the format in eax.
        .globl  _cbHASFORMAT@0
_cbHASFORMAT@0:
        push    eax
        call    _twClipboardHas
        add     esp, 4
        ret
