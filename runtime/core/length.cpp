/*
 * Counts the bytes before a text's terminating 0, which must exist; "" gives 0.
 */
#include "runtime.h"

extern "C" uint32_t twTextLength(const char* text) {
  const char* end = text;
  while (*end) ++end;
  return static_cast<uint32_t>(end - text);
}
