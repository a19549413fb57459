// twCallHandler (address): cdecl; calls the generated procedure at `address` without
// arguments and returns its eax. Generated code keeps no register, so ebx, esi, edi
// and ebp are saved here; the FPU state is not relied on across the call.
        .intel_syntax noprefix
        .text
        .globl  _twCallHandler
_twCallHandler:
        push    ebp
        push    ebx
        push    esi
        push    edi
        call    dword ptr [esp + 20]
        pop     edi
        pop     esi
        pop     ebx
        pop     ebp
        ret
