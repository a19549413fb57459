// bufALLOC (r, n): gives a MEMORY object n zero bytes to work in (INITIALIZE): a block
// for n bytes, position 0 and .len = n. A negative n counts as 0. ebx is kept, as the
// generated code goes on addressing the object through it.
#include "buffers.h"

extern "C" {

TW_STDCALL void bufALLOC(RAM* r, int32_t n) {
  if (n < 0) n = 0;
  twBufInit(r, n);
  memset(r->loc, 0, static_cast<size_t>(n) + 1);
  r->len = n;
}
}
