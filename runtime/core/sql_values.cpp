// sqlVALUE (texts, count): the `count` zero-terminated texts of an array as one text,
// separated by "|", a missing text (NULL) as the empty one. SQLITE objects read the
// column names and the values of the last row with it; an array that is 0, or a count
// of 0 or less, gives the empty text.
#include "buffers.h"
#include "runtime.h"

namespace {

constexpr char kSeparator = '|';

}  // namespace

extern "C" Text twSqlValues(const char* const* texts, int32_t count) {
  if (texts == nullptr || count <= 0) return {twNull, 0};
  int32_t size = 0;
  for (int32_t k = 0; k < count; ++k) {
    if (texts[k] != nullptr) size += static_cast<int32_t>(twTextLength(texts[k]));
  }
  RAM* result = twNewTemporary(size + count);
  for (int32_t k = 0; k < count; ++k) {
    if (k > 0) twBufWrite(&kSeparator, result, 1);
    if (texts[k] != nullptr) {
      twBufWrite(texts[k], result, static_cast<int32_t>(twTextLength(texts[k])));
    }
  }
  return twTextOf(result);
}
