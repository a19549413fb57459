// hLPRINT: esi, ecx = text; eax = bytes written to the printer port.
        .intel_syntax noprefix
        .text
        .globl  _hLPRINT@0
_hLPRINT@0:
        push    ecx
        push    esi
        call    _twPrint
        add     esp, 8
        ret
