// FILE routines with register conventions: the current object is in twDst or twSrc,
// 64-bit positions and sizes travel on the FPU stack (see files.cpp).
        .intel_syntax noprefix
        .text

        .globl  _fCLOSE@0
_fCLOSE@0:
        jmp     _twClose

        .globl  _fEOF@0
_fEOF@0:
        jmp     _twEndOfFile

// fMAP (r): esi = r's data.
        .globl  _fMAP@4
_fMAP@4:
        push    dword ptr [esp + 4]
        call    _twMap
        add     esp, 4
        mov     esi, eax
        ret     4

// The 64-bit result of a body (edx:eax) as an integer on the FPU stack.
.macro INT64_ON_FPU name, body
        .globl  \name
\name:
        call    \body
        push    edx
        push    eax
        fild    qword ptr [esp]
        add     esp, 8
        ret
.endm

        INT64_ON_FPU _fGETPOSITION@0, _twGetPosition
        INT64_ON_FPU _fSIZE@0, _twSize

// fSETPOSITION: the position is popped from the FPU stack as a 64-bit integer.
        .globl  _fSETPOSITION@0
_fSETPOSITION@0:
        sub     esp, 8
        fistp   qword ptr [esp]
        call    _twSetPosition
        add     esp, 8
        ret
