// The random generator: the minimal-standard generator of Park and Miller computed by
// Schrage's method, without its final correction step.
//
// One step, with the state s taken as an unsigned 32-bit number:
//   q = s div 127773, r = s mod 127773,
//   s = 16807 * r - 2836 * q modulo 2^32 (a result that is negative as a signed number
//   stays as it is: 2^31 - 1 is not added).
// hRND (n) takes one step, then returns
//   n > 0: s mod (n + 1), unsigned, in eax (0..n);
//   n = 0: (s mod 16777215) / 16777215 on the FPU stack, in [0, 1), divided in x87
//          extended precision (fild of the remainder, fidiv by 16777215);
//   n < 0: -(s mod (-n + 1)), unsigned remainder, in eax (n..0). (This branch is our
//          choice; the plain rule would divide by 0 for n = -1.)
// hRNDSEED (seed) sets the state.
#include "random.h"

namespace {

constexpr uint32_t kQuotient = 127773;
constexpr uint32_t kMultiplier = 16807;
constexpr uint32_t kRemainderFactor = 2836;

}  // namespace

extern "C" {

uint32_t twRandomState = 12345678;

uint32_t twRandomStep() {
  const uint32_t q = twRandomState / kQuotient;
  const uint32_t r = twRandomState % kQuotient;
  twRandomState = kMultiplier * r - kRemainderFactor * q;
  return twRandomState;
}

int32_t twRandomInteger(int32_t n) {
  const uint32_t s = twRandomStep();
  if (n >= 0) return static_cast<int32_t>(s % (static_cast<uint32_t>(n) + 1));
  return static_cast<int32_t>(0u - s % (0u - static_cast<uint32_t>(n) + 1));
}

TW_STDCALL void hRNDSEED(uint32_t seed) {
  twRandomState = seed;
}
}
