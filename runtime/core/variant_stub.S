// hVAR2: ebx = VARIANT*; its value on the FPU stack. hVAR1: ebx = VARIANT*; its text in
// esi, ecx. ebx, edi and ebp are preserved; hVAR2 keeps eax, ecx and edx as well.
        .intel_syntax noprefix
        .text
        .globl  _hVAR2@0
_hVAR2@0:
        push    eax
        push    ecx
        push    edx
        push    ebx
        call    _twVariantNumber
        add     esp, 4
        pop     edx
        pop     ecx
        pop     eax
        ret

        .globl  _hVAR1@0
_hVAR1@0:
        push    ebx
        call    _twVariantText
        add     esp, 4
        mov     esi, eax
        mov     ecx, edx
        ret
