// hESCAPE: replaces the escape sequences of a text (strings under $ESCAPECHARS).
//
// The input is read until its length is used up or a 0 byte is met. A backslash takes
// the next character as the escape letter:
//   a 7, b 8, f 12, n CR LF (two bytes), r 13, t 9, v 10 (a line feed, not 11),
//   a backslash or a double quote stands for itself,
//   x and two hexadecimal digits: the byte (high digit first); each digit is its code
//     minus the code of "0", reduced by 7 when above 9, in 8-bit arithmetic (so only
//     0-9 and A-F are digits; a lower-case "a" counts as 42),
//   any other character and the next two: three decimal digits, 100 * first + 10 *
//     second + third in 8-bit arithmetic (backslash 065 is "A").
// Every character consumed counts against the length; digits missing at the end of the
// input count as "0" and nothing is read past the input. The output is never longer
// than the input; it is ended by a 0 byte in a new temporary and returned with its
// length (the temporary's position and length stay 0).
#include "buffers.h"

namespace {

// The escape letters that stand for one byte ("n" gives two and is handled apart).
struct Letter {
  uint8_t letter;
  uint8_t byte;
};
constexpr Letter kLetters[] = {{'a', 7}, {'b', 8},  {'f', 12},    {'r', 13},
                               {'t', 9}, {'v', 10}, {'\\', '\\'}, {'"', '"'}};

uint8_t hexDigit(uint8_t c) {
  const uint8_t value = static_cast<uint8_t>(c - '0');
  return value > 9 ? static_cast<uint8_t>(value - 7) : value;
}

// The input not consumed yet; characters past its end read as "0".
struct Input {
  const char* at;
  const char* end;

  bool done() const { return at >= end || *at == 0; }
  uint8_t take() { return at < end ? static_cast<uint8_t>(*at++) : '0'; }
};

// One escape sequence after its backslash; returns the end of the output.
char* writeEscape(Input& in, char* out) {
  const uint8_t letter = in.take();
  if (letter == 'n') {
    *out++ = 13;
    *out++ = 10;
    return out;
  }
  if (letter == 'x') {
    const uint8_t high = hexDigit(in.take());
    *out++ = static_cast<char>(high * 16 + hexDigit(in.take()));
    return out;
  }
  for (const Letter& l : kLetters) {
    if (l.letter == letter) {
      *out++ = static_cast<char>(l.byte);
      return out;
    }
  }
  const uint8_t second = in.take();
  const uint8_t third = in.take();
  *out++ = static_cast<char>((letter - '0') * 100 + (second - '0') * 10 + (third - '0'));
  return out;
}

}  // namespace

extern "C" Text twEscape(const char* text, int32_t length) {
  RAM* r = twNewTemporary(length);
  Input in{text, text + (length > 0 ? length : 0)};
  char* out = r->loc;
  while (!in.done()) {
    const char c = *in.at++;
    if (c == '\\') {
      out = writeEscape(in, out);
    } else {
      *out++ = c;
    }
  }
  *out = 0;
  return {r->loc, static_cast<uint32_t>(out - r->loc)};
}
