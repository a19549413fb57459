// The runtime's random generator, shared with the enciphering of FILE and MEMORY
// objects, whose data depend on its exact sequence.
#pragma once

#include "runtime.h"

extern "C" {

// The generator state: one unsigned 32-bit number, 12345678 at start.
extern uint32_t twRandomState;

// Advances the state one step and returns the new state (see random.cpp).
uint32_t twRandomStep();

// The hRND result for n != 0: an integer 0..n for n > 0, -(0..-n) for n < 0.
int32_t twRandomInteger(int32_t n);
}
