// memcpy, memmove and memset (cdecl), which the C++ compiler may call even in
// freestanding code: the library carries its own so programs need no C runtime.
        .intel_syntax noprefix
        .text

// void* memcpy(void* destination, const void* source, size_t count)
        .globl  _memcpy
_memcpy:
        push    edi
        push    esi
        mov     edi, [esp + 12]
        mov     esi, [esp + 16]
        mov     ecx, [esp + 20]
copy_forward:
        mov     eax, edi
        mov     edx, ecx
        shr     ecx, 2
        rep movsd
        mov     ecx, edx
        and     ecx, 3
        rep movsb
        pop     esi
        pop     edi
        ret

// void* memmove(void* destination, const void* source, size_t count): copies backwards
// when the destination starts inside the source.
        .globl  _memmove
_memmove:
        push    edi
        push    esi
        mov     edi, [esp + 12]
        mov     esi, [esp + 16]
        mov     ecx, [esp + 20]
        mov     eax, edi
        sub     eax, esi
        cmp     eax, ecx
        jae     copy_forward            // destination before the source or past its end
        mov     eax, edi
        lea     esi, [esi + ecx - 1]
        lea     edi, [edi + ecx - 1]
        std
        rep movsb
        cld
        pop     esi
        pop     edi
        ret

// void* memset(void* destination, int value, size_t count)
        .globl  _memset
_memset:
        push    edi
        mov     edi, [esp + 8]
        movzx   eax, byte ptr [esp + 12]
        mov     ecx, [esp + 16]
        imul    eax, eax, 0x01010101
        mov     edx, ecx
        shr     ecx, 2
        rep stosd
        mov     ecx, edx
        and     ecx, 3
        rep stosb
        mov     eax, [esp + 8]
        pop     edi
        ret
