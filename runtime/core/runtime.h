// Internal interface of the runtime library TarnRT11, shared by its modules.
//
// Conventions of the library:
// - Routines that generated code calls are stdcall with decorated link names
//   ("_" + name + "@" + argument bytes). Routines decorated "@0", and stack routines
//   that return a string in esi/ecx, have a small assembly entry stub (a *_stub.S
//   file beside the C++ code): it saves the registers the routine must keep, passes
//   the values to a cdecl C++ implementation declared here, and moves the result
//   back into registers.
// - The code is freestanding: no C runtime, only Win32 calls. Helpers that the C++
//   compiler itself may call (memcpy, memset, 64-bit division, stack probes) are
//   provided by the library.
// - The runtime globals (bufaddr, buf2, the temporary ring twB0..twB7, tw0..tw10 ...)
//   are defined by the program's data template and exported with a "_" prefix; the
//   library only refers to them.
#pragma once

#include <stdint.h>

// The buffer descriptor behind every string variable, temporary, FILE, MEMORY and
// LIST object: seven 32-bit fields, 28 bytes.
struct RAM {
  char* loc;         // address of the locked data block
  int32_t position;  // next read/write offset from loc
  int32_t len;       // logical length: the highest offset ever written
  int32_t siz;       // capacity in bytes, as the system reports the block
  void* memory;      // movable global memory handle; 0 when no block is held
  void* file;        // open file of a FILE object
  int32_t mode;      // open mode of a FILE object
};
static_assert(sizeof(RAM) == 28, "RAM is seven 32-bit fields");

// A string value as generated code holds it: address in esi, length in ecx.
struct Text {
  const char* address;
  uint32_t length;
};

extern "C" {

// Runtime globals defined by the program (data template).
extern RAM* bufaddr;  // current temporary of the ring
extern RAM buf2;
extern RAM twC0, twC1, twC2;
extern RAM twB0;  // first RAM of the temporary ring; twB1 holds six more, then twB7
extern RAM twB7;
extern int32_t twItem;
extern char twNull[2];
extern uint32_t twStdI, twStdO, twStdE;
extern uint32_t tw0, tw1, tw2, tw3, tw4, tw5, tw6, tw7, tw8, tw9, tw10;

// Length of the zero-terminated text at `text`; the body of hLEN.
uint32_t twTextLength(const char* text);

}
