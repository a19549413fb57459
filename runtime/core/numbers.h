// Number <-> text conversions shared by the runtime's modules: the bodies of mINT2STR,
// mDW2STR, mFPU2STR, hSTR$, mSTR2FPU and hSTR2NUM.
//
// Reals are x87 extended values (long double); all arithmetic is done on the FPU in
// extended precision, never with SSE.
#pragma once

#include "runtime.h"

extern "C" {

// mDW2STR: unsigned decimal digits of `value` at `buffer`, no leading zeros ("0" for
// 0), no terminator; returns {buffer, length}.
Text twFormatUnsigned(uint32_t value, char* buffer);

// mINT2STR: as twFormatUnsigned, with "-" before the magnitude of a negative value.
Text twFormatSigned(int32_t value, char* buffer);

// Result codes of twFormatReal.
enum : uint32_t { twFixedForm = 0, twExponentForm = 16 };

// mFPU2STR: the text of `value` at `buffer` (at most 35 bytes and a 0 byte); returns
// twFixedForm or twExponentForm and the text through `text`.
uint32_t twFormatReal(const long double* value, char* buffer, Text* text);

// hSTR$ kind 2: twFormatReal with the trailing zeros of a fixed-form fraction removed.
Text twRealText(const long double* value, char* buffer);

// hSTR$: `kind` 0 formats `value` unsigned, 1 signed, 2 formats *real; the text in a
// new temporary.
Text twNumberText(uint32_t kind, uint32_t value, const long double* real);

// v * 10^power in extended precision (see numbers.cpp for the exact method).
long double twScaleByPowerOfTen(long double v, int32_t power);

// mSTR2FPU: the value of the number text; *ok = 1 on success, 0 (and value 0) on
// failure.
long double twParseReal(const char* text, uint32_t length, uint32_t* ok);

// hSTR2NUM: the value of the longest number that starts the text, 0 when none.
long double twTextValue(const char* text, int32_t length);
}
