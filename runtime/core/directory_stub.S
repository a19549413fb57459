// hDIR$: esi = pattern or 0, eax = attribute mask; the next name in esi, ecx.
        .intel_syntax noprefix
        .text
        .globl  _hDIR$@0
_hDIR$@0:
        push    eax
        push    esi
        call    _twDirectoryEntry
        add     esp, 8
        mov     esi, eax
        mov     ecx, edx
        ret
