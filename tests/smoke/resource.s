# Toolchain smoke test with a resource: finds the RCDATA resource "GREETING" in its
# own module, writes its bytes to standard output and exits with code 0.
        .intel_syntax noprefix
        .section .drectve, "yn"
        .ascii  "-entry:smokeStart "

        .data
name:    .asciz "GREETING"
written: .long  0

        .text
        .globl  _smokeStart
_smokeStart:
        push    10                      # RT_RCDATA
        lea     ecx, name
        push    ecx
        push    0
        call    _FindResourceA@12
        mov     edi, eax
        push    edi
        push    0
        call    _SizeofResource@8
        mov     esi, eax
        push    edi
        push    0
        call    _LoadResource@8
        push    eax
        call    _LockResource@4
        mov     edi, eax
        push    -11
        call    _GetStdHandle@4
        push    0
        lea     ecx, written
        push    ecx
        push    esi
        push    edi
        push    eax
        call    _WriteFile@20
        push    0
        call    _ExitProcess@4
