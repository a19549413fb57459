// Substring routines: stdcall, result in esi/ecx.
#include "entry_stubs.inc"

        TEXT_ROUTINE _hLEFT$@12, _twLeft, 12
        TEXT_ROUTINE _hRIGHT$@12, _twRight, 12
        TEXT_ROUTINE _hMID$@16, _twMid, 16
        TEXT_ROUTINE _hINSERT$@20, _twInsert, 20
        TEXT_ROUTINE _hDELETE$@16, _twDelete, 16
        TEXT_ROUTINE _hREPLACE@20, _twReplaceAt, 20
        TEXT_ROUTINE _hSTRING$@8, _twRepeat, 8
        TEXT_ROUTINE _hSPACE$@4, _twSpaces, 4
