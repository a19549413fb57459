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

// void fpucall(const void* routine, FpuCall* call)   (cdecl; see regcall.h)
        .globl  _fpucall
_fpucall:
        push    ebp
        mov     ebp, esp
        push    ebx
        push    esi
        push    edi
        finit
        mov     eax, [ebp + 12]
        mov     ecx, [eax + 24]         // pushCount
        lea     edx, [eax + 56]
1:      test    ecx, ecx
        jz      2f
        fld     tbyte ptr [edx]
        add     edx, 12
        dec     ecx
        jmp     1b
2:      mov     ecx, [eax + 36]         // argCount
3:      test    ecx, ecx
        jz      4f
        push    dword ptr [eax + 36 + ecx * 4]
        dec     ecx
        jmp     3b
4:      mov     ebx, [eax + 4]
        mov     ecx, [eax + 8]
        mov     edx, [eax + 12]
        mov     esi, [eax + 16]
        mov     edi, [eax + 20]
        mov     eax, [eax + 0]
        call    dword ptr [ebp + 8]
        push    eax
        mov     eax, [ebp + 12]
        mov     [eax + 4], ebx
        mov     [eax + 8], ecx
        mov     [eax + 12], edx
        mov     [eax + 16], esi
        mov     [eax + 20], edi
        pop     dword ptr [eax + 0]
        mov     ecx, [eax + 28]         // popCount
        lea     edx, [eax + 56]
5:      test    ecx, ecx
        jz      6f
        fstp    tbyte ptr [edx]
        add     edx, 12
        dec     ecx
        jmp     5b
6:      sub     esp, 28
        fnstenv [esp]
        movzx   edx, word ptr [esp + 8] // tag word: 3 = empty, two bits per register
        add     esp, 28
        xor     ecx, ecx
        mov     ebx, 8
7:      mov     esi, edx
        and     esi, 3
        cmp     esi, 3
        je      8f
        inc     ecx
8:      shr     edx, 2
        dec     ebx
        jnz     7b
        mov     [eax + 32], ecx
        finit
        lea     esp, [ebp - 12]
        pop     edi
        pop     esi
        pop     ebx
        pop     ebp
        ret
