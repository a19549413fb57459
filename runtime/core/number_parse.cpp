// Text to numbers: mSTR2FPU (strict) and hSTR2NUM (the lenient VAL).
//
// mSTR2FPU reads up to `length` characters (at least the first one), stopping at a 0
// byte. Blanks are skipped anywhere. The number is an optional "+" or "-", digits with
// at most one ".", at most 18 digits in all (every digit counts, leading zeros too),
// then optionally "E" or "e", an optional sign and digits, the exponent's value at most
// 4931. The digits, left-aligned, form an 18-digit packed decimal P (loaded exactly
// with fbld); the value is P * 10^(exponent - (18 - digits before the point)), scaled
// with twScaleByPowerOfTen. Failure (no digit, a second point, a misplaced sign, any
// other character, an exponent above 4931, a result that is not finite) gives 0.
//
// hSTR2NUM (VAL) never fails: it skips leading blanks and tabs and takes the longest
// number that starts the text: "&H" or "&h" and hexadecimal digits (an unsigned 32-bit
// value), or an optional sign, digits with at most one ".", and an exponent "E"/"e"
// with an optional sign and at least one digit. Digits beyond the 18th significant one
// only scale the value. Anything else ends the number; no number at all gives 0.
#include "numbers.h"

namespace {

constexpr int32_t kPackedDigits = 18;
constexpr int32_t kLargestExponent = 4931;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// P * 10^power, P given by its decimal digits (left-aligned in 18 places) and sign.
long double packedValue(const char* digits, int32_t count, bool negative, int32_t power) {
  uint8_t packed[10] = {};
  for (int32_t i = 0; i < count; ++i) {
    const int32_t place = kPackedDigits - 1 - i;
    packed[place / 2] |= static_cast<uint8_t>((digits[i] - '0') << (place % 2 * 4));
  }
  if (negative) packed[9] = 0x80;
  long double value;
  __asm__("fbld %1" : "=t"(value) : "m"(packed));
  return twScaleByPowerOfTen(value, power);
}

bool isFinite(long double v) {
  return v == v && v - v == 0;
}

// The state of one strict parse.
struct Number {
  char digits[kPackedDigits];
  int32_t count = 0;
  int32_t integerDigits = 0;
  bool negative = false;
  bool signSeen = false;
  bool pointSeen = false;
  bool inExponent = false;
  bool exponentNegative = false;
  bool exponentSignSeen = false;
  bool exponentDigitSeen = false;
  int32_t exponent = 0;

  // Takes one non-blank character; false when it cannot belong to the number.
  bool take(char c) {
    if (inExponent) return takeExponent(c);
    if (c == '+' || c == '-') {
      if (signSeen || count > 0 || pointSeen) return false;
      signSeen = true;
      negative = c == '-';
      return true;
    }
    if (c == '.') {
      if (pointSeen) return false;
      pointSeen = true;
      return true;
    }
    if (c == 'E' || c == 'e') {
      inExponent = true;
      return true;
    }
    if (!isDigit(c) || count == kPackedDigits) return false;
    digits[count++] = c;
    if (!pointSeen) ++integerDigits;
    return true;
  }

  bool takeExponent(char c) {
    if ((c == '+' || c == '-') && !exponentSignSeen && !exponentDigitSeen) {
      exponentSignSeen = true;
      exponentNegative = c == '-';
      return true;
    }
    if (!isDigit(c)) return false;
    exponentDigitSeen = true;
    exponent = exponent * 10 + (c - '0');
    return exponent <= kLargestExponent;
  }
};

}  // namespace

extern "C" {

long double twParseReal(const char* text, uint32_t length, uint32_t* ok) {
  const uint32_t limit = length > 1 ? length : 1;
  Number n;
  *ok = 0;
  for (uint32_t i = 0; i < limit && text[i] != 0; ++i) {
    if (text[i] == ' ') continue;
    if (!n.take(text[i])) return 0;
  }
  if (n.count == 0) return 0;
  const int32_t exponent = n.exponentNegative ? -n.exponent : n.exponent;
  const long double value =
      packedValue(n.digits, n.count, n.negative, exponent - (kPackedDigits - n.integerDigits));
  if (!isFinite(value)) return 0;
  *ok = 1;
  return value;
}

}  // extern "C"

namespace {

// Reads the text of hSTR2NUM; `at` moves over what was taken.
struct Reader {
  const char* text;
  int32_t length;
  int32_t at = 0;

  char peek(int32_t ahead = 0) const { return at + ahead < length ? text[at + ahead] : 0; }
};

int32_t hexDigit(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

long double hexValue(Reader& in) {
  uint32_t value = 0;
  for (int32_t digit; (digit = hexDigit(in.peek())) >= 0; ++in.at) {
    value = value << 4 | static_cast<uint32_t>(digit);
  }
  return value;
}

// The exponent of hSTR2NUM, limited so that the sum below cannot overflow.
int32_t readExponent(Reader& in) {
  int32_t sign = 1;
  int32_t ahead = 1;
  if (in.peek(1) == '+' || in.peek(1) == '-') {
    sign = in.peek(1) == '-' ? -1 : 1;
    ahead = 2;
  }
  if (!isDigit(in.peek(ahead))) return 0;
  in.at += ahead;
  int32_t exponent = 0;
  for (; isDigit(in.peek()); ++in.at) {
    if (exponent < 100000) exponent = exponent * 10 + (in.peek() - '0');
  }
  return sign * exponent;
}

long double decimalValue(Reader& in) {
  bool negative = false;
  if (in.peek() == '+' || in.peek() == '-') negative = in.text[in.at++] == '-';
  char digits[kPackedDigits];
  int32_t count = 0;
  int32_t integerPlaces = 0;  // places of the significant digits before the point
  bool pointSeen = false;
  for (;; ++in.at) {
    const char c = in.peek();
    if (c == '.' && !pointSeen) {
      pointSeen = true;
    } else if (isDigit(c)) {
      if (count == 0 && c == '0') {
        if (pointSeen) --integerPlaces;
        continue;
      }
      if (count < kPackedDigits) digits[count++] = c;
      if (!pointSeen) ++integerPlaces;
    } else {
      break;
    }
  }
  const int32_t exponent = in.peek() == 'E' || in.peek() == 'e' ? readExponent(in) : 0;
  if (count == 0) return 0;
  return packedValue(digits, count, negative, exponent - (kPackedDigits - integerPlaces));
}

}  // namespace

extern "C" long double twTextValue(const char* text, int32_t length) {
  Reader in{text, length};
  while (in.peek() == ' ' || in.peek() == '\t') ++in.at;
  if (in.peek() == '&' && (in.peek(1) == 'H' || in.peek(1) == 'h')) {
    in.at += 2;
    return hexValue(in);
  }
  return decimalValue(in);
}

// hSTR2NUM is a stdcall routine with its result on the FPU stack.
extern "C" TW_STDCALL long double textToNumber(const char* text,
                                               int32_t length) __asm__("_hSTR2NUM@8");
extern "C" TW_STDCALL long double textToNumber(const char* text, int32_t length) {
  return twTextValue(text, length);
}
