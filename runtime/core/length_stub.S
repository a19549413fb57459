// hLEN: in esi the address of a zero-terminated text; out eax its length in bytes.
// Every other register is preserved.
        .intel_syntax noprefix
        .text
        .globl  _hLEN@0
_hLEN@0:
        push    ecx
        push    edx
        push    esi
        call    _twTextLength
        add     esp, 4
        pop     edx
        pop     ecx
        ret
