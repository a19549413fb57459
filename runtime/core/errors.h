// Run-time errors of generated programs.
#pragma once

#include <stdint.h>

extern "C" {

// Reports run-time error `code` (message box titled with the program name) and ends
// the process with exit code code + 1. The body of _hRUNTIME@4.
[[noreturn]] void twRuntimeError(uint32_t code);

}
