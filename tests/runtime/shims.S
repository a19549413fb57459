// void regcall(const void* routine, Registers* regs)   (cdecl)
        .intel_syntax noprefix
        .text
        .globl  _regcall
_regcall:
        push    ebp
        mov     ebp, esp
        push    ebx
        push    esi
        push    edi
        mov     eax, [ebp + 12]
        push    eax                     // the record, found again after the call
        push    dword ptr [ebp + 8]     // the routine
        mov     ebx, [eax + 4]
        mov     ecx, [eax + 8]
        mov     edx, [eax + 12]
        mov     esi, [eax + 16]
        mov     edi, [eax + 20]
        mov     eax, [eax + 0]
        call    [esp]
        add     esp, 4
        xchg    eax, [esp]              // eax saved, record address in eax
        mov     [eax + 4], ebx
        mov     [eax + 8], ecx
        mov     [eax + 12], edx
        mov     [eax + 16], esi
        mov     [eax + 20], edi
        pop     ebx
        mov     [eax + 0], ebx
        pop     edi
        pop     esi
        pop     ebx
        pop     ebp
        ret
