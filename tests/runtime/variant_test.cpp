// VARIANT conversions: hVAR2 to a number, hVAR1 to a text. (The type errors end the
// process and are checked in process_test.cpp.)
#include <string.h>

#include <string>

#include "doctest.h"
#include "regcall.h"

RUNTIME_ENTRY(hVAR1, "_hVAR1@0");
RUNTIME_ENTRY(hVAR2, "_hVAR2@0");

namespace {

// A 16-byte VARIANT: type, reserved words, 8 data bytes.
struct Variant {
  uint16_t type;
  uint16_t reserved[3];
  uint8_t data[8];
};

// Copies the raw bytes of value to the start of data and leaves the remaining data bytes 0. For a
// pointer type only the address is stored, so what it points to must outlive the Variant.
template <typename T>
Variant make(uint16_t type, T value) {
  // A larger T would make the memcpy below write past the 8 data bytes.
  static_assert(sizeof(T) <= 8);
  Variant v{type, {}, {}};
  memcpy(v.data, &value, sizeof value);
  return v;
}

// Passes the VARIANT's address in ebx and takes the result from the FPU stack. The two checks
// require that nothing more is left on that stack and that ebx comes back unchanged.
long double number(const Variant& v) {
  FpuCall call{};
  call.regs.ebx = reinterpret_cast<uint32_t>(&v);
  call.popCount = 1;
  fpucall(hVAR2, &call);
  CHECK(call.leftOver == 0);
  CHECK(call.regs.ebx == reinterpret_cast<uint32_t>(&v));
  return call.stack[0];
}

// The address goes in through ebx; the text comes back with its start in esi and its byte count in
// ecx. Building the string from the count keeps 0 bytes inside two-byte texts and blobs.
std::string text(const Variant& v) {
  Registers regs{0, reinterpret_cast<uint32_t>(&v), 0, 0, 0, 0};
  regcall(hVAR1, &regs);
  return std::string(reinterpret_cast<const char*>(regs.esi), regs.ecx);
}

}  // namespace

TEST_CASE("hVAR2 reads every numeric VARIANT type") {
  const int32_t referenced = -77;
  const Variant inner = make<double>(5, 6.5);
  struct Case {
    Variant v;
    long double value;
  };
  // Types 0 and 1 carry 123 to show that their data is ignored. The unsigned cases use values that
  // a signed read would change: 200 in a byte would become -56, and 65535 in a word would become
  // -1.
  const Case cases[] = {
      {make<int32_t>(0, 123), 0},
      {make<int32_t>(1, 123), 0},
      {make<int16_t>(2, -5), -5},
      {make<int16_t>(11, -1), -1},
      {make<int32_t>(3, -100000), -100000},
      {make<int32_t>(10, 7), 7},
      {make<int32_t>(100, -9), -9},  // every type above 70
      {make<float>(4, 1.5f), 1.5L},
      {make<double>(5, 2.25), 2.25L},
      {make<double>(7, 45000.5), 45000.5L},
      {make<int64_t>(6, 12345), 12345},  // currency: the stored count, not scaled
      {make<int64_t>(20, -5000000000LL), -5000000000.0L},
      {make<int8_t>(16, -3), -3},
      {make<int8_t>(15, -4), -4},
      {make<uint8_t>(17, 200), 200},
      {make<uint16_t>(18, 65535), 65535},
      {make<uint32_t>(19, 0xFFFFFFFF), 4294967295.0L},
      {make<const int32_t*>(0x4003, &referenced), -77},  // VT_BYREF | VT_I4
      {make<const Variant*>(12, &inner), 6.5L},          // VT_VARIANT
      {make<int32_t>(0x2003, -2), -2},                   // VT_ARRAY: the data word
  };
  for (const Case& c : cases) {
    CAPTURE(c.v.type);
    // Exact comparison works because fractions such as 6.5 and 2.25 have an exact binary form.
    CHECK(number(c.v) == c.value);
  }
}

TEST_CASE("hVAR1 gives the text of string and number VARIANTs") {
  // A BSTR: its byte count in front of the characters.
  struct {
    // Two characters of two bytes each; the closing 0 is not counted. The VARIANT holds the
    // address of characters, so this count lies in the four bytes just before it.
    uint32_t bytes = 4;
    char16_t characters[3] = {u'h', u'i', 0};
  } bstr;
  const char16_t wide[] = u"wide";
  const char* narrow = "narrow";
  // There is no closing 0 and there is a 0 in the middle, so the right text can only come from the
  // stored length 3.
  const char blobBytes[] = {'b', 0, 'l'};
  Variant blob{65, {}, {}};
  // The byte count comes first and the address second, which together fill the 8 data bytes.
  const uint32_t blobData[] = {3, reinterpret_cast<uint32_t>(blobBytes)};
  memcpy(blob.data, blobData, 8);
  const Variant inner = make<const char*>(30, narrow);

  struct Case {
    Variant v;
    std::string text;
  };
  // Currency is scaled here, unlike in hVAR2: the stored 12345 becomes "1.2345", four decimal
  // places. A null string pointer of type 8 gives an empty text.
  const Case cases[] = {
      {make<int32_t>(0, 1), ""},
      {make<int32_t>(1, 1), ""},
      {make<const char16_t*>(8, bstr.characters), std::string("h\0i\0", 4)},
      {make<const char16_t*>(8, nullptr), ""},
      {make<const char*>(30, narrow), "narrow"},
      {make<const char16_t*>(31, wide), std::string("w\0i\0d\0e\0", 8)},
      {blob, std::string("b\0l", 3)},
      {make<const Variant*>(12, &inner), "narrow"},
      {make<const char* const*>(0x401E, &narrow), "narrow"},  // VT_BYREF | VT_LPSTR
      {make<int16_t>(2, -12), "-12"},
      {make<int32_t>(3, 2000000000), "2000000000"},
      {make<float>(4, 0.5f), "0.5"},
      {make<double>(5, -2.5), "-2.5"},
      {make<int64_t>(6, 12345), "1.2345"},
      {make<double>(7, 2.25), "2.25"},
  };
  for (const Case& c : cases) {
    CAPTURE(c.v.type);
    CHECK(text(c.v) == c.text);
  }
}
