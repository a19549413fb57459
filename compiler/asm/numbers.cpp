/*
 * Turns an upper-case number text into a 32-bit integer or a real. readNumber picks one reader
 * from the first and last characters and the presence of a "."; each reader reports bad text as
 * kMalformed instead of throwing.
 */
#include "numbers.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace tarn::assembler {
namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isSign(char c) {
  return c == '+' || c == '-';
}

int hexDigit(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

Number integer(int64_t value, bool negative) {
  Number number{Number::Kind::kInteger};
  // Negation happens in 64 bits, then the low 32 bits are kept: 4294967295 becomes -1.
  number.integer = static_cast<int32_t>(static_cast<uint32_t>(negative ? -value : value));
  return number;
}

Number malformed() {
  return Number{Number::Kind::kMalformed};
}

// "[sign]digits" followed by "H": the last 8 digits are the 32-bit value.
Number readHexadecimal(std::string_view digits) {
  // front() needs a non-empty text; readNumber ensures it, since a lone "H" fails its
  // first-character test.
  const bool negative = digits.front() == '-';
  if (isSign(digits.front())) digits.remove_prefix(1);
  if (digits.empty()) return malformed();
  uint32_t value = 0;
  for (char c : digits) {
    const int digit = hexDigit(c);
    if (digit < 0) return malformed();
    value = value << 4 | static_cast<uint32_t>(digit);
  }
  return integer(value, negative);
}

Number readDecimal(std::string_view text) {
  const bool negative = text.front() == '-';
  if (isSign(text.front())) text.remove_prefix(1);
  // Ten digits cannot overflow the int64_t sum; leading zeros count towards the limit.
  if (text.empty() || text.size() > 10) return malformed();
  int64_t value = 0;
  for (char c : text) {
    if (!isDigit(c)) return malformed();
    value = value * 10 + (c - '0');
  }
  if (value > (negative ? int64_t{1} << 31 : (int64_t{1} << 32) - 1)) return malformed();
  return integer(value, negative);
}

Number readReal(std::string_view text) {
  const std::string copy(text);
  char* end = nullptr;
  // strtold sets errno only on failure, so an old ERANGE must be cleared first.
  errno = 0;
  const long double value = std::strtold(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return malformed();
  Number number{Number::Kind::kReal};
  number.real = value;
  return number;
}

}  // namespace

Number readNumber(std::string_view upper) {
  if (upper.empty() || !(isDigit(upper.front()) || isSign(upper.front()))) return {};
  // Tested before ".", so "1.5H" is malformed hexadecimal, not a real.
  if (upper.back() == 'H') return readHexadecimal(upper.substr(0, upper.size() - 1));
  if (upper.find('.') != std::string_view::npos) return readReal(upper);
  return readDecimal(upper);
}

int sizeClass(int32_t value) {
  // The value is signed: 255 gives 2, while 0FFFFFFFFH, read as -1, gives 1.
  if (value >= -128 && value <= 127) return 1;
  if (value >= -32768 && value <= 32767) return 2;
  return 4;
}

}  // namespace tarn::assembler
