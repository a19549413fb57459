// C++ bodies of the string routines, for the library's own modules. Each result is a
// new temporary of the ring (see buffers.h); the inputs are never changed. Arguments
// are in the exported routines' declaration order; lengths are signed.
#pragma once

#include "runtime.h"

extern "C" {

// hLEFT$: the first `count` bytes (the whole text when count is larger).
Text twLeft(int32_t count, const char* text, int32_t length);
// hRIGHT$: the last `count` bytes (the whole text when count is not smaller).
Text twRight(int32_t count, const char* text, int32_t length);
// hMID$: up to `count` bytes from the 0-based `start` (unsigned: a negative count means
// no limit, a negative start lies beyond the end); the result ends at a 0 byte.
Text twMid(int32_t count, int32_t start, const char* text, int32_t length);
// hINSERT$: `insert` placed before the 1-based `position`.
Text twInsert(int32_t position, const char* insert, int32_t insertLength, const char* text,
              int32_t length);
// hDELETE$: `count` bytes removed from the 1-based `start` on.
Text twDelete(int32_t count, int32_t start, const char* text, int32_t length);
// hREPLACE: `replacement` written over the text from the 1-based `position` on.
Text twReplaceAt(int32_t position, const char* replacement, int32_t replacementLength,
                 const char* text, int32_t length);
// hSTRING$: `count` copies of the first byte of `text`; twNull when count <= 0.
Text twRepeat(const char* text, int32_t count);
// hSPACE$: `count` blanks; twNull when count <= 0.
Text twSpaces(int32_t count);

// hUCASE$ / hLCASE$: ASCII letters switched, up to the first 0 byte.
Text twUpperCase(const char* text, int32_t length);
Text twLowerCase(const char* text, int32_t length);
// hLTRIM$ / hRTRIM$: leading (up to the first 0 byte) or trailing blanks and tabs removed.
Text twTrimLeft(const char* text, int32_t length);
Text twTrimRight(const char* text, int32_t length);
// hREVERSE: the bytes in reverse order, up to the first 0 byte of the result.
Text twReverse(const char* text, int32_t length);

// hINSTR: 1-based position of `pattern` at or after the 1-based `start`, else 0.
int32_t twInstr(const char* pattern, int32_t patternLength, const char* text, int32_t length,
                int32_t start);
// hFIELD$: the n-th field between delimiters; twItem = the field's 0-based offset.
Text twField(int32_t n, const char* delimiter, int32_t delimiterLength, const char* text,
             int32_t length);
// hREPLACESUBSTR: every occurrence of `old` replaced by `replacement`, left to right.
Text twReplaceAll(const char* replacement, int32_t replacementLength, const char* old,
                  int32_t oldLength, const char* text, int32_t length);
}
