// Raw memory routines: MEMCMP (also the string comparison of generated code) and
// MEMSET.
#include "runtime.h"

extern "C" {

// Bytes compare as unsigned numbers; when the common part is equal the longer operand
// is the greater. Returns -1, 0 or 1.
TW_STDCALL int32_t hMEMCMP(const unsigned char* a, int32_t aLength, const unsigned char* b,
                           int32_t bLength) {
  const int32_t common = aLength < bLength ? aLength : bLength;
  for (int32_t i = 0; i < common; ++i) {
    if (a[i] != b[i]) return a[i] > b[i] ? 1 : -1;
  }
  if (aLength == bLength) return 0;
  return aLength > bLength ? 1 : -1;
}

// Fills `count` bytes with the low byte of `value`.
TW_STDCALL void hMEMSET(void* destination, int32_t count, int32_t value) {
  if (count > 0) memset(destination, value & 0xFF, static_cast<size_t>(count));
}
}
