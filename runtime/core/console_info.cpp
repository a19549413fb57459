// hCONINFO: fills the program's console screen-buffer record ConScrBI (the system's
// 22-byte record: buffer width and height at 0 and 2, cursor, attributes, window,
// largest window width and height at 18 and 20) for the CONSOLE members. The record is
// cleared first, so the members read 0 when the output is not a console. eax = 1 when
// the console answered, else 0.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "runtime.h"

extern "C" CONSOLE_SCREEN_BUFFER_INFO ConScrBI;

extern "C" TW_STDCALL uint32_t hCONINFO() {
  memset(&ConScrBI, 0, sizeof ConScrBI);
  return GetConsoleScreenBufferInfo(reinterpret_cast<HANDLE>(twStdO), &ConScrBI) ? 1 : 0;
}
