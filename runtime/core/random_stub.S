// hRND (n): n != 0 gives an integer in eax; n = 0 a real in [0, 1) on the FPU stack
// (see random.cpp). ebx, esi, edi and ebp are preserved.
        .intel_syntax noprefix
        .text
        .globl  _hRND@4
_hRND@4:
        mov     eax, [esp + 4]
        test    eax, eax
        jz      1f
        push    eax
        call    _twRandomInteger
        add     esp, 4
        ret     4
1:      call    _twRandomStep
        xor     edx, edx
        mov     ecx, 16777215
        div     ecx
        push    ecx
        push    edx
        fild    dword ptr [esp]
        fidiv   dword ptr [esp + 4]
        add     esp, 8
        ret     4
