// The fatal run-time error report.
//
// The message is the 19-character error text (blank padded) followed by the detail
// text, shown in a message box captioned with the program name; the process then ends
// with exit code = code + 1. A console program also writes the message as one line
// to standard error first, so the error is visible in scripts and remote shells where
// no one sees the box.
//
// The message is composed on the stack, not in a temporary of the ring: the report is
// also reached from a failed allocation, and allocating again there would recurse.
// Detail beyond the message area is cut off (details are names of libraries,
// functions and resources).
#define WIN32_LEAN_AND_MEAN
#include "errors.h"

#include <windows.h>

#include "runtime.h"

extern "C" char twApp[];
extern "C" int32_t twConsole;

namespace {

constexpr uint32_t kTextLength = 19;
constexpr uint32_t kMessageCapacity = 1024;

// One row per code, ORDER as the codes in errors.h.
constexpr char kErrorTexts[][kTextLength + 1] = {
    "Library not found  ", "Function not found ", "Insufficient memory",
    "Array index error  ", "Resource not found ", "Variant type error ",
};
constexpr uint32_t kErrorCount = sizeof kErrorTexts / sizeof kErrorTexts[0];

uint32_t append(char* message, uint32_t length, const char* text, uint32_t limit) {
  while (length < kMessageCapacity - 1 && *text && limit-- > 0) message[length++] = *text++;
  return length;
}

void writeLineToStandardError(const char* message, uint32_t length) {
  HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  if (error == 0 || error == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(error, message, length, &written, 0);
  WriteFile(error, "\r\n", 2, &written, 0);
}

}  // namespace

extern "C" [[noreturn]] void twRuntimeErrorDetail(uint32_t code, const char* detail) {
  char message[kMessageCapacity];
  uint32_t length = 0;
  if (code < kErrorCount) length = append(message, length, kErrorTexts[code], kTextLength);
  if (detail) length = append(message, length, detail, kMessageCapacity);
  message[length] = 0;
  if (twConsole) writeLineToStandardError(message, length);
  MessageBoxA(0, message, twApp, MB_OK);
  ExitProcess(code + 1);
}

extern "C" [[noreturn]] void twRuntimeError(uint32_t code) {
  twRuntimeErrorDetail(code, 0);
}
