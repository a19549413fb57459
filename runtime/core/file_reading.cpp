// Reading strings, lines and numbers from FILE, MEMORY and LIST objects.
//
// hREADSTR (n, r): the result is always in buf2 (initialised with 224 bytes first).
//   n = 0 gives the empty string; n > 0 up to n bytes; n < 0 a line: chunks of up to
//   224 bytes are read until buf2 holds CR LF; the line is the text before it and the
//   object's position (and the file's) is set just after it. Data that ends without
//   CR LF gives the rest as the line. The CR LF is not part of the result.
// hREADNUM: eax = byte count, ebx = the object, edx = 1 for the value on the FPU stack
//   (1 byte unsigned, 2 signed 16-bit, 4 signed 32-bit, 8 a double, 10 an extended
//   real), 0 for eax (1 zero-extended, 2 in the low 16 bits, 4 as is, 8 and 10 rounded
//   by the FPU's rounding mode). Other counts (our choice) read that many bytes, at most
//   10, and give the unsigned little-endian integer of their first 8 (FPU) or 4 (eax)
//   bytes. Bytes missing at the end of the data read as 0.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "buffers.h"
#include "files.h"

namespace {

constexpr int32_t kChunk = 224;
constexpr int32_t kLargestNumber = 10;

// Appends up to `count` bytes of r at its position to buf2; returns the bytes moved.
int32_t appendFrom(RAM* r, int32_t count) {
  if (count <= 0) return 0;
  const int32_t start = buf2.position;
  if (buf2.siz <= start + count + 1) twBufRealloc(&buf2, start + count + 1);
  const int32_t moved = twReadWrite(r, buf2.loc + start, count, 0);
  twBufSetLength(&buf2, start + moved);
  return moved;
}

// The offset of the first CR LF in buf2 at or after `from`, or -1.
int32_t lineEnd(int32_t from) {
  for (int32_t k = from < 0 ? 0 : from; k + 1 < buf2.len; ++k) {
    if (buf2.loc[k] == 13 && buf2.loc[k + 1] == 10) return k;
  }
  return -1;
}

Text readLine(RAM* r) {
  int32_t end = -1;
  while (end < 0) {
    const int32_t before = buf2.len;
    int32_t chunk = twBytesAvailable(r);
    if (chunk > kChunk) chunk = kChunk;
    if (appendFrom(r, chunk) == 0) return twTextOf(&buf2);
    end = lineEnd(before - 1);
  }
  // Give back what was read beyond the CR LF.
  const int32_t excess = buf2.len - (end + 2);
  r->position -= excess;
  if (!r->memory && excess > 0) SetFilePointer(r->file, -excess, nullptr, FILE_CURRENT);
  return twBufSetLength(&buf2, end);
}

struct NumberBytes {
  unsigned char bytes[16];
};

NumberBytes readBytes(int32_t count, RAM* r) {
  NumberBytes number{};
  if (count > kLargestNumber) count = kLargestNumber;
  twReadWrite(r, number.bytes, count, 0);
  return number;
}

template <typename T>
T as(const NumberBytes& number) {
  T value;
  memcpy(&value, number.bytes, sizeof(T));
  return value;
}

int32_t roundToInteger(long double value) {
  int32_t result;
  __asm__("fistpl %0" : "=m"(result) : "t"(value) : "st");
  return result;
}

}  // namespace

extern "C" {

Text twReadString(int32_t n, RAM* r) {
  twBufInit(&buf2, kChunk);
  if (n == 0) return twTextOf(&buf2);
  if (n < 0) return readLine(r);
  const int32_t available = twBytesAvailable(r);
  appendFrom(r, n < available ? n : available);
  return twTextOf(&buf2);
}

long double twReadNumberReal(int32_t count, RAM* r) {
  const NumberBytes number = readBytes(count, r);
  switch (count) {
    case 1:
      return number.bytes[0];
    case 2:
      return as<int16_t>(number);
    case 4:
      return as<int32_t>(number);
    case 8:
      return as<double>(number);
    case 10:
      return as<long double>(number);
    default:
      return as<int64_t>(number);
  }
}

int32_t twReadNumberInteger(int32_t count, RAM* r) {
  if (count == 8 || count == 10) return roundToInteger(twReadNumberReal(count, r));
  const NumberBytes number = readBytes(count, r);
  if (count == 2) return as<uint16_t>(number);
  return count == 1 ? number.bytes[0] : as<int32_t>(number);
}
}
