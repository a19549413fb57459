// The ring of eight temporary RAMs through which string routines return their results:
// twB0, the six RAMs inside twB1, twB7, then twB0 again. bufaddr points at the current
// one; it is 0 at start, so the first advance lands on twB0.
#include "buffers.h"

extern "C" {

RAM* twNextTemporary() {
  const uintptr_t first = reinterpret_cast<uintptr_t>(&twB0);
  const uintptr_t last = reinterpret_cast<uintptr_t>(&twB7);
  const uintptr_t current = reinterpret_cast<uintptr_t>(bufaddr);
  uintptr_t next = current < first ? first : current + sizeof(RAM);
  if (next > last) next = first;
  bufaddr = reinterpret_cast<RAM*>(next);
  return bufaddr;
}

RAM* twNewTemporary(int32_t size) {
  RAM* r = twNextTemporary();
  twBufInit(r, size > 0 ? size : 0);
  return r;
}

RAM* twTemporaryCopy(const void* source, int32_t count) {
  RAM* r = twNewTemporary(count);
  twBufWrite(source, r, count);
  return r;
}
}
