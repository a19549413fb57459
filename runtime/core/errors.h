// Run-time errors of generated programs.
#pragma once

#include <stdint.h>

extern "C" {

// Run-time error codes: index into the error texts, exit code = code + 1.
enum : uint32_t {
  twErrLibraryNotFound = 0,
  twErrFunctionNotFound = 1,
  twErrInsufficientMemory = 2,
  twErrArrayIndex = 3,
  twErrResourceNotFound = 4,
  twErrVariantType = 5,
};

// Reports run-time error `code` (message box titled with the program name) and ends
// the process with exit code code + 1. The body of _hRUNTIME@4 without detail text.
[[noreturn]] void twRuntimeError(uint32_t code);

// The same, with the zero-terminated `detail` (or 0) written after the error text:
// the body of _hRUNTIME@4, whose detail arrives in esi.
[[noreturn]] void twRuntimeErrorDetail(uint32_t code, const char* detail);
}
