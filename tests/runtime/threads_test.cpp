// Threads: tCREATE starts a procedure of the program on a new thread the way generated
// code is entered (its argument on the stack, no register kept, a fresh FPU), tWAIT and
// tWAIT1 wait for it, tWAIT1 with its exit code.
#include <windows.h>

#include "doctest.h"
#include "regcall.h"

RUNTIME_ENTRY(tCREATE, "_tCREATE@8");
RUNTIME_ENTRY(tWAIT, "_tWAIT@4");
RUNTIME_ENTRY(tWAIT1, "_tWAIT1@4");

// Thread procedures written as generated code behaves: the argument at [esp+4], every
// register changed on the way out.
//  - clobberAndDouble: returns twice its argument and removes it (a procedure with stack
//    parameters);
//  - clobberAndKeep: returns its argument plus one and leaves it on the stack (a
//    procedure whose parameters are variables);
//  - fpuControlWord: returns the FPU control word it finds.
asm(R"(
        .intel_syntax noprefix
        .text
_clobberAndDouble:
        mov     eax, [esp + 4]
        add     eax, eax
        mov     ebx, 0x11111111
        mov     ecx, 0x22222222
        mov     edx, 0x33333333
        mov     esi, 0x44444444
        mov     edi, 0x55555555
        mov     ebp, 0x66666666
        ret     4
_clobberAndKeep:
        mov     eax, [esp + 4]
        inc     eax
        mov     ebx, 0x77777777
        mov     esi, 0x88888888
        mov     edi, 0x99999999
        mov     ebp, 0xAAAAAAAA
        push    0xBBBBBBBB
        pop     ecx
        ret
_fpuControlWord:
        push    0
        fnstcw  word ptr [esp]
        pop     eax
        ret
        .att_syntax
)");
extern "C" char clobberAndDouble[], clobberAndKeep[], fpuControlWord[];

namespace {

// Starts `procedure` with `argument` through tCREATE; the call must keep the stdcall
// convention (8 bytes removed).
uint32_t startThread(const void* procedure, uint32_t argument) {
  Registers regs{};
  const uint32_t args[] = {argument, reinterpret_cast<uint32_t>(procedure)};
  CHECK(stackcall(tCREATE, &regs, args, 2) == 8);
  return regs.eax;
}

uint32_t waitWithResult(uint32_t handle) {
  Registers regs{};
  CHECK(stackcall(tWAIT1, &regs, &handle, 1) == 4);
  return regs.eax;
}

volatile LONG finished = 0;

DWORD WINAPI slowThread(void*) {
  Sleep(100);
  InterlockedExchange(&finished, 1);
  return 7;
}

}  // namespace

TEST_CASE("tCREATE runs the procedure with its argument; tWAIT1 returns its eax") {
  struct Case {
    const char* procedure;
    uint32_t argument;
    uint32_t result;
  };
  const Case cases[] = {
      {clobberAndDouble, 21, 42},
      {clobberAndKeep, 41, 42},
      {fpuControlWord, 0, 0x37F},  // finit: 64-bit precision, as in the main thread
  };
  for (const Case& c : cases) {
    const uint32_t handle = startThread(c.procedure, c.argument);
    REQUIRE(handle != 0);
    CHECK(waitWithResult(handle) == c.result);
    CloseHandle(reinterpret_cast<HANDLE>(handle));
  }
}

TEST_CASE("tWAIT returns once the thread has ended and keeps its handle") {
  const uint32_t handle = startThread(reinterpret_cast<const void*>(&slowThread), 0);
  REQUIRE(handle != 0);
  Registers regs{};
  CHECK(stackcall(tWAIT, &regs, &handle, 1) == 4);
  CHECK(finished == 1);
  CHECK(waitWithResult(handle) == 7);  // waited for a second time
  CloseHandle(reinterpret_cast<HANDLE>(handle));
}

TEST_CASE("tWAIT1 of something that is no thread returns all bits set at once") {
  CHECK(waitWithResult(0) == 0xFFFFFFFF);
}
