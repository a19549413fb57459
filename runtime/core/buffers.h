// C++ bodies of the RAM buffer routines and the temporary ring, for the library's own
// modules. The exported routines (_bufinit@8, _bufwrite@12, _sbufaddr@0 ...) are thin
// entry stubs around these.
#pragma once

#include "runtime.h"

extern "C" {

// (Re)allocates r for `size` bytes; position = len = 0, first data byte 0.
void twBufInit(RAM* r, int32_t size);

// Grows the block of r, keeping its contents; position and len unchanged.
void twBufRealloc(RAM* r, int32_t size);

// Writes `count` bytes at r's position; returns {loc, new position}.
Text twBufWrite(const void* source, RAM* r, int32_t count);

// position = len = 0, then twBufWrite.
Text twBufAssign(const void* source, RAM* r, int32_t count);

// Advances bufaddr to the next RAM of the temporary ring and returns it.
RAM* twNextTemporary();

// The next temporary of the ring, initialised for `size` bytes: how every string
// routine starts its result.
RAM* twNewTemporary(int32_t size);

}
