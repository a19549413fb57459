// Arrays: sizing an array from its bounds, element addresses and the index check.
//
// arrayinit refuses shapes it cannot hold instead of allocating a wrapped-around size:
// a dimension whose upper bound lies more than one below its lower bound raises
// "Array index error", a total size beyond 2 GiB raises "Insufficient memory".
#include "buffers.h"
#include "errors.h"

namespace {

constexpr int kMaxDimensions = 5;

int dimensionsOf(const Array* a) {
  const int count = a->lastDimension + 1;
  return count < kMaxDimensions ? count : kMaxDimensions;
}

// An array's first 20 bytes are those of a RAM; the buffer routines touch only these.
RAM* headOf(Array* a) {
  return reinterpret_cast<RAM*>(a);
}

// Fills the strides from the element size in stride[0]; returns the total data size.
int32_t computeStrides(Array* a) {
  int64_t total = a->stride[0];
  for (int k = 0; k < dimensionsOf(a); ++k) {
    a->stride[k] = static_cast<int32_t>(total);
    const int64_t count = static_cast<int64_t>(a->upper[k]) - a->lower[k] + 1;
    if (count < 0) twRuntimeError(twErrArrayIndex);
    total *= count;
    if (total < 0 || total > INT32_MAX) twRuntimeError(twErrInsufficientMemory);
  }
  return static_cast<int32_t>(total);
}

}  // namespace

extern "C" {

char* twArrayElement(const Array* a, const int32_t* indexes) {
  uint32_t offset = 0;
  for (int k = 0; k < dimensionsOf(a); ++k) {
    const uint32_t base = a->lowerBoundsUsed ? static_cast<uint32_t>(a->lower[k]) : 0;
    offset += (static_cast<uint32_t>(indexes[k]) - base) * static_cast<uint32_t>(a->stride[k]);
  }
  return a->loc + offset;
}

// An address below the data counts as outside too.
void twArrayCheck(Array* a, const char* element) {
  const uint32_t offset = static_cast<uint32_t>(element - a->loc);
  if (offset >= static_cast<uint32_t>(a->len)) twRuntimeError(twErrArrayIndex);
  a->position = static_cast<int32_t>(offset) + a->stride[0];
}

// keep = 0 (DIM): a fresh (or reused, not cleared) block for the data. keep != 0
// (REDIM): the block grows to exactly the new size with its contents kept.
TW_STDCALL void arrayinit(Array* a, int32_t keep) {
  const int32_t total = computeStrides(a);
  if (!keep) {
    twBufInit(headOf(a), total);
  } else if (total > a->len) {
    twBufResize(headOf(a), static_cast<uint32_t>(total));
  }
  a->len = total;
}
}
