// Searching routines that return a string: stdcall, result in esi/ecx.
#include "entry_stubs.inc"

        TEXT_ROUTINE _hFIELD$@20, _twField, 20
        TEXT_ROUTINE _hREPLACESUBSTR@24, _twReplaceAll, 24
