# Toolchain smoke test: measures a text with the runtime's hLEN, writes it to
# standard output and exits with code 7. Entry point set by the .drectve section.
        .intel_syntax noprefix
        .section .drectve, "yn"
        .ascii  "-entry:smokeStart "

        .data
message: .asciz "smoke test passed\r\n"
written: .long  0

        .text
        .globl  _smokeStart
_smokeStart:
        push    -11                     # STD_OUTPUT_HANDLE
        call    _GetStdHandle@4
        mov     ebx, eax
        lea     esi, message
        call    _hLEN@0
        push    0
        lea     ecx, written
        push    ecx
        push    eax
        lea     ecx, message
        push    ecx
        push    ebx
        call    _WriteFile@20
        push    7
        call    _ExitProcess@4
