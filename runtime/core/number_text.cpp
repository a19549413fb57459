// Numbers to text: mDW2STR, mINT2STR, mFPU2STR and hSTR$.
//
// The real-number text (mFPU2STR) keeps 16 significant digits and is produced exactly
// as follows; every step runs on the x87 FPU in extended precision:
// 1. 0 (either sign) gives "0"; a NaN or an infinity gives "ERROR".
// 2. e = log10 |x|, computed as `fldlg2; fld x; fabs; fyl2x`, truncated toward zero,
//    then lowered by 1 when the logarithm is negative.
// 3. e < 0: d = 15 decimals, scale s = 15. 0 <= e <= 15: d = s = 15 - e. e > 15:
//    exponent form, d = 15, s = 15 - e.
// 4. N = x * 10^s (twScaleByPowerOfTen) stored with `fbstp` as an 18-digit packed
//    decimal, rounded by the FPU's current mode (round to nearest even after finit).
//    A result that is not a valid packed decimal (infinity, overflow) gives "ERROR".
// 5. Fixed form: "-" for a negative x, the digits of N div 10^d ("0" when none), and
//    when d > 0 "." and the d digits of N mod 10^d. A carry (9.99... rounded to 10.0...)
//    thus shows as one more integer digit.
// 6. Exponent form: "-" for a negative x, the first digit of N, ".", the next 15 digits,
//    "E", the sign of the exponent and its value as four digits; the exponent is e, or
//    e + 1 when N has 17 digits (a carry). Result code 16.
// hSTR$ then removes the trailing "0"s of a fixed-form text that has a decimal point,
// and one trailing "." left over. (A fixed-form text without a point, 1E15 and above
// below the exponent form, keeps its zeros: 1000000000000000 must not become 1.)
#include "buffers.h"
#include "numbers.h"

namespace {

constexpr uint32_t kPowersOfTen[] = {1000000000, 100000000, 10000000, 1000000, 100000,
                                     10000,      1000,      100,      10,      1};

// The correctly rounded extended values of 10^(2^i); the first five are exact.
constexpr long double kBinaryPowersOfTen[] = {
    1e1L, 1e2L, 1e4L, 1e8L, 1e16L, 1e32L, 1e64L, 1e128L, 1e256L, 1e512L, 1e1024L, 1e2048L, 1e4096L};
constexpr int32_t kLargestStep = 4096;

// Real-number text layout.
constexpr int32_t kSignificantDigits = 16;
constexpr int32_t kPackedDigits = 18;
constexpr char kErrorText[] = "ERROR";

// hSTR$: the kinds of value and the size of the temporary it formats into.
enum : uint32_t { kUnsignedKind = 0, kSignedKind = 1, kRealKind = 2 };
constexpr int32_t kNumberTextSize = 59;

long double log10OfMagnitude(long double x) {
  long double result;
  __asm__("fldlg2\n\tfxch\n\tfabs\n\tfyl2x" : "=t"(result) : "0"(x));
  return result;
}

// Stores round(x) as packed decimal and unpacks its digits, most significant first,
// without leading zeros. Returns the digit count, or -1 when the FPU stored no valid
// packed decimal.
int32_t roundToDigits(long double x, char* digits) {
  uint8_t packed[10];
  __asm__("fbstp %0" : "=m"(packed) : "t"(x) : "st");
  int32_t count = 0;
  for (int32_t i = kPackedDigits - 1; i >= 0; --i) {
    const uint8_t nibble = (packed[i / 2] >> (i % 2 * 4)) & 15;
    if (nibble > 9) return -1;
    if (count == 0 && nibble == 0) continue;
    digits[count++] = static_cast<char>('0' + nibble);
  }
  return count;
}

char* copyText(char* out, const char* text, int32_t count) {
  while (count-- > 0) *out++ = *text++;
  return out;
}

char* fillZeros(char* out, int32_t count) {
  while (count-- > 0) *out++ = '0';
  return out;
}

// Step 5: digits of N split into the integer part and d decimals.
char* writeFixed(char* out, const char* digits, int32_t count, int32_t decimals) {
  const int32_t integerDigits = count - decimals;
  if (integerDigits > 0) {
    out = copyText(out, digits, integerDigits);
  } else {
    *out++ = '0';
  }
  if (decimals == 0) return out;
  *out++ = '.';
  if (integerDigits < 0) out = fillZeros(out, -integerDigits);
  const int32_t shown = integerDigits > 0 ? integerDigits : 0;
  return copyText(out, digits + shown, count - shown);
}

// Step 6.
char* writeExponent(char* out, const char* digits, int32_t count, int32_t exponent) {
  if (count > kSignificantDigits) ++exponent;
  *out++ = digits[0];
  *out++ = '.';
  const int32_t decimals = kSignificantDigits - 1;
  const int32_t available = count - 1 < decimals ? count - 1 : decimals;
  out = copyText(out, digits + 1, available);
  out = fillZeros(out, decimals - available);
  *out++ = 'E';
  *out++ = exponent < 0 ? '-' : '+';
  uint32_t magnitude = static_cast<uint32_t>(exponent < 0 ? -exponent : exponent);
  for (uint32_t divisor = 1000; divisor > 0; divisor /= 10) {
    *out++ = static_cast<char>('0' + magnitude / divisor % 10);
  }
  return out;
}

Text finish(char* buffer, char* end) {
  *end = 0;
  return {buffer, static_cast<uint32_t>(end - buffer)};
}

uint32_t writeError(char* buffer, Text* text) {
  *text = finish(buffer, copyText(buffer, kErrorText, sizeof kErrorText - 1));
  return twFixedForm;
}

}  // namespace

extern "C" {

long double twScaleByPowerOfTen(long double v, int32_t power) {
  uint32_t magnitude = static_cast<uint32_t>(power < 0 ? -static_cast<int64_t>(power) : power);
  for (; magnitude >= kLargestStep; magnitude -= kLargestStep) {
    v = power < 0 ? v / 1e4096L : v * 1e4096L;
  }
  long double factor = 1.0L;
  for (uint32_t bit = 0; magnitude != 0; ++bit, magnitude >>= 1) {
    if (magnitude & 1) factor *= kBinaryPowersOfTen[bit];
  }
  return power < 0 ? v / factor : v * factor;
}

Text twFormatUnsigned(uint32_t value, char* buffer) {
  char* out = buffer;
  for (uint32_t divisor : kPowersOfTen) {
    const uint32_t digit = value / divisor;
    value %= divisor;
    if (digit != 0 || out != buffer || divisor == 1) *out++ = static_cast<char>('0' + digit);
  }
  return {buffer, static_cast<uint32_t>(out - buffer)};
}

Text twFormatSigned(int32_t value, char* buffer) {
  if (value >= 0) return twFormatUnsigned(static_cast<uint32_t>(value), buffer);
  buffer[0] = '-';
  const Text digits = twFormatUnsigned(0u - static_cast<uint32_t>(value), buffer + 1);
  return {buffer, digits.length + 1};
}

uint32_t twFormatReal(const long double* value, char* buffer, Text* text) {
  const long double x = *value;
  char* out = buffer;
  if (x == 0) {
    *out++ = '0';
    *text = finish(buffer, out);
    return twFixedForm;
  }
  if (x - x != 0) {  // a NaN or an infinity: no packed decimal can hold it
    return writeError(buffer, text);
  }
  const long double logarithm = log10OfMagnitude(x);
  int32_t e = static_cast<int32_t>(logarithm);
  if (logarithm < 0) --e;
  const bool exponentForm = e > kSignificantDigits - 1;
  const int32_t decimals =
      e < 0 || exponentForm ? kSignificantDigits - 1 : kSignificantDigits - 1 - e;
  const int32_t scale = e < 0 ? kSignificantDigits - 1 : kSignificantDigits - 1 - e;
  char digits[kPackedDigits];
  const int32_t count = roundToDigits(twScaleByPowerOfTen(x, scale), digits);
  if (count < 0) {
    return writeError(buffer, text);
  }
  if (x < 0) *out++ = '-';
  if (exponentForm) {
    *text = finish(buffer, writeExponent(out, digits, count, e));
    return twExponentForm;
  }
  *text = finish(buffer, writeFixed(out, digits, count, decimals));
  return twFixedForm;
}

Text twRealText(const long double* value, char* buffer) {
  Text text;
  if (twFormatReal(value, buffer, &text) == twExponentForm) return text;
  bool hasPoint = false;
  for (uint32_t i = 0; i < text.length; ++i) hasPoint |= buffer[i] == '.';
  if (!hasPoint) return text;
  while (buffer[text.length - 1] == '0') --text.length;
  if (buffer[text.length - 1] == '.') --text.length;
  buffer[text.length] = 0;
  return text;
}

Text twNumberText(uint32_t kind, uint32_t value, const long double* real) {
  RAM* r = twNewTemporary(kNumberTextSize);
  for (int32_t i = 0; i < r->siz; ++i) r->loc[i] = 0;
  Text text;
  if (kind == kRealKind) {
    text = twRealText(real, r->loc);
  } else if (kind == kSignedKind) {
    text = twFormatSigned(static_cast<int32_t>(value), r->loc);
  } else {
    text = twFormatUnsigned(value, r->loc);
  }
  return twBufSetLength(r, static_cast<int32_t>(text.length));
}
}
