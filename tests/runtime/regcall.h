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

// A routine that also takes or returns values on the FPU stack. fpucall initialises the
// FPU (finit, as generated code does), loads stack[0] .. stack[pushCount - 1] (the last
// one ends on top), pushes args[argCount - 1] .. args[0] (stdcall order), calls the
// routine with the registers of `regs`, stores the registers back, pops popCount values
// into stack[0] (the top), stack[1] ..., and counts in leftOver the FPU registers still
// in use, so the routine's stack discipline is checked too.
struct FpuCall {
  Registers regs;
  uint32_t pushCount;
  uint32_t popCount;
  uint32_t leftOver;
  uint32_t argCount;
  uint32_t args[4];
  long double stack[4];
};
static_assert(sizeof(long double) == 12, "x87 extended values in 12-byte slots");
static_assert(__builtin_offsetof(FpuCall, pushCount) == 24);
static_assert(__builtin_offsetof(FpuCall, argCount) == 36);
static_assert(__builtin_offsetof(FpuCall, stack) == 56);

extern "C" void fpucall(const void* routine, FpuCall* call);
