// Environment variables: the ENVIRON statement and the ENVIRON$ function.
//
// - hENVIRON: esi, ecx = "name=value". Sets the variable for this process and the
//   processes it starts; an empty value removes it. A text without "=" or with an empty
//   name changes nothing. eax = 1 when the variable was set or removed, else 0.
// - hENVIR$: esi, ecx = a name. The variable's value (empty when it is not set) is left
//   in buf2, grown as needed, and returned in esi, ecx.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "buffers.h"

namespace {

constexpr int32_t kValueSize = 255;

}  // namespace

extern "C" {

uint32_t twSetEnvironment(const char* text, int32_t length) {
  char* copy = twTemporaryCopy(text, length)->loc;
  int32_t equals = 0;
  while (equals < length && copy[equals] != '=') ++equals;
  if (equals == 0 || equals == length) return 0;
  copy[equals] = 0;
  const char* value = copy + equals + 1;
  return SetEnvironmentVariableA(copy, *value ? value : nullptr) ? 1 : 0;
}

Text twEnvironmentValue(const char* name, int32_t length) {
  const char* key = twTemporaryCopy(name, length)->loc;
  twBufInit(&buf2, kValueSize);
  DWORD size = GetEnvironmentVariableA(key, buf2.loc, static_cast<DWORD>(buf2.siz));
  if (size >= static_cast<DWORD>(buf2.siz)) {
    twBufInit(&buf2, static_cast<int32_t>(size));
    size = GetEnvironmentVariableA(key, buf2.loc, static_cast<DWORD>(buf2.siz));
  }
  return twBufSetLength(&buf2, size < static_cast<DWORD>(buf2.siz) ? size : 0);
}
}
