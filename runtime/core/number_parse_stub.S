// mSTR2FPU (text): ecx = length; the value on the FPU stack, eax = 1 on success, 0 (and
// the value 0) on failure.
        .intel_syntax noprefix
        .text
        .globl  _mSTR2FPU@4
_mSTR2FPU@4:
        push    edx
        push    eax                     // the success flag
        push    esp
        push    ecx
        push    dword ptr [esp + 20]    // text
        call    _twParseReal
        add     esp, 12
        pop     eax
        pop     edx
        ret     4
