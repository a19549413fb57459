// hHEX$ and hBIN$: eax = value; the text in esi, ecx. hHEX2DW: esi = text; eax = value.
        .intel_syntax noprefix
        .text

.macro VALUE_TO_TEXT name, body
        .globl  \name
\name:
        push    edx
        push    eax
        call    \body
        add     esp, 4
        mov     esi, eax
        mov     ecx, edx
        pop     edx
        ret
.endm

        VALUE_TO_TEXT _hHEX$@0, _twHexText
        VALUE_TO_TEXT _hBIN$@0, _twBinaryText

        .globl  _hHEX2DW@0
_hHEX2DW@0:
        push    ecx
        push    edx
        push    esi
        call    _twHexValue
        add     esp, 4
        pop     edx
        pop     ecx
        ret
