// hENVIRON: esi, ecx = "name=value"; eax = 1 when done. hENVIR$: esi, ecx = name; the
// value in buf2: esi, ecx.
#include "entry_stubs.inc"

        TEXT_FILTER _hENVIR$@0, _twEnvironmentValue

        .globl  _hENVIRON@0
_hENVIRON@0:
        push    ecx
        push    esi
        call    _twSetEnvironment
        add     esp, 8
        ret
