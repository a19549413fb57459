// hWIDE$ and hANSI$: esi, ecx = text; the converted text in esi, ecx.
#include "entry_stubs.inc"

        TEXT_FILTER _hWIDE$@0, _twWideText
        TEXT_FILTER _hANSI$@0, _twAnsiText
