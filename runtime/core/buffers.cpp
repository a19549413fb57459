// RAM buffers: the allocation policy and the buffer routines.
//
// A block is movable, zero-filled, shareable global memory (flags 0x2042), locked as
// soon as it is allocated and never unlocked; .loc is the locked address and .siz the
// size the system reports for the block. Sizes handed to the system are rounded with
// their two low bits inverted: n + 16 for bufinit, n + n/4 + 16 for bufrealloc.
//
// Beyond the plain rules, three guards keep data intact:
// - a RAM that holds no block yet (a zero descriptor) gets one on its first write
//   instead of writing through a null address;
// - bufrealloc never shrinks a block below the data it holds;
// - a write whose end would not fit in 32 bits raises "Insufficient memory" instead of
//   wrapping around, and a source inside the growing block itself is followed when
//   the block moves.
#define WIN32_LEAN_AND_MEAN
#include "buffers.h"

#include <windows.h>

#include "errors.h"

namespace {

constexpr UINT kBlockFlags = GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE;
static_assert(kBlockFlags == 0x2042, "movable, zero-filled, shareable");

// A held block is replaced by bufinit once it has this much slack or more.
constexpr uint32_t kMaxSlack = 256;
// bufwrite asks for this much beyond the need when it grows a block.
constexpr uint32_t kWriteHeadroom = 128;

uint32_t initRequest(uint32_t size) {
  return (size + 16) ^ 3;
}
uint32_t growRequest(uint32_t size) {
  return (size + (size >> 2) + 16) ^ 3;
}

// Locks a freshly (re)allocated block and records it in r.
void adopt(RAM* r, HGLOBAL block) {
  void* data = block ? GlobalLock(block) : nullptr;
  if (!data) twRuntimeError(twErrInsufficientMemory);
  r->memory = block;
  r->loc = static_cast<char*>(data);
  r->siz = static_cast<int32_t>(GlobalSize(block));
}

void allocate(RAM* r, uint32_t bytes) {
  adopt(r, GlobalAlloc(kBlockFlags, bytes));
}

// Makes room for `need` bytes before a write. `source` is the write's source; when it
// lies inside r's own block it is moved along with the block.
const char* reserve(RAM* r, int64_t need, const char* source) {
  if (need > INT32_MAX) twRuntimeError(twErrInsufficientMemory);
  if (r->memory && r->siz > need) return source;
  const char* oldLoc = r->loc;
  const bool inside = r->memory && source >= oldLoc && source < oldLoc + r->siz;
  twBufRealloc(r, static_cast<int32_t>((static_cast<uint32_t>(need) + kWriteHeadroom) ^ 3));
  return inside ? r->loc + (source - oldLoc) : source;
}

}  // namespace

extern "C" {

void twBufInit(RAM* r, int32_t size) {
  const uint32_t wanted = initRequest(static_cast<uint32_t>(size));
  if (r->memory) {
    const uint32_t held = static_cast<uint32_t>(r->siz);
    const bool fits = held >= wanted && held - wanted < kMaxSlack;
    if (!fits) {
      GlobalFree(r->memory);
      r->memory = nullptr;
    }
  }
  if (!r->memory) allocate(r, wanted);
  r->position = 0;
  r->len = 0;
  r->loc[0] = 0;
}

void twBufResize(RAM* r, uint32_t bytes) {
  if (!r->memory) return allocate(r, bytes);
  adopt(r, GlobalReAlloc(r->memory, bytes, kBlockFlags));
}

void twBufRealloc(RAM* r, int32_t size) {
  const uint32_t wanted = growRequest(static_cast<uint32_t>(size));
  if (r->memory && static_cast<int64_t>(wanted) <= r->len) return;
  twBufResize(r, wanted);
}

Text twBufWrite(const void* source, RAM* r, int32_t count) {
  const char* from = static_cast<const char*>(source);
  if (count > 0) {
    from = reserve(r, static_cast<int64_t>(r->position) + count + 1, from);
    memmove(r->loc + r->position, from, static_cast<size_t>(count));
    r->position += count;
  }
  if (r->len <= r->position) {
    if (!r->memory || r->siz <= r->position)
      reserve(r, static_cast<int64_t>(r->position) + 1, from);
    r->len = r->position;
    r->loc[r->position] = 0;
  }
  return {r->loc, static_cast<uint32_t>(r->position)};
}

Text twBufAssign(const void* source, RAM* r, int32_t count) {
  r->position = 0;
  r->len = 0;
  return twBufWrite(source, r, count);
}

Text twBufStrLen(RAM* r) {
  int32_t count = 0;
  if (r->loc) {
    while (count < r->siz && r->loc[count]) ++count;
  }
  r->position = count;
  r->len = count;
  return {r->loc, static_cast<uint32_t>(count)};
}

Text twBufSetLength(RAM* r, int32_t length) {
  r->position = length;
  r->len = length;
  r->loc[length] = 0;
  return twTextOf(r);
}

// The exported stack routines without a string result.

TW_STDCALL void bufrealloc(RAM* r, int32_t size) {
  twBufRealloc(r, size);
}

// Overlapping ranges are copied as if through a scratch copy.
TW_STDCALL void bufcopy(const void* source, void* destination, int32_t count) {
  if (count > 0) memmove(destination, source, static_cast<size_t>(count));
}
}
