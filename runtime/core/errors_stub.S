// hRUNTIME (code): stdcall, detail text (zero-terminated) in esi or 0. Does not return.
        .intel_syntax noprefix
        .text
        .globl  _hRUNTIME@4
_hRUNTIME@4:
        push    esi
        push    dword ptr [esp + 8]
        call    _twRuntimeErrorDetail
