// printtext: esi, ecx = text, written to twStdO; eax = bytes written. printcrlf: CR LF
// to twStdO; eax = 2 when written. hSTDIO: sets twStdO, twStdI, twStdE. Registers
// other than eax are preserved.
        .intel_syntax noprefix
        .text
        .globl  _printtext@0
_printtext@0:
        push    ecx
        push    edx
        push    ecx
        push    esi
        call    _twPrintText
        add     esp, 8
        pop     edx
        pop     ecx
        ret

        .globl  _printcrlf@0
_printcrlf@0:
        push    ecx
        push    edx
        call    _twPrintLineEnd
        pop     edx
        pop     ecx
        ret

        .globl  _hSTDIO@0
_hSTDIO@0:
        push    eax
        push    ecx
        push    edx
        call    _twStandardHandles
        pop     edx
        pop     ecx
        pop     eax
        ret
