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

// uint32_t stackcall(const void* routine, Registers* regs, const uint32_t* args,
//                    uint32_t count)   (cdecl)
// Pushes args[count - 1] ... args[0] (stdcall order: args[0] is the first argument),
// loads every register from the record, calls the routine and stores the registers
// back. Returns the number of argument bytes the routine removed from the stack.
        .globl  _stackcall
_stackcall:
        push    ebp
        mov     ebp, esp
        push    ebx
        push    esi
        push    edi
        sub     esp, 8                  // [ebp - 16] the routine, [ebp - 20] esp at the call
        mov     eax, [ebp + 8]
        mov     [ebp - 16], eax
        mov     edx, [ebp + 16]
        mov     ecx, [ebp + 20]
push_argument:
        test    ecx, ecx
        jz      arguments_pushed
        push    dword ptr [edx + ecx * 4 - 4]
        dec     ecx
        jmp     push_argument
arguments_pushed:
        mov     [ebp - 20], esp
        mov     eax, [ebp + 12]
        mov     ebx, [eax + 4]
        mov     ecx, [eax + 8]
        mov     edx, [eax + 12]
        mov     esi, [eax + 16]
        mov     edi, [eax + 20]
        mov     eax, [eax + 0]
        call    [ebp - 16]
        push    eax
        mov     eax, [ebp + 12]
        mov     [eax + 4], ebx
        mov     [eax + 8], ecx
        mov     [eax + 12], edx
        mov     [eax + 16], esi
        mov     [eax + 20], edi
        pop     ebx
        mov     [eax + 0], ebx
        mov     eax, esp
        sub     eax, [ebp - 20]
        lea     esp, [ebp - 12]
        pop     edi
        pop     esi
        pop     ebx
        pop     ebp
        ret
