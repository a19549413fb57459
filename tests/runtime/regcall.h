// Calling register-convention runtime routines from C++ tests.
#pragma once

#include <stdint.h>

// The general registers before and after a call. ebp and esp are not part of the
// record: the shim keeps them itself.
struct Registers {
  uint32_t eax, ebx, ecx, edx, esi, edi;
};

// Loads every register from `regs`, calls `routine`, and stores the registers back
// into `regs`.
extern "C" void regcall(const void* routine, Registers* regs);

// Declares a runtime routine's entry point by its link name, for regcall.
#define RUNTIME_ENTRY(name, linkname) extern "C" char name[] __asm__(linkname)
