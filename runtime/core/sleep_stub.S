// hSLEEP: the seconds on the FPU stack (popped) times 1000, rounded by the FPU's
// current mode, are the milliseconds of an alertable sleep. A negative or unrepresentable
// count sleeps 0 ms instead of (nearly) forever.
        .intel_syntax noprefix
        .text
        .globl  _hSLEEP@0
_hSLEEP@0:
        push    1000
        fimul   dword ptr [esp]
        fistp   dword ptr [esp]
        pop     eax
        test    eax, eax
        jns     1f
        xor     eax, eax
1:      push    1
        push    eax
        call    dword ptr [__imp__SleepEx@8]
        ret
