// C++ bodies of the FILE, MEMORY and LIST routines, for the library's own modules.
#pragma once

#include "runtime.h"

extern "C" {

// The current objects: fOPEN, fCLOSE, fSETPOSITION and fWRITELINE act on twDst;
// fEOF, fGETPOSITION and fSIZE on twSrc. Generated code stores an address there.
extern RAM* twDst;
extern RAM* twSrc;

// fREADWRI: moves up to `count` bytes between `address` and r (write != 0: into r),
// through r's block when it holds one, else through its file. Returns the bytes moved.
int32_t twReadWrite(RAM* r, void* address, int32_t count, int32_t write);

// The bytes still to read from r: .len - position for a block, the file's size - its
// position for a file (at most INT32_MAX); 0 when nothing can be read.
int32_t twBytesAvailable(const RAM* r);

// The bytes of data r's block really holds: .len, but never more than the block's
// capacity (a program may set LENGTH to anything); 0 without a block.
int32_t twDataLength(const RAM* r);

// True when r has an open file (a failed open leaves an invalid handle).
bool twHasFile(const RAM* r);
}
