// Entry stubs of the GUI runtime's register routines: each moves its register inputs
// to a cdecl C++ body (gui.h) and its result back into the registers its callers
// expect. The bodies keep ebx, edi and ebp; eax, ecx, edx and esi are not kept.
        .intel_syntax noprefix
        .text

// A routine whose inputs are globals (twDst, twSrc) or nothing: the body's eax is its
// result.
.macro PLAIN name, body
        .globl  \name
\name:
        jmp     \body
.endm

// A routine with one input register.
.macro ONE_INPUT name, body, register
        .globl  \name
\name:
        push    \register
        call    \body
        add     esp, 4
        ret
.endm

// A routine with two input registers, passed to the body in this order.
.macro TWO_INPUTS name, body, first, second
        .globl  \name
\name:
        push    \second
        push    \first
        call    \body
        add     esp, 8
        ret
.endm

        PLAIN   _wMESSAGE@0, _twDoEvents
        PLAIN   _wLOOP@0, _twMessageLoop
        PLAIN   _wCREATE@0, _twCreate
        PLAIN   _wFORM@0, _twCreateForm
        PLAIN   _wMOVE@0, _twMove
        PLAIN   _wGETRECT@0, _twGetRect
        PLAIN   _wCENTER@0, _twCenter
        ONE_INPUT _wCLASS@0, _twRegisterClass, ebx
        ONE_INPUT _wSHOW@0, _twShow, ebx
        ONE_INPUT _wSETTEXT@0, _twSetText, esi
        ONE_INPUT _wTRAY@0, _twTrayActivate, ebx
        ONE_INPUT _wTRAYICON@0, _twTrayIcon, esi
        TWO_INPUTS _wSTYLE@0, _twSetStyle, ebx, eax
        ONE_INPUT _wCLIENTSIZE@0, _twClientSize, eax

// wSTYLEBITS: ebx = record, eax = on or off, edx = the style bits.
        .globl  _wSTYLEBITS@0
_wSTYLEBITS@0:
        push    eax
        push    edx
        push    ebx
        call    _twStyleBits
        add     esp, 12
        ret
        TWO_INPUTS _wMENUITEM@0, _twMenuItem, esi, eax
        TWO_INPUTS _wTRAYTIP@0, _twTrayTip, esi, ecx
        TWO_INPUTS _wTRAYENABLE@0, _twTrayEnable, ebx, eax

// wFIND: eax = window handle; ebx = its record or 0, eax kept.
        .globl  _wFIND@0
_wFIND@0:
        push    eax
        push    eax
        call    _twFindRecord
        add     esp, 4
        mov     ebx, eax
        pop     eax
        ret

// wGETTEXT: twSrc; the window text in esi/ecx.
        .globl  _wGETTEXT@0
_wGETTEXT@0:
        call    _twGetText
        mov     esi, eax
        mov     ecx, edx
        ret
