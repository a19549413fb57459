// Searching routines: INSTR, TALLY, FIELD$ and REPLACESUBSTR$. Comparison is exact
// (case-sensitive) and an empty pattern is never found.
#include "buffers.h"
#include "string_routines.h"

namespace {

bool matchesAt(const char* at, const char* pattern, int32_t patternLength) {
  for (int32_t i = 0; i < patternLength; ++i) {
    if (at[i] != pattern[i]) return false;
  }
  return true;
}

}  // namespace

extern "C" {

int32_t twInstr(const char* pattern, int32_t patternLength, const char* text, int32_t length,
                int32_t start) {
  if (patternLength <= 0 || start < 1 || start > length) return 0;
  if (length - start + 1 < patternLength) return 0;
  const int32_t lastCandidate = length - patternLength;
  for (int32_t at = start - 1; at <= lastCandidate; ++at) {
    if (matchesAt(text + at, pattern, patternLength)) return at + 1;
  }
  return 0;
}

// When field n does not exist, twItem is set to the text's length: where a field past
// the last one would begin.
Text twField(int32_t n, const char* delimiter, int32_t delimiterLength, const char* text,
             int32_t length) {
  if (length <= 0) {
    twItem = 0;
    return twResult(text, 0);
  }
  if (n < 1) {
    if (!twInstr(delimiter, delimiterLength, text, length, 1)) {
      twItem = length;
      return twResult(text, 0);
    }
    n = 1;
  }
  int32_t begin = 0;
  for (int32_t field = 1; field < n; ++field) {
    const int32_t found = twInstr(delimiter, delimiterLength, text, length, begin + 1);
    if (!found) {
      twItem = length;
      return twResult(text, 0);
    }
    begin = found - 1 + delimiterLength;
  }
  const int32_t next = twInstr(delimiter, delimiterLength, text, length, begin + 1);
  const int32_t end = next ? next - 1 : length;
  twItem = begin;
  return twResult(text + begin, end - begin);
}

Text twReplaceAll(const char* replacement, int32_t replacementLength, const char* old,
                  int32_t oldLength, const char* text, int32_t length) {
  RAM* r = twNewTemporary(length);
  int32_t from = 0;
  while (const int32_t found = twInstr(old, oldLength, text, length, from + 1)) {
    twBufWrite(text + from, r, found - 1 - from);
    twBufWrite(replacement, r, replacementLength);
    from = found - 1 + oldLength;
  }
  return twBufWrite(text + from, r, length - from);
}

// The exported routines that return a number in eax.

TW_STDCALL int32_t hINSTR(const char* pattern, int32_t patternLength, const char* text,
                          int32_t length, int32_t start) {
  return twInstr(pattern, patternLength, text, length, start);
}

// Occurrences do not overlap: the search resumes after each match.
TW_STDCALL int32_t hTALLY(const char* pattern, int32_t patternLength, const char* text,
                          int32_t length) {
  int32_t count = 0;
  int32_t start = 1;
  while (const int32_t found = twInstr(pattern, patternLength, text, length, start)) {
    ++count;
    start = found + patternLength;
  }
  return count;
}
}
