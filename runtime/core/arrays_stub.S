// Array element access for generated code.
        .intel_syntax noprefix
        .text

// array: ebx = ARRAY*, esi = address of the index list (one 32-bit index per
// dimension); out esi = the element's address. Every other register is preserved.
// One-dimensional arrays, the common case in loops, are addressed here directly;
// the others go to the general C++ routine.
        .globl  _array@0
_array@0:
        cmp     byte ptr [ebx + 20], 0          // dimensions - 1
        jne     1f
        push    eax
        mov     eax, [esi]                      // the index
        cmp     word ptr [ebx + 22], 0          // lower bounds in use?
        je      2f
        sub     eax, [ebx + 24]                 // minus the lower bound
2:      imul    eax, [ebx + 64]                 // times the element size
        mov     esi, [ebx]                      // .loc
        add     esi, eax
        pop     eax
        ret
1:      push    eax
        push    ecx
        push    edx
        push    esi
        push    ebx
        call    _twArrayElement
        add     esp, 8
        mov     esi, eax
        pop     edx
        pop     ecx
        pop     eax
        ret

// array1: ebx = ARRAY*, esi = an element's address. Raises "Array index error" when
// the address lies outside the array's data, else sets the array's position after the
// element. Every register is preserved.
        .globl  _array1@0
_array1@0:
        push    eax
        push    ecx
        push    edx
        push    esi
        push    ebx
        call    _twArrayCheck
        add     esp, 8
        pop     edx
        pop     ecx
        pop     eax
        ret
