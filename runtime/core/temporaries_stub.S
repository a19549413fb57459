// sbufaddr: advances bufaddr to the next temporary of the ring. Every register and the
// flags are preserved, so generated code may call it anywhere.
        .intel_syntax noprefix
        .text
        .globl  _sbufaddr@0
_sbufaddr@0:
        pushfd
        push    eax
        push    ecx
        push    edx
        call    _twNextTemporary
        pop     edx
        pop     ecx
        pop     eax
        popfd
        ret
