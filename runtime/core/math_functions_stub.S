// Entry stubs of the FPU functions: the argument is taken from the FPU stack (popped)
// and the result left there. hXEXPY takes the base in st(1) and the exponent in st(0),
// both popped. eax, ecx and edx are preserved, like every other general register.
        .intel_syntax noprefix
        .text

.macro FPU_FUNCTION name, body, operands
        .globl  \name
\name:
        push    eax
        push    ecx
        push    edx
        sub     esp, 12 * \operands
        .set    slot, 0
        .rept   \operands
        fstp    tbyte ptr [esp + slot]
        .set    slot, slot + 12
        .endr
        call    \body
        add     esp, 12 * \operands
        pop     edx
        pop     ecx
        pop     eax
        ret
.endm

        FPU_FUNCTION _hLN@0, _twLn, 1
        FPU_FUNCTION _hLOG@0, _twLog, 1
        FPU_FUNCTION _hEXP@0, _twExp, 1
        FPU_FUNCTION _hXEXPY@0, _twPower, 2
        FPU_FUNCTION _hACOS@0, _twArcCos, 1
        FPU_FUNCTION _hASIN@0, _twArcSin, 1
        FPU_FUNCTION _hHCOS@0, _twHyperbolicCos, 1
        FPU_FUNCTION _hHSIN@0, _twHyperbolicSin, 1
        FPU_FUNCTION _hHTAN@0, _twHyperbolicTan, 1
