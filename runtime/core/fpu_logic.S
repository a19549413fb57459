// Integer logic, comparison and truncation on FPU values, for the operators of
// generated code. Every general register except the documented result is preserved.
//
// hAND, hOR, hXOR: st(1) op st(0), both popped. Each operand is rounded to an integer
// by the FPU's mode and its low 32 bits are used, so DWORD operands from 2^31 to
// 2^32 - 1 keep their bits (a plain 32-bit store would turn them into 80000000h).
// The 32-bit result is returned in eax and, as a signed integer, on the FPU stack.
// hNOT: st(0) replaced by 1 when it rounds to 0, else by 0 (a NaN gives 0); also eax.
// hSGN: eax = sign of st(0) - st(1): 1, 0 or -1 (0 when unordered); both popped.
// hINT: st(0) truncated toward zero; the control word is restored afterwards.
        .intel_syntax noprefix
        .text

.macro BITWISE name, operation
        .globl  \name
\name:
        sub     esp, 16
        fistp   qword ptr [esp]         // right operand
        fistp   qword ptr [esp + 8]     // left operand
        mov     eax, [esp + 8]
        \operation eax, [esp]
        mov     [esp], eax
        fild    dword ptr [esp]
        add     esp, 16
        ret
.endm

        BITWISE _hAND@0, and
        BITWISE _hOR@0, or
        BITWISE _hXOR@0, xor

        .globl  _hNOT@0
_hNOT@0:
        frndint
        ftst
        fnstsw  ax
        fstp    st(0)
        sahf                            // C3 -> ZF, C2 -> PF
        mov     eax, 0
        jp      1f
        jne     1f
        inc     eax
1:      push    eax
        fild    dword ptr [esp]
        pop     eax
        ret

        .globl  _hSGN@0
_hSGN@0:
        fucomip st, st(1)
        fstp    st(0)
        mov     eax, 0
        jp      1f
        je      1f
        mov     eax, 1
        ja      1f
        mov     eax, -1
1:      ret

        .globl  _hINT@0
_hINT@0:
        push    eax
        push    eax
        fnstcw  [esp]
        mov     ax, [esp]
        or      ax, 0x0C00              // rounding control: toward zero
        mov     [esp + 2], ax
        fldcw   [esp + 2]
        frndint
        fldcw   [esp]
        pop     eax
        pop     eax
        ret
