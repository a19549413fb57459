// VARIANT conversions: hVAR2 (to a number, on the FPU stack) and hVAR1 (to a text).
//
// Both take ebx = the address of a 16-byte VARIANT: the 16-bit type at 0, the data at
// 8, or at the address held at 8 when the type has VT_BYREF (0x4000). VT_VARIANT (12)
// restarts with the VARIANT whose address is held at 8 (at most 16 times, then it
// counts as a type error, so a VARIANT that refers to itself cannot hang the program).
// A type the conversion does not take raises "Variant type error" (code 5).
//
// hVAR2: with VT_ARRAY (0x2000) or VT_VECTOR (0x1000) the data's first 32 bits as a
// signed integer; otherwise by the low 12 bits of the type:
//   0, 1: 0.  2, 11: signed 16 bits (true is -1).  15, 16: signed 8 bits.
//   17, 18, 19: unsigned 8, 16, 32 bits.  4: single.  5, 7: double.
//   6, 20, 21, 64: signed 64 bits (VT_CY as its stored count of ten-thousandths).
//   8, 14, 30 to 63, 65, 70: type error.  All others: signed 32 bits.
// hVAR1: VT_ARRAY or VT_VECTOR is a type error; otherwise
//   0, 1: the empty text.  8 (BSTR): the stored bytes, two per character, with the
//   byte count held in front of the string (a null BSTR is empty).  30 (LPSTR): the
//   zero-terminated text at the address in the data.  31 (LPWSTR): the bytes of the
//   wide text up to its 0 character.  65, 70 (BLOB): the 32-bit count at 8 of bytes at
//   the address held at 12.
//   Numbers, as STR$ would show them: 2 (I2) and 3 (I4) as decimal integers, 4 (R4)
//   and 5 (R8) as reals, 6 (CY) scaled to currency units (12345 ten-thousandths give
//   1.2345), 7 (DATE) as its day number (days since 30 December 1899, with the time
//   as the fraction).
//   All other types: type error.
#include "errors.h"
#include "numbers.h"

namespace {

constexpr uint16_t kByReference = 0x4000;
constexpr uint16_t kArrayOrVector = 0x3000;
constexpr uint16_t kBaseType = 0x0FFF;
constexpr int32_t kMaxIndirections = 16;
constexpr long double kCurrencyUnit = 10000;

enum VariantType : uint16_t {
  kEmpty = 0,
  kNull = 1,
  kI2 = 2,
  kI4 = 3,
  kR4 = 4,
  kR8 = 5,
  kCurrency = 6,
  kDate = 7,
  kBstr = 8,
  kBool = 11,
  kVariant = 12,
  kDecimal = 14,
  kI1Alias = 15,
  kI1 = 16,
  kUI1 = 17,
  kUI2 = 18,
  kUI4 = 19,
  kI8 = 20,
  kUI8 = 21,
  kLpstr = 30,
  kLpwstr = 31,
  kFileTime = 64,
  kBlob = 65,
  kBlobObject = 70,
};

struct Variant {
  uint16_t type;
  uint16_t reserved[3];
  union {
    uint8_t bytes[8];
    const void* address;
  };
};
static_assert(sizeof(Variant) == 16, "a VARIANT is 16 bytes");

// The VARIANT a conversion works on, after following VT_VARIANT references.
const Variant* resolve(const Variant* v) {
  for (int32_t depth = 0; (v->type & kBaseType) == kVariant; ++depth) {
    if (depth == kMaxIndirections) twRuntimeError(twErrVariantType);
    v = static_cast<const Variant*>(v->address);
  }
  return v;
}

const void* dataOf(const Variant* v) {
  return v->type & kByReference ? v->address : v->bytes;
}

template <typename T>
T read(const void* data) {
  return *static_cast<const T*>(data);
}

bool isTypeErrorForNumber(uint16_t t) {
  return t == kBstr || t == kDecimal || (t >= kLpstr && t <= 63) || t == kBlob || t == kBlobObject;
}

Text realText(long double value) {
  return twNumberText(2, 0, &value);
}

Text wideText(const char* text) {
  const uint16_t* wide = reinterpret_cast<const uint16_t*>(text);
  uint32_t characters = 0;
  if (wide) {
    while (wide[characters] != 0) ++characters;
  }
  return {text ? text : twNull, characters * 2};
}

}  // namespace

extern "C" {

long double twVariantNumber(const Variant* variant) {
  const Variant* v = resolve(variant);
  const void* data = dataOf(v);
  if (v->type & kArrayOrVector) return read<int32_t>(data);
  const uint16_t t = v->type & kBaseType;
  if (isTypeErrorForNumber(t)) twRuntimeError(twErrVariantType);
  switch (t) {
    case kEmpty:
    case kNull:
      return 0;
    case kI2:
    case kBool:
      return read<int16_t>(data);
    case kI1Alias:
    case kI1:
      return read<int8_t>(data);
    case kUI1:
      return read<uint8_t>(data);
    case kUI2:
      return read<uint16_t>(data);
    case kUI4:
      return read<uint32_t>(data);
    case kR4:
      return read<float>(data);
    case kR8:
    case kDate:
      return read<double>(data);
    case kCurrency:
    case kI8:
    case kUI8:
    case kFileTime:
      return read<int64_t>(data);
    default:
      return read<int32_t>(data);
  }
}

Text twVariantText(const Variant* variant) {
  const Variant* v = resolve(variant);
  const void* data = dataOf(v);
  if (v->type & kArrayOrVector) twRuntimeError(twErrVariantType);
  switch (v->type & kBaseType) {
    case kEmpty:
    case kNull:
      return {twNull, 0};
    case kI2:
      return twNumberText(1, static_cast<uint32_t>(read<int16_t>(data)), nullptr);
    case kI4:
      return twNumberText(1, read<uint32_t>(data), nullptr);
    case kR4:
      return realText(read<float>(data));
    case kR8:
    case kDate:
      return realText(read<double>(data));
    case kCurrency:
      return realText(read<int64_t>(data) / kCurrencyUnit);
    case kBstr: {
      const char* text = read<const char*>(data);
      if (!text) return {twNull, 0};
      return {text, reinterpret_cast<const uint32_t*>(text)[-1]};
    }
    case kLpstr: {
      const char* text = read<const char*>(data);
      return text ? Text{text, twTextLength(text)} : Text{twNull, 0};
    }
    case kLpwstr:
      return wideText(read<const char*>(data));
    case kBlob:
    case kBlobObject: {
      const uint32_t* blob = reinterpret_cast<const uint32_t*>(v->bytes);
      return {reinterpret_cast<const char*>(blob[1]), blob[0]};
    }
    default:
      twRuntimeError(twErrVariantType);
  }
}
}
