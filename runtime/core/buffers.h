// C++ bodies of the RAM buffer routines and the temporary ring, for the library's own
// modules. The exported routines (_bufinit@8, _bufwrite@12, _sbufaddr@0 ...) are thin
// entry stubs around these.
//
// Every string routine builds its result the same way: twNewTemporary (or
// twTemporaryCopy) for the next RAM of the ring, twBufWrite to fill it, and returns the
// RAM's text. A result stays valid until eight further temporaries have been taken.
#pragma once

#include "runtime.h"

extern "C" {

// (Re)allocates r for `size` bytes; position = len = 0, first data byte 0. A held block
// is kept when it is large enough and has less than 256 bytes of slack.
void twBufInit(RAM* r, int32_t size);

// Grows the block of r by the growth rule (size + size/4 + 16, two low bits inverted),
// keeping its contents; position and len unchanged. A RAM without a block gets one.
void twBufRealloc(RAM* r, int32_t size);

// Re-allocates the block of r to exactly `bytes` (a new block when r holds none),
// contents kept; raises "Insufficient memory" on failure. Does not touch position/len.
void twBufResize(RAM* r, uint32_t bytes);

// Writes `count` bytes at r's position; returns {loc, new position}.
Text twBufWrite(const void* source, RAM* r, int32_t count);

// position = len = 0, then twBufWrite.
Text twBufAssign(const void* source, RAM* r, int32_t count);

// position = len = the count of bytes before the first 0 byte; returns {loc, count}.
Text twBufStrLen(RAM* r);

// Sets position = len = `length` and the 0 byte after it, for a result written
// directly into r's block (which must hold length + 1 bytes); returns {loc, length}.
Text twBufSetLength(RAM* r, int32_t length);

// Advances bufaddr to the next RAM of the temporary ring and returns it.
RAM* twNextTemporary();

// The next temporary of the ring, initialised for `size` bytes (negative counts as 0):
// how every string routine starts its result.
RAM* twNewTemporary(int32_t size);

// The next temporary holding a copy of `count` bytes from `source` (none when count
// is 0 or less).
RAM* twTemporaryCopy(const void* source, int32_t count);

// The text a RAM holds: {loc, len}.
inline Text twTextOf(const RAM* r) {
  return {r->loc, static_cast<uint32_t>(r->len)};
}

// A result made of `count` bytes from `source`, in the next temporary.
inline Text twResult(const void* source, int32_t count) {
  return twTextOf(twTemporaryCopy(source, count));
}
}
