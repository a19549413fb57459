// Hexadecimal and binary texts: hHEX$, hHEX2DW and hBIN$.
//
// hHEX$ always gives eight upper-case digits (leading zeros kept) in a private buffer
// that the next hHEX$ overwrites. hBIN$ likewise always gives all 32 binary digits,
// most significant first, but in a temporary of the ring. hHEX2DW reads at most eight
// characters and stops at a 0 byte or at the first character that is not a
// hexadecimal digit (0-9, A-F, a-f), so "1F," gives 31 and "x1" gives 0.
#include "buffers.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr int32_t kHexTextLength = 8;
constexpr int32_t kBinaryTextLength = 32;

char hexText[kHexTextLength + 1];

int32_t hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

extern "C" {

Text twHexText(uint32_t value) {
  for (int32_t i = kHexTextLength - 1; i >= 0; --i, value >>= 4)
    hexText[i] = kHexDigits[value & 15];
  return {hexText, kHexTextLength};
}

uint32_t twHexValue(const char* text) {
  uint32_t value = 0;
  for (int32_t i = 0; i < kHexTextLength; ++i) {
    const int32_t digit = hexDigitValue(text[i]);
    if (digit < 0) break;
    value = value << 4 | static_cast<uint32_t>(digit);
  }
  return value;
}

Text twBinaryText(uint32_t value) {
  RAM* r = twNewTemporary(kBinaryTextLength);
  for (int32_t i = kBinaryTextLength - 1; i >= 0; --i, value >>= 1) {
    r->loc[i] = static_cast<char>('0' + (value & 1));
  }
  return twBufSetLength(r, kBinaryTextLength);
}
}
