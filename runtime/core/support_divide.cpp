// 64-bit division helpers that the C++ compiler calls for 64-bit / and % on i386
// (___udivdi3, ___umoddi3, ___divdi3, ___moddi3), so programs need no libgcc. Signed
// quotients truncate toward zero; a remainder takes the dividend's sign. A zero
// divisor raises the processor's divide error, as a 32-bit division would.
#include "runtime.h"

namespace {

struct QuotientRemainder {
  uint64_t quotient;
  uint64_t remainder;
};

uint32_t divideError() {
  volatile uint32_t zero = 0;
  return 1 / zero;
}

// Restoring binary long division; only shifts, compares and subtractions, so it needs
// no helper itself.
QuotientRemainder divide(uint64_t dividend, uint64_t divisor) {
  if (divisor == 0) return {divideError(), 0};
  if ((dividend >> 32) == 0 && (divisor >> 32) == 0) {
    const uint32_t n = static_cast<uint32_t>(dividend);
    const uint32_t d = static_cast<uint32_t>(divisor);
    return {n / d, n % d};
  }
  if (divisor >> 63) {
    const bool fits = dividend >= divisor;
    return {fits ? 1u : 0u, fits ? dividend - divisor : dividend};
  }
  QuotientRemainder result{0, 0};
  for (int bit = 63; bit >= 0; --bit) {
    result.remainder = (result.remainder << 1) | ((dividend >> bit) & 1);
    if (result.remainder >= divisor) {
      result.remainder -= divisor;
      result.quotient |= uint64_t{1} << bit;
    }
  }
  return result;
}

uint64_t magnitude(int64_t value) {
  const uint64_t bits = static_cast<uint64_t>(value);
  return value < 0 ? 0 - bits : bits;
}

uint64_t withSign(uint64_t value, bool negative) {
  return negative ? 0 - value : value;
}

}  // namespace

extern "C" {

uint64_t __udivdi3(uint64_t a, uint64_t b) {
  return divide(a, b).quotient;
}

uint64_t __umoddi3(uint64_t a, uint64_t b) {
  return divide(a, b).remainder;
}

int64_t __divdi3(int64_t a, int64_t b) {
  const uint64_t q = divide(magnitude(a), magnitude(b)).quotient;
  return static_cast<int64_t>(withSign(q, (a < 0) != (b < 0)));
}

int64_t __moddi3(int64_t a, int64_t b) {
  const uint64_t r = divide(magnitude(a), magnitude(b)).remainder;
  return static_cast<int64_t>(withSign(r, a < 0));
}
}
