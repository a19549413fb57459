// Entry stubs of the common dialogs (dialogs.h): the register inputs go to the cdecl
// C++ bodies, results come back in the registers the callers expect.
        .intel_syntax noprefix
        .text

        .globl  _wFILEDLG@0, _wFILENAME@0, _wDLGTEXT@0, _wDLGTEXTOF@0, _wDIALOG@0
_wFILEDLG@0:
        push    eax
        push    ebx
        call    _twFileDialog
        add     esp, 8
        ret
_wFILENAME@0:
        push    ebx
        call    _twFileName
        add     esp, 4
        mov     esi, eax
        mov     ecx, edx
        ret
_wDLGTEXT@0:
        push    eax
        push    ecx
        push    esi
        push    ebx
        call    _twDialogText
        add     esp, 16
        ret
_wDLGTEXTOF@0:
        push    ebx
        call    _twDialogTextOf
        add     esp, 4
        mov     esi, eax
        mov     ecx, edx
        ret
_wDIALOG@0:
        push    eax
        push    ebx
        call    _twDialog
        add     esp, 8
        ret
