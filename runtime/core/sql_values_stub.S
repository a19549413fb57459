// Entry point of sqlVALUE (see sql_values.cpp): the text in esi/ecx.
        .intel_syntax noprefix
        .include "entry_stubs.inc"

        TEXT_ROUTINE _sqlVALUE@8, _twSqlValues, 8
