// ___chkstk_ms: the stack probe the C++ compiler calls before allocating a frame of
// eax bytes (4 KiB or more). It touches every page of the new frame from the top down
// so the guard page moves along; esp and every register are left unchanged.
        .intel_syntax noprefix
        .text
        .globl  ___chkstk_ms
___chkstk_ms:
        push    ecx
        push    eax
        lea     ecx, [esp + 12]         // the caller's esp
probe_page:
        cmp     eax, 0x1000
        jb      probe_last
        sub     ecx, 0x1000
        or      dword ptr [ecx], 0
        sub     eax, 0x1000
        jmp     probe_page
probe_last:
        sub     ecx, eax
        or      dword ptr [ecx], 0
        pop     eax
        pop     ecx
        ret
