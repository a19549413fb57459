// Entry stubs of the control routines (controls.h): the register inputs go to the
// cdecl C++ bodies, results come back in the registers the callers expect.
        .intel_syntax noprefix
        .text

// A creator of the table of control kinds: the body takes the kind's row.
.macro KIND name, row
        .globl  \name
\name:
        push    \row
        call    _twCreateKind
        add     esp, 4
        ret
.endm

        KIND    _wBUTTON@0, 0
        KIND    _wCHECKBOX@0, 1
        KIND    _wCOMBOBOX@0, 2
        KIND    _wEDIT@0, 3
        KIND    _wIMAGE@0, 4
        KIND    _wLABEL@0, 5
        KIND    _wLISTBOX@0, 6
        KIND    _wRADIOBUTTON@0, 7
        KIND    _wRICHEDIT@0, 8
        KIND    _wRICHEDIT2@0, 9
        KIND    _wCANVAS@0, 10
        KIND    _wDATETIME@0, 11
        KIND    _wFILELISTBOX@0, 12
        KIND    _wGAUGE@0, 13
        KIND    _wGRID@0, 14
        KIND    _wGROUPBOX@0, 15
        KIND    _wHEADER@0, 16
        KIND    _wLISTVIEW@0, 17
        KIND    _wPANEL@0, 18
        KIND    _wSCROLLBAR@0, 19
        KIND    _wTABCONTROL@0, 20
        KIND    _wTOOLBAR@0, 21
        KIND    _wTRACKBAR@0, 22
        KIND    _wTREEVIEW@0, 23
        KIND    _wUPDOWN@0, 24

        .globl  _wSTATUSBAR@0, _wSPLASH@0, _wAUTOPOS@0, _wHINTWINDOW@0
_wSTATUSBAR@0:
        jmp     _twCreateStatusBar
_wSPLASH@0:
        jmp     _twCreateSplash
_wAUTOPOS@0:
        jmp     _twAutoPosition
_wHINTWINDOW@0:
        jmp     _twHintWindow

// wCONTROL, wCOMMON: eax = class name, edx = style.
.macro CLASS_AND_STYLE name, body
        .globl  \name
\name:
        push    edx
        push    eax
        call    \body
        add     esp, 8
        ret
.endm

        CLASS_AND_STYLE _wCONTROL@0, _twControl
        CLASS_AND_STYLE _wCOMMON@0, _twCommonControl

// wLOADICON, wLOADBMP: esi = name; eax = the image.
.macro BY_NAME name, body
        .globl  \name
\name:
        push    esi
        call    \body
        add     esp, 4
        ret
.endm

        BY_NAME _wLOADICON@0, _twLoadIcon
        BY_NAME _wLOADBMP@0, _twLoadBitmap

// wGETITEM (ecx = length message, eax = index), wLVTEXT (eax = item, edx = subitem):
// the text in esi/ecx.
        .globl  _wGETITEM@0, _wLVTEXT@0
_wGETITEM@0:
        push    eax
        push    ecx
        call    _twGetItem
        add     esp, 8
        mov     esi, eax
        mov     ecx, edx
        ret
_wLVTEXT@0:
        push    edx
        push    eax
        call    _twListViewText
        add     esp, 8
        mov     esi, eax
        mov     ecx, edx
        ret

        BY_NAME _wHINT@0, _twAddHint

        .globl  _wSELECTION@0, _wSELECT@0, _wSELTEXT@0
_wSELECTION@0:
        push    eax
        call    _twSelection
        add     esp, 4
        ret
_wSELECT@0:
        push    edx
        push    eax
        call    _twSelect
        add     esp, 8
        ret
_wSELTEXT@0:
        call    _twSelectedText
        mov     esi, eax
        mov     ecx, edx
        ret

// Items of the common controls (control_items.cpp).
//   wLVCOLUMN (esi = caption, eax = width)   wLVROW (esi = text): eax = the row
//   wLVSETTEXT (eax = item, edx = subitem, esi = text)
//   wTVINSERT (eax = parent, esi = text): eax = the item   wTVTEXT (eax = item): esi/ecx
//   wTABPAGE (esi = caption)
//   wSBPARTS (eax = count, the edges pushed before the call, the caller removes them)
        .globl  _wLVCOLUMN@0, _wLVROW@0, _wLVSETTEXT@0, _wTVINSERT@0, _wTVTEXT@0
        .globl  _wTABPAGE@0, _wSBPARTS@0
_wLVCOLUMN@0:
        push    eax
        push    esi
        call    _twListViewColumn
        add     esp, 8
        ret
_wLVROW@0:
        push    esi
        call    _twListViewRow
        add     esp, 4
        ret
_wLVSETTEXT@0:
        push    esi
        push    edx
        push    eax
        call    _twListViewSetText
        add     esp, 12
        ret
_wTVINSERT@0:
        push    esi
        push    eax
        call    _twTreeInsert
        add     esp, 8
        ret
_wTVTEXT@0:
        push    eax
        call    _twTreeText
        add     esp, 4
        mov     esi, eax
        mov     ecx, edx
        ret
_wTABPAGE@0:
        push    esi
        call    _twTabPage
        add     esp, 4
        ret
_wSBPARTS@0:
        lea     edx, [esp+4]
        push    edx
        push    eax
        call    _twStatusParts
        add     esp, 8
        ret
