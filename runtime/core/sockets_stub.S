// Register entry points of the SOCKET routines (see sockets.cpp): texts come back in
// esi/ecx.
        .intel_syntax noprefix
        .include "entry_stubs.inc"

        TEXT_FILTER _sADDRBYNAME@0, _twAddressByName
        TEXT_FILTER _sNAMEBYADDR@0, _twNameByAddress

        .text
// A routine taking eax and returning a text.
.macro TEXT_OF_EAX name, body
        .globl  \name
\name:
        push    eax
        call    \body
        add     esp, 4
        mov     esi, eax
        mov     ecx, edx
        ret
.endm

// A routine without arguments returning a text.
.macro TEXT_OF_NOTHING name, body
        .globl  \name
\name:
        call    \body
        mov     esi, eax
        mov     ecx, edx
        ret
.endm

        TEXT_OF_EAX _sADDRTOSTR@0, _twAddressText
        TEXT_OF_EAX _sGETPEERNAME@0, _twPeerName
        TEXT_OF_NOTHING _sGETHOSTNAME@0, _twHostName
        TEXT_OF_NOTHING _sGETHOSTIP@0, _twHostAddress
        TEXT_OF_NOTHING _sREAD@0, _twSocketRead
        TEXT_OF_NOTHING _sREADLINE@0, _twSocketReadLine

// sCHECKSUM: the text in esi/ecx; eax = the checksum.
        .globl  _sCHECKSUM@0
_sCHECKSUM@0:
        push    ecx
        push    esi
        call    _twChecksum
        add     esp, 8
        ret

// sISSERVERREADY: the object in ebx.
        .globl  _sISSERVERREADY@0
_sISSERVERREADY@0:
        push    ebx
        call    _twServerReady
        add     esp, 4
        ret
