// LIST objects: a RAM whose data is a sequence of items, each item's text followed by
// CR LF. Item indexes are 0-based.
//
// slWRITELINE: appends text + CR LF.  slINDEXOF: the index of the first item equal to
// the text (the last item counts only when it ends with CR LF), or -1.  slDELITEM
// removes an item; slINSERTITEM puts an item before the item of that index (after the
// last item when the index is past the end); slEXCHANGE swaps two items; slBUILD joins
// items first..last with a separator.
//
// An index out of range changes nothing: a negative one for every routine, one past
// the last item for slDELITEM and slEXCHANGE. slBUILD stops at the last item.
#include "buffers.h"
#include "files.h"
#include "string_routines.h"

namespace {

const char kLineEnd[] = {13, 10};

// The offset just after the n-th CR LF of the first `length` bytes (n >= 1), or -1.
int32_t afterLineEnds(const char* text, int32_t length, int32_t n) {
  for (int32_t k = 0; k + 1 < length; ++k) {
    if (text[k] == 13 && text[k + 1] == 10 && --n == 0) return k + 2;
  }
  return -1;
}

// The offset after the last CR LF of the text (0 when there is none).
int32_t afterLastLineEnd(const char* text, int32_t length) {
  for (int32_t k = length - 2; k >= 0; --k) {
    if (text[k] == 13 && text[k + 1] == 10) return k + 2;
  }
  return 0;
}

bool sameBytes(const char* a, const char* b, int32_t count) {
  for (int32_t k = 0; k < count; ++k) {
    if (a[k] != b[k]) return false;
  }
  return true;
}

// Where item `index` starts and where its CR LF ends, within the list's data.
struct Item {
  int32_t start = -1;
  int32_t end = -1;  // just after its CR LF
};

Item findItem(const RAM* r, int32_t index) {
  if (index < 0 || !r->loc) return {};
  const int32_t length = twDataLength(r);
  const int32_t start = index == 0 ? 0 : afterLineEnds(r->loc, length, index);
  if (start < 0) return {};
  const int32_t end = afterLineEnds(r->loc + start, length - start, 1);
  if (end < 0) return {};
  return {start, start + end};
}

int32_t itemCount(const char* text, int32_t length) {
  int32_t count = 0;
  for (int32_t k = 0; k + 1 < length; ++k) count += text[k] == 13 && text[k + 1] == 10;
  const bool unterminated = length > 0 && afterLastLineEnd(text, length) < length;
  return count + (unterminated ? 1 : 0);
}

Text deleteItem(RAM* r, int32_t index) {
  const Item item = findItem(r, index);
  if (item.start >= 0) {
    const int32_t length = twDataLength(r);
    memmove(r->loc + item.start, r->loc + item.end, static_cast<size_t>(length - item.end));
    twBufSetLength(r, length - (item.end - item.start));
  }
  return {r->loc, static_cast<uint32_t>(r->len)};
}

Text insertItem(const char* text, int32_t length, RAM* r, int32_t index) {
  if (index < 0) return twTextOf(r);
  RAM* item = twNewTemporary(length + 2);
  twBufWrite(text, item, length);
  twBufWrite(kLineEnd, item, 2);
  const int32_t listLength = twDataLength(r);
  int32_t point = index == 0 ? 0 : afterLineEnds(r->loc, listLength, index);
  if (point < 0) point = afterLastLineEnd(r->loc, listLength);
  const Text rebuilt = twInsert(point + 1, item->loc, item->len, r->loc, listLength);
  twBufInit(r, static_cast<int32_t>(rebuilt.length) + 1);
  return twBufWrite(rebuilt.address, r, static_cast<int32_t>(rebuilt.length));
}

// A copy of item `index` without its CR LF, in a temporary.
Text itemCopy(const RAM* r, int32_t index) {
  const Item item = findItem(r, index);
  return twResult(r->loc + item.start, item.end - item.start - 2);
}

}  // namespace

extern "C" {

Text twListWriteLine(const char* text, int32_t length, RAM* r) {
  twBufWrite(text, r, length);
  return twBufWrite(kLineEnd, r, 2);
}

TW_STDCALL int32_t slINDEXOF(RAM* r, const char* text, int32_t length) {
  const int32_t listLength = twDataLength(r);
  int32_t itemStart = 0;
  int32_t index = 0;
  while (itemStart < listLength) {
    const int32_t next = afterLineEnds(r->loc + itemStart, listLength - itemStart, 1);
    if (next < 0) return -1;
    if (next - 2 == length && sameBytes(r->loc + itemStart, text, length)) return index;
    itemStart += next;
    ++index;
  }
  return -1;
}

// The list length argument is the list's .len as the generated code pushes it.
Text twListDelete(int32_t index, RAM* r, int32_t) {
  return deleteItem(r, index);
}

Text twListInsert(const char* text, int32_t length, RAM* r, int32_t, int32_t index) {
  return insertItem(text, length, r, index);
}

TW_STDCALL void slEXCHANGE(RAM* r, int32_t i, int32_t j) {
  if (i == j || findItem(r, i).start < 0 || findItem(r, j).start < 0) return;
  const Text itemI = itemCopy(r, i);
  const Text itemJ = itemCopy(r, j);
  deleteItem(r, j);
  insertItem(itemI.address, static_cast<int32_t>(itemI.length), r, j);
  deleteItem(r, i);
  insertItem(itemJ.address, static_cast<int32_t>(itemJ.length), r, i);
}

Text twListBuild(const char* separator, int32_t separatorLength, int32_t last, int32_t first,
                 const char* text, int32_t length) {
  static RAM built;
  twBufInit(&built, 123);
  const int32_t lastItem = itemCount(text, length) - 1;
  if (last > lastItem) last = lastItem;
  for (int32_t k = first < 0 ? 0 : first; k <= last; ++k) {
    const Text item = twField(k + 1, kLineEnd, 2, text, length);
    twBufWrite(item.address, &built, static_cast<int32_t>(item.length));
    if (k < last) twBufWrite(separator, &built, separatorLength);
  }
  return twTextOf(&built);
}
}
