// Register entry points of the REGISTRY routines (see registry.cpp): the object is in
// ebx or twSrc, an index in eax, a value name in esi; texts come back in esi/ecx.
        .intel_syntax noprefix
        .text

// A routine that takes the object in ebx.
.macro WITH_EBX name, body
        .globl  \name
\name:
        push    ebx
        call    \body
        add     esp, 4
        ret
.endm

        WITH_EBX _rREGDATA@0, _twRegData
        WITH_EBX _rREGENUMKEY@0, _twRegEnumKey
        WITH_EBX _rREGENUMVAL@0, _twRegEnumValue

// A routine of the object in twSrc that returns a text, optionally taking eax.
.macro TEXT_OF_SOURCE name, body, takesEax
        .globl  \name
\name:
        .if \takesEax
        push    eax
        call    \body
        add     esp, 4
        .else
        call    \body
        .endif
        mov     esi, eax
        mov     ecx, edx
        ret
.endm

        TEXT_OF_SOURCE _rKEYITEM@0, _twKeyItem, 1
        TEXT_OF_SOURCE _rVALUEITEM@0, _twValueItem, 1
        TEXT_OF_SOURCE _rNAME@0, _twRegName, 0
        TEXT_OF_SOURCE _rCLASS@0, _twRegClass, 0
        TEXT_OF_SOURCE _rPATH@0, _twRegPath, 0
        TEXT_OF_SOURCE _rVALUE@0, _twRegValue, 0

        .globl  _rGETVALUE@0
_rGETVALUE@0:
        push    ebx
        push    esi
        call    _twGetValue
        add     esp, 8
        ret

// rREADSTRING (path, length): the text in esi/ecx, its length also in eax.
        .globl  _rREADSTRING@8
_rREADSTRING@8:
        push    dword ptr [esp + 8]
        push    dword ptr [esp + 8]
        call    _twRegReadString
        add     esp, 8
        mov     esi, eax
        mov     ecx, edx
        mov     eax, edx
        ret     8
