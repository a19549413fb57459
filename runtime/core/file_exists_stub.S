// hEXISTS: esi = path; eax = the attribute bits, 1, or 0 (see file_exists.cpp).
        .intel_syntax noprefix
        .text
        .globl  _hEXISTS@0
_hEXISTS@0:
        push    ecx
        push    edx
        push    esi
        call    _twExists
        add     esp, 4
        pop     edx
        pop     ecx
        ret
