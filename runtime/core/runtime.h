// Internal interface of the runtime library TarnRT11.
//
// Conventions of the library:
// - Routines that generated code calls are stdcall with decorated link names
//   ("_" + name + "@" + argument bytes). Routines decorated "@0" take and return their
//   values in registers: a small assembly entry stub (a .S file beside the C++ code)
//   saves the registers the routine must keep, passes the register values to a cdecl
//   C++ implementation declared here, and moves the result back into registers.
// - The code is freestanding: no C runtime, only Win32 calls. Helpers that the C++
//   compiler itself may call are provided by the library.
#pragma once

#include <stdint.h>

extern "C" {

// Length of the zero-terminated text at `text`; the body of hLEN.
uint32_t twTextLength(const char* text);

}
