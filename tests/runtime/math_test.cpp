// The FPU functions LN, LOG, EXP, ^, ACOS, ASIN, HCOS, HSIN and HTAN.
#include "doctest.h"
#include "regcall.h"

RUNTIME_ENTRY(hLN, "_hLN@0");
RUNTIME_ENTRY(hLOG, "_hLOG@0");
RUNTIME_ENTRY(hEXP, "_hEXP@0");
RUNTIME_ENTRY(hXEXPY, "_hXEXPY@0");
RUNTIME_ENTRY(hACOS, "_hACOS@0");
RUNTIME_ENTRY(hASIN, "_hASIN@0");
RUNTIME_ENTRY(hHCOS, "_hHCOS@0");
RUNTIME_ENTRY(hHSIN, "_hHSIN@0");
RUNTIME_ENTRY(hHTAN, "_hHTAN@0");

namespace {

// The constants have more digits than an 80-bit real can hold, and the L suffix keeps them from
// being rounded to double first.
constexpr long double kPi = 3.14159265358979323846264338327950288L;
constexpr long double kE = 2.71828182845904523536028747135266250L;
const long double kInfinity = __builtin_infl();

// Calls `routine` with `operands` (the last on top) and returns its one result,
// checking that every other register and the FPU stack depth are as they should be.
long double call(const void* routine, long double x, long double y = 0, uint32_t operands = 1) {
  FpuCall c{};
  // Each register gets its own marker value, so a changed or swapped register shows up in the
  // checks on eax, ecx and esi.
  c.regs = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
  // With one operand, y is stored in the array but not pushed.
  c.pushCount = operands;
  c.stack[0] = x;
  c.stack[1] = y;
  c.popCount = 1;
  fpucall(routine, &c);
  CHECK(c.leftOver == 0);
  CHECK(c.regs.eax == 0x11);
  CHECK(c.regs.ecx == 0x33);
  CHECK(c.regs.esi == 0x55);
  return c.stack[0];
}

// The error is relative, except for an expected 0, where dividing is impossible and an absolute
// limit applies. A NaN fails each comparison and so gives false. An expected infinity gives false
// too, since infinity divided by itself is NaN.
bool close(long double actual, long double expected) {
  if (expected == 0) return actual < 1e-18L && actual > -1e-18L;
  const long double error = actual / expected - 1;
  return error < 1e-17L && error > -1e-17L;
}

}  // namespace

TEST_CASE("the FPU functions") {
  struct Case {
    const void* routine;
    long double x, result;
  };
  // The tiny arguments test cancellation: computing HSIN(1e-10) as half the difference of two
  // exponentials near 1 would leave only about nine correct digits. At 100, HTAN differs from 1 by
  // far less than an 80-bit real can show.
  const Case cases[] = {
      {hLN, 1, 0},
      {hLN, kE, 1},
      {hLOG, 1000, 3},
      {hLOG, 0.01L, -2},
      {hEXP, 0, 1},
      {hEXP, 1, kE},
      {hEXP, -1, 1 / kE},
      {hACOS, 1, 0},
      {hACOS, 0, kPi / 2},
      {hACOS, -1, kPi},
      {hASIN, 1, kPi / 2},
      {hASIN, 0.5L, kPi / 6},
      {hASIN, -1, -kPi / 2},
      {hHCOS, 0, 1},
      {hHCOS, 1, 1.54308063481524377847790562075706168L},
      {hHCOS, -1, 1.54308063481524377847790562075706168L},
      {hHSIN, 1, 1.17520119364380145688238185059560082L},
      {hHSIN, -2, -3.62686040784701876766821398280126170L},
      {hHSIN, 1e-10L, 1.00000000000000000000166666666666667e-10L},
      {hHTAN, 0.5L, 0.462117157260009758502318483643672548L},
      {hHTAN, 1e-12L, 1e-12L},
      {hHTAN, 100, 1},
      {hHTAN, -100, -1},
  };
  for (const Case& c : cases) {
    CAPTURE(static_cast<double>(c.x));
    CAPTURE(static_cast<double>(c.result));
    CHECK(close(call(c.routine, c.x), c.result));
  }
  CHECK(call(hLN, 0) == -kInfinity);
  // NaN is the one value that differs from itself, so comparing it with itself detects it.
  const long double nan = call(hLN, -1);
  CHECK(nan != nan);
  const long double beyond = call(hACOS, 2);
  CHECK(beyond != beyond);
}

TEST_CASE("hXEXPY raises the left operand to the power of the right") {
  struct Case {
    long double base, exponent, result;
  };
  // The odd exponent 3 keeps the sign of -2 and the even 2 drops it. 0 to the power 0 is defined
  // as 1. 3^65 has more significant bits than the 64 of an 80-bit real, so that result is
  // necessarily rounded.
  const Case exact[] = {
      {2, 10, 1024},
      {10, 15, 1e15L},
      {-2, 3, -8},
      {-2, 2, 4},
      {2, -2, 0.25L},
      {0, 0, 1},
      {7, 0, 1},
      {0, 2, 0},
      {1.5L, 2, 2.25L},
      {0, -1, kInfinity},
      {-3, 65, -10301051460877537453973547267843.0L},
  };
  for (const Case& c : exact) {
    CAPTURE(static_cast<double>(c.base));
    CAPTURE(static_cast<double>(c.exponent));
    const long double result = call(hXEXPY, c.base, c.exponent, 2);
    // Equality is tried first because close() cannot confirm an infinite result, which 0 to the
    // power -1 needs.
    CHECK((result == c.result || close(result, c.result)));
  }
  // Exponents of 0.5 cannot be reached by repeated multiplication, so these two cover the
  // fractional path.
  CHECK(close(call(hXEXPY, 2, 0.5L, 2), 1.41421356237309504880168872420969808L));
  CHECK(close(call(hXEXPY, 9, 0.5L, 2), 3));
  CHECK(close(call(hXEXPY, 10, 100, 2), 1e100L));
  const long double root = call(hXEXPY, -8, 1.0L / 3, 2);
  CHECK(root != root);  // a negative base needs an integer exponent
}
