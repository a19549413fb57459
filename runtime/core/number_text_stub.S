// Entry stubs of the number-to-text routines.
#include "entry_stubs.inc"

        TEXT_ROUTINE _mINT2STR@8, _twFormatSigned, 8
        TEXT_ROUTINE _mDW2STR@8, _twFormatUnsigned, 8

// mFPU2STR (buffer): the value on the FPU stack is popped and written as text into
// buffer; eax = 0 (fixed form) or 16 (exponent form), esi = buffer, ecx = length.
        .globl  _mFPU2STR@4
_mFPU2STR@4:
        sub     esp, 20                 // [esp] the value, [esp+12] the Text result
        fstp    tbyte ptr [esp]
        lea     eax, [esp + 12]
        push    eax
        push    dword ptr [esp + 28]    // buffer
        lea     eax, [esp + 8]
        push    eax
        call    _twFormatReal
        add     esp, 12
        mov     esi, [esp + 12]
        mov     ecx, [esp + 16]
        add     esp, 20
        ret     4

// hSTR$: ecx = kind (0 unsigned eax, 1 signed eax, 2 the value on the FPU stack, which
// is popped); the text in a new temporary: esi, ecx.
        .globl  _hSTR$@0
_hSTR$@0:
        sub     esp, 12
        cmp     ecx, 2
        jne     1f
        fstp    tbyte ptr [esp]
1:      push    esp
        push    eax
        push    ecx
        call    _twNumberText
        add     esp, 24
        mov     esi, eax
        mov     ecx, edx
        ret
