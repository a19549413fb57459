// Whole-text transforms: UCASE$, LCASE$, LTRIM$, RTRIM$ and REVERSE$, register
// routines with the text in esi/ecx. Case changes touch only the ASCII letters; trims
// remove blanks and tabs. UCASE$, LCASE$ and LTRIM$ end at a 0 byte within the text;
// none of them reads past the given length.
#include "buffers.h"

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// The text up to its first 0 byte with every letter in `first`..`first` + 25 switched
// to the other case.
Text switchCase(const char* text, int32_t length, char first) {
  RAM* r = twNewTemporary(length);
  int32_t n = 0;
  for (; n < length && text[n]; ++n) {
    const char c = text[n];
    r->loc[n] = (c >= first && c <= first + 25) ? static_cast<char>(c ^ 0x20) : c;
  }
  return twBufSetLength(r, n);
}

}  // namespace

extern "C" {

Text twUpperCase(const char* text, int32_t length) {
  return switchCase(text, length, 'a');
}

Text twLowerCase(const char* text, int32_t length) {
  return switchCase(text, length, 'A');
}

Text twTrimLeft(const char* text, int32_t length) {
  int32_t skipped = 0;
  while (skipped < length && isBlank(text[skipped])) ++skipped;
  int32_t kept = 0;
  while (skipped + kept < length && text[skipped + kept]) ++kept;
  return twResult(text + skipped, kept);
}

Text twTrimRight(const char* text, int32_t length) {
  while (length > 0 && isBlank(text[length - 1])) --length;
  return twResult(text, length);
}

// The result ends at the first 0 byte of the reversed text.
Text twReverse(const char* text, int32_t length) {
  RAM* r = twNewTemporary(length);
  for (int32_t i = 0; i < length; ++i) r->loc[i] = text[length - 1 - i];
  twBufSetLength(r, length > 0 ? length : 0);
  return twBufStrLen(r);
}
}
