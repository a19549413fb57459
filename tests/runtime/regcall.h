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

// Pushes the `count` arguments (args[0] is the first argument, pushed last), loads
// every register from `regs`, calls the stdcall `routine`, and stores the registers
// back into `regs`. Returns the number of argument bytes the routine removed, which is
// count * 4 for a routine that keeps the stdcall convention.
extern "C" uint32_t stackcall(const void* routine, Registers* regs, const uint32_t* args,
                              uint32_t count);

// Declares a runtime routine's entry point by its link name, for regcall.
#define RUNTIME_ENTRY(name, linkname) extern "C" char name[] __asm__(linkname)
