// Threads of generated programs: tCREATE, tWAIT, tWAIT1.
//
// tCREATE (argument, procedure) starts the generated procedure at `procedure` on a new
// thread and returns the thread's handle (0 when no thread could be started). The
// procedure is entered through twThreadEntry (threads_stub.S) with `argument` as its one
// stack argument, so a procedure with stack parameters receives it as its first
// parameter; the thread ends with the procedure's eax as its exit code.
//
// tWAIT (handle) waits until the thread has ended; tWAIT1 (handle) does the same and
// returns the thread's exit code (all bits set when the handle is not a thread's). Both
// keep the handle open, so one thread can be waited for more than once.
//
// A thread shares everything else with the program: the runtime state and the
// program's variables are process-wide and unguarded.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "errors.h"
#include "runtime.h"

extern "C" uint32_t twThreadEntry(uint32_t procedure, uint32_t argument);

namespace {

constexpr uint32_t kNoExitCode = 0xFFFFFFFF;

// What a new thread starts with; the creating thread fills it and the new one frees it.
struct ThreadStart {
  uint32_t procedure;
  uint32_t argument;
};

DWORD WINAPI runThread(void* parameter) {
  const ThreadStart start = *static_cast<ThreadStart*>(parameter);
  GlobalFree(parameter);
  return twThreadEntry(start.procedure, start.argument);
}

}  // namespace

extern "C" TW_STDCALL uint32_t tCREATE(uint32_t argument, uint32_t procedure) {
  auto* start = static_cast<ThreadStart*>(GlobalAlloc(GMEM_FIXED, sizeof(ThreadStart)));
  if (start == nullptr) twRuntimeError(twErrInsufficientMemory);
  start->procedure = procedure;
  start->argument = argument;
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, runThread, start, 0, &id);
  if (thread == nullptr) {
    GlobalFree(start);
    return 0;
  }
  return reinterpret_cast<uint32_t>(thread);
}

extern "C" TW_STDCALL void tWAIT(uint32_t handle) {
  WaitForSingleObject(reinterpret_cast<HANDLE>(handle), INFINITE);
}

extern "C" TW_STDCALL uint32_t tWAIT1(uint32_t handle) {
  HANDLE thread = reinterpret_cast<HANDLE>(handle);
  if (WaitForSingleObject(thread, INFINITE) == WAIT_FAILED) return kNoExitCode;
  DWORD exitCode = kNoExitCode;
  if (!GetExitCodeThread(thread, &exitCode)) return kNoExitCode;
  return exitCode;
}
