// Child processes: hSHELL.
//
// hSHELL (command line, wait) starts the command line as a new process (no application
// name, handles not inherited, the caller's directory and environment) with normal
// priority; wait < 0 starts it hidden (show state 0) and with high priority instead.
// - wait = 0: returns the process handle at once (0 when the process could not start).
// - wait != 0: sleeps alertably in 10 ms steps until the child has ended and returns
//   its exit code. A command that cannot be started returns -1 (all bits set), not 0,
//   so that a failed start never looks like success. The end of the child is told by
//   its process handle, and its exit code is read only after that: a child whose exit
//   code happens to be 259 (the system's "still active") cannot make the wait hang, and
//   a child that ends between two looks cannot be reported as still active.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "buffers.h"
#include "runtime.h"

namespace {

constexpr DWORD kPollMilliseconds = 10;
constexpr uint32_t kNotStarted = 0xFFFFFFFF;

bool stillRunning(HANDLE process) {
  return WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
}

}  // namespace

extern "C" TW_STDCALL uint32_t hSHELL(const char* command, int32_t wait) {
  STARTUPINFOA startup;
  memset(&startup, 0, sizeof startup);
  startup.cb = sizeof startup;
  DWORD flags = NORMAL_PRIORITY_CLASS;
  if (wait < 0) {
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    flags = HIGH_PRIORITY_CLASS;
  }
  // The system may write into the command line, so it gets a copy of its own.
  RAM* line = twTemporaryCopy(command, static_cast<int32_t>(twTextLength(command)));
  PROCESS_INFORMATION process;
  memset(&process, 0, sizeof process);
  if (!CreateProcessA(nullptr, line->loc, nullptr, nullptr, FALSE, flags, nullptr, nullptr,
                      &startup, &process)) {
    return wait != 0 ? kNotStarted : 0;
  }
  CloseHandle(process.hThread);
  if (wait == 0) return reinterpret_cast<uint32_t>(process.hProcess);
  do {
    SleepEx(kPollMilliseconds, TRUE);
  } while (stillRunning(process.hProcess));
  DWORD exitCode;
  if (!GetExitCodeProcess(process.hProcess, &exitCode)) exitCode = kNotStarted;
  CloseHandle(process.hProcess);
  return exitCode;
}
