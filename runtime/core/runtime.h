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

#include <stddef.h>
#include <stdint.h>

// Routines exported with their stdcall link names ("_" + name + "@" + argument bytes).
#define TW_STDCALL __attribute__((stdcall))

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

// A string value as generated code holds it: address in esi, length in ecx. Returned
// from C++ in eax:edx, which the entry stubs move to esi:ecx.
struct Text {
  const char* address;
  uint32_t length;
};

// The descriptor of an array variable, 84 bytes: the first five fields of a RAM, then
// the shape that the declaration fills in. Elements are stored with the first index
// varying fastest.
struct Array {
  char* loc;                 // element data
  int32_t position;          // offset just after the element last checked by array1
  int32_t len;               // size of the element data in bytes
  int32_t siz;               // capacity of the block
  void* memory;              // movable global memory handle; 0 when no block is held
  uint8_t lastDimension;     // number of dimensions minus one
  uint8_t elementType;       // type code of the elements (not read by the runtime)
  uint16_t lowerBoundsUsed;  // not 0 when the declaration gave lower bounds
  int32_t lower[5];          // lower bound per dimension
  int32_t upper[5];          // upper bound per dimension
  int32_t stride[5];         // bytes per step of each index; stride[0] = element size
};
static_assert(sizeof(Array) == 84, "ARRAY is 84 bytes");

extern "C" {

// Provided by the library itself (the compiler may emit calls to them).
void* memcpy(void* destination, const void* source, size_t count);
void* memmove(void* destination, const void* source, size_t count);
void* memset(void* destination, int value, size_t count);

// Runtime globals defined by the program (data template).
extern RAM* bufaddr;  // current temporary of the ring
extern RAM buf2;
extern RAM twC0, twC1, twC2;
extern RAM twB0;  // first RAM of the temporary ring; twB1 holds six more, then twB7
extern RAM twB7;
extern int32_t twItem;
extern char twNull[2];
extern char twSpace[2];
extern uint32_t twStdI, twStdO, twStdE;
extern uint32_t tw0, tw1, tw2, tw3, tw4, tw5, tw6, tw7, tw8, tw9, tw10;

// Length of the zero-terminated text at `text`; the body of hLEN.
uint32_t twTextLength(const char* text);
}
