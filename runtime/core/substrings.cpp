// Substring routines: LEFT$, RIGHT$, MID$, INSERT$, DELETE$, REPLACE$, STRING$ and
// SPACE$. Counts and positions out of range are clamped, never an error.
//
// Decisions for the routines without a fixed definition, chosen to match INSERT$:
// - DELETE$ (text, start, count): removes `count` bytes from the 1-based `start`;
//   a start of 1 or less counts as 1, a start beyond the end or a count of 0 or less
//   removes nothing, and a count reaching past the end removes the rest.
// - REPLACE$ (text, new, position): writes `new` over the text from the 1-based
//   `position` on; the text grows when `new` runs past its end, a position of 1 or
//   less starts at the front, and one beyond the end appends.
// - SPACE$ (count): `count` blanks, the same as STRING$ of a blank.
#include "buffers.h"
#include "string_routines.h"

namespace {

int32_t atLeastZero(int32_t n) {
  return n > 0 ? n : 0;
}

// The 0-based offset of a 1-based position, clamped into 0..length.
int32_t offsetOf(int32_t position, int32_t length) {
  if (position <= 1) return 0;
  return position - 1 > length ? length : position - 1;
}

// The text with `removed` bytes at offset `at` replaced by the insert, in a temporary
// sized for the result and its 0 byte. `at` and `removed` lie within the text.
Text splice(const char* text, int32_t length, int32_t at, int32_t removed, const char* insert,
            int32_t insertLength) {
  insertLength = atLeastZero(insertLength);
  RAM* r = twNewTemporary(length - removed + insertLength + 1);
  twBufWrite(text, r, at);
  twBufWrite(insert, r, insertLength);
  return twBufWrite(text + at + removed, r, length - at - removed);
}

}  // namespace

extern "C" {

Text twLeft(int32_t count, const char* text, int32_t length) {
  return twResult(text, count < length ? count : length);
}

Text twRight(int32_t count, const char* text, int32_t length) {
  if (count <= 0) return twResult(text, 0);
  if (length > count) return twResult(text + length - count, count);
  return twResult(text, length);
}

Text twMid(int32_t count, int32_t start, const char* text, int32_t length) {
  const uint32_t total = static_cast<uint32_t>(length);
  const uint32_t from = static_cast<uint32_t>(start);
  if (total <= from) return twResult(text, 0);
  uint32_t taken = total - from;
  if (taken > static_cast<uint32_t>(count)) taken = static_cast<uint32_t>(count);
  return twBufStrLen(twTemporaryCopy(text + from, static_cast<int32_t>(taken)));
}

Text twInsert(int32_t position, const char* insert, int32_t insertLength, const char* text,
              int32_t length) {
  length = atLeastZero(length);
  return splice(text, length, offsetOf(position, length), 0, insert, insertLength);
}

Text twDelete(int32_t count, int32_t start, const char* text, int32_t length) {
  length = atLeastZero(length);
  const int32_t at = offsetOf(start, length);
  const int32_t rest = length - at;
  return splice(text, length, at, count < rest ? atLeastZero(count) : rest, text, 0);
}

Text twReplaceAt(int32_t position, const char* replacement, int32_t replacementLength,
                 const char* text, int32_t length) {
  length = atLeastZero(length);
  replacementLength = atLeastZero(replacementLength);
  const int32_t at = offsetOf(position, length);
  const int32_t rest = length - at;
  return splice(text, length, at, replacementLength < rest ? replacementLength : rest, replacement,
                replacementLength);
}

Text twRepeat(const char* text, int32_t count) {
  if (count <= 0) return {twNull, 0};
  RAM* r = twNewTemporary(count);
  memset(r->loc, static_cast<unsigned char>(text[0]), static_cast<size_t>(count));
  return twBufSetLength(r, count);
}

Text twSpaces(int32_t count) {
  return twRepeat(twSpace, count);
}
}
