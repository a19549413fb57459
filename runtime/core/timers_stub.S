// twTimerEntry (stub, id, message, user, first, second): cdecl; calls the program's
// ONTIMER stub with the timer callback's five arguments pushed as the system pushed
// them; the stub drops them and jumps to the handler, whose ret comes back here.
// Generated code keeps no register, so ebx, esi, edi and ebp are saved here and esp is
// restored from a slot of this module: the system calls timer callbacks one at a time
// on its timer thread, and a handler that takes parameters removes more than the stub
// leaves.
        .intel_syntax noprefix
        .text
        .globl  _twTimerEntry
_twTimerEntry:
        push    ebp
        push    ebx
        push    esi
        push    edi
        mov     [savedStack], esp
        finit
        .rept   5
        push    dword ptr [esp + 40]    // second, first, user, message, id
        .endr
        call    dword ptr [esp + 40]    // the stub
        mov     esp, [savedStack]
        pop     edi
        pop     esi
        pop     ebx
        pop     ebp
        ret

        .bss
        .p2align 2
savedStack:
        .long   0
