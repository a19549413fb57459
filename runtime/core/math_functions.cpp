// The FPU functions LN, LOG, EXP, ^ (hXEXPY), ACOS, ASIN, HCOS, HSIN and HTAN.
//
// All work on x87 extended values with the FPU's own instructions (fyl2x, f2xm1,
// fscale, fpatan, fsqrt). Results outside a function's domain follow the FPU: LN and
// LOG of 0 give minus infinity and of a negative number a NaN, ACOS and ASIN of values
// beyond 1 a NaN; STR$ shows such values as "ERROR".
// - LOG is the logarithm to base 10, LN the natural one.
// - x ^ y: x^0 = 1 (for every x); 0^y = 0 for y > 0 and infinity for y < 0; an integer
//   y with |y| <= 64 is computed by repeated squaring, so small powers are exact; a
//   negative x needs an integer y (the sign follows its parity), else NaN; other
//   powers are 2^(y * log2 x).
// - HSIN and HTAN use e^x - 1 computed directly for small arguments, so they keep
//   their precision near 0.
#include "runtime.h"

namespace {

constexpr long double kLargestSquaringExponent = 64;

long double log2Times(long double y, long double x) {  // y * log2(x)
  long double result;
  __asm__("fyl2x" : "=t"(result) : "0"(x), "u"(y) : "st(1)");
  return result;
}

long double naturalLog2() {
  long double result;
  __asm__("fldln2" : "=t"(result));
  return result;
}

long double decimalLog2() {
  long double result;
  __asm__("fldlg2" : "=t"(result));
  return result;
}

long double log2OfE() {
  long double result;
  __asm__("fldl2e" : "=t"(result));
  return result;
}

long double squareRoot(long double x) {
  long double result;
  __asm__("fsqrt" : "=t"(result) : "0"(x));
  return result;
}

long double arcTangent(long double y, long double x) {  // atan(y / x), by quadrant
  long double result;
  __asm__("fpatan" : "=t"(result) : "0"(x), "u"(y) : "st(1)");
  return result;
}

long double roundToInteger(long double x) {
  long double result;
  __asm__("frndint" : "=t"(result) : "0"(x));
  return result;
}

// 2^f - 1 for |f| <= 1.
long double powerOfTwoMinusOne(long double f) {
  long double result;
  __asm__("f2xm1" : "=t"(result) : "0"(f));
  return result;
}

// x * 2^n for an integral n.
long double scale(long double x, long double n) {
  long double result;
  __asm__("fscale" : "=t"(result) : "0"(x), "u"(n));
  return result;
}

long double infinity() {
  return __builtin_infl();
}

long double notANumber() {
  return __builtin_nanl("");
}

bool isInfinite(long double x) {
  return x == infinity() || x == -infinity();
}

long double powerOfTwo(long double y) {
  if (y != y) return y;
  if (isInfinite(y)) return y > 0 ? y : 0;
  const long double n = roundToInteger(y);
  return scale(powerOfTwoMinusOne(y - n) + 1, n);
}

long double exponential(long double x) {
  return powerOfTwo(x * log2OfE());
}

// e^x - 1, precise for small x.
long double exponentialMinusOne(long double x) {
  const long double y = x * log2OfE();
  if (y >= -1 && y <= 1) return powerOfTwoMinusOne(y);
  return exponential(x) - 1;
}

long double integerPower(long double x, long double exponent) {
  uint32_t n = static_cast<uint32_t>(exponent < 0 ? -exponent : exponent);
  long double result = 1;
  for (long double factor = x; n != 0; n >>= 1, factor *= factor) {
    if (n & 1) result *= factor;
  }
  return exponent < 0 ? 1 / result : result;
}

bool isInteger(long double y) {
  return roundToInteger(y) == y;
}

}  // namespace

extern "C" {

long double twLn(long double x) {
  return log2Times(naturalLog2(), x);
}

long double twLog(long double x) {
  return log2Times(decimalLog2(), x);
}

long double twExp(long double x) {
  return exponential(x);
}

long double twPower(long double y, long double x) {
  if (y == 0) return 1;
  if (x == 0) return y > 0 ? 0 : infinity();
  if (isInteger(y) && y >= -kLargestSquaringExponent && y <= kLargestSquaringExponent) {
    return integerPower(x, y);
  }
  if (x > 0) return powerOfTwo(log2Times(y, x));
  if (x != x || !isInteger(y)) return notANumber();
  const long double magnitude = powerOfTwo(log2Times(y, -x));
  return isInteger(y / 2) ? magnitude : -magnitude;
}

long double twArcCos(long double x) {
  return arcTangent(squareRoot((1 - x) * (1 + x)), x);
}

long double twArcSin(long double x) {
  return arcTangent(x, squareRoot((1 - x) * (1 + x)));
}

long double twHyperbolicCos(long double x) {
  const long double e = exponential(x < 0 ? -x : x);
  return (e + 1 / e) / 2;
}

long double twHyperbolicSin(long double x) {
  if (x > -1 && x < 1) {
    const long double m = exponentialMinusOne(x);
    return (m + m / (m + 1)) / 2;
  }
  const long double e = exponential(x);
  return (e - 1 / e) / 2;
}

long double twHyperbolicTan(long double x) {
  constexpr long double kSaturation = 23;  // beyond it tanh is 1 in extended precision
  if (x > kSaturation) return 1;
  if (x < -kSaturation) return -1;
  const long double m = exponentialMinusOne(2 * x);
  return m / (m + 2);
}
}
