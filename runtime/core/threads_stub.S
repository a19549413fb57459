// twThreadEntry (procedure, argument): cdecl; calls the generated procedure at
// `procedure` with `argument` pushed as its one stack argument and returns its eax.
// Generated code keeps no register, ebp included, so ebx, esi, edi and ebp are saved
// here, and the way back is found without any register: a cookie holding its own
// address lies under the argument. After the call esp points at the cookie when the
// procedure removed its argument (ret 4) and at the argument when it left it (ret).
// The FPU starts as the main thread's does (finit: 64-bit precision, round to nearest).
        .intel_syntax noprefix
        .text
        .globl  _twThreadEntry
_twThreadEntry:
        push    ebp
        push    ebx
        push    esi
        push    edi
        finit
        sub     esp, 4
        mov     [esp], esp              // the cookie
        push    dword ptr [esp + 28]    // the argument
        call    dword ptr [esp + 28]    // the procedure
        cmp     [esp], esp
        je      1f
        add     esp, 4                  // the argument the procedure left
1:      add     esp, 4                  // the cookie
        pop     edi
        pop     esi
        pop     ebx
        pop     ebp
        ret
