// hCOMMAND: eax = n; word n of the command line in esi, ecx. hCMDCNT: eax = number of
// words after the program. hPATH: the program's directory in esi, ecx. ebx, edi and
// ebp are preserved.
        .intel_syntax noprefix
        .text
        .globl  _hCOMMAND@0
_hCOMMAND@0:
        push    eax
        call    _twCommandWord
        add     esp, 4
        mov     esi, eax
        mov     ecx, edx
        ret

        .globl  _hCMDCNT@0
_hCMDCNT@0:
        jmp     _twCommandCount

        .globl  _hPATH@0
_hPATH@0:
        call    _twProgramDirectory
        mov     esi, eax
        mov     ecx, edx
        ret
