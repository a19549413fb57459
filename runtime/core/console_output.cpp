// Console output and the standard handles: printtext, printcrlf and hSTDIO.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "runtime.h"

extern "C" {

// printtext: writes `length` bytes to twStdO; returns the count written.
uint32_t twPrintText(const char* text, int32_t length) {
  DWORD written = 0;
  if (length > 0) WriteFile(reinterpret_cast<HANDLE>(twStdO), text, length, &written, nullptr);
  return written;
}

uint32_t twPrintLineEnd() {
  return twPrintText("\r\n", 2);
}

void twStandardHandles() {
  twStdO = reinterpret_cast<uint32_t>(GetStdHandle(STD_OUTPUT_HANDLE));
  twStdI = reinterpret_cast<uint32_t>(GetStdHandle(STD_INPUT_HANDLE));
  twStdE = reinterpret_cast<uint32_t>(GetStdHandle(STD_ERROR_HANDLE));
}
}
