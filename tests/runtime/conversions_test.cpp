// Number <-> text conversions, hexadecimal texts, FPU logic and the random generator.
#include <string.h>

#include <string>

#include "doctest.h"
#include "regcall.h"

// These names are handed to regcall, fpucall and, in other tests, stackcall as plain routine
// addresses, because arguments and results travel in registers or on the FPU stack, which a C++
// prototype cannot describe. The routines declared with __stdcall below are called directly.
RUNTIME_ENTRY(hSTR, "_hSTR$@0");
RUNTIME_ENTRY(mFPU2STR, "_mFPU2STR@4");
RUNTIME_ENTRY(mSTR2FPU, "_mSTR2FPU@4");
RUNTIME_ENTRY(hHEX, "_hHEX$@0");
RUNTIME_ENTRY(hBIN, "_hBIN$@0");
RUNTIME_ENTRY(hHEX2DW, "_hHEX2DW@0");
RUNTIME_ENTRY(hAND, "_hAND@0");
RUNTIME_ENTRY(hOR, "_hOR@0");
RUNTIME_ENTRY(hXOR, "_hXOR@0");
RUNTIME_ENTRY(hNOT, "_hNOT@0");
RUNTIME_ENTRY(hSGN, "_hSGN@0");
RUNTIME_ENTRY(hINT, "_hINT@0");

extern "C" {
__stdcall void mINT2STR(int32_t value, char* buffer) __asm__("_mINT2STR@8");
__stdcall void mDW2STR(uint32_t value, char* buffer) __asm__("_mDW2STR@8");
__stdcall long double hSTR2NUM(const char* text, int32_t length) __asm__("_hSTR2NUM@8");
// Both declarations bind to the same symbol. A 32-bit integer comes back in eax and a long double
// on top of the FPU stack, so the prototype chosen decides which result is read: the real for n =
// 0, the integer for other n.
__stdcall int32_t hRNDinteger(int32_t n) __asm__("_hRND@4");
__stdcall long double hRNDreal(int32_t n) __asm__("_hRND@4");
__stdcall void hRNDSEED(uint32_t seed) __asm__("_hRNDSEED@4");
}

namespace {

// Text results come back as a start address in esi and a length in ecx. The string is built from
// that length, so no terminator is relied on.
std::string textOf(const Registers& regs) {
  return std::string(reinterpret_cast<const char*>(regs.esi), regs.ecx);
}

// ecx = 2 selects the real form of hSTR$, which takes its value from the FPU stack. No result is
// popped here, so leftOver == 0 proves that the routine consumed the operand itself.
std::string realText(long double value) {
  FpuCall call{};
  call.regs.ecx = 2;
  call.pushCount = 1;
  call.stack[0] = value;
  fpucall(hSTR, &call);
  CHECK(call.leftOver == 0);
  return textOf(call.regs);
}

// The value goes in eax and the kind in ecx: 1 reads the 32 bits as signed, 0 as unsigned.
std::string integerText(uint32_t kind, uint32_t value) {
  Registers regs{value, 0, kind, 0, 0, 0};
  regcall(hSTR, &regs);
  return textOf(regs);
}

}  // namespace

TEST_CASE("hSTR$ formats integers signed and unsigned") {
  CHECK(integerText(1, 0xFFFFFFFF) == "-1");
  CHECK(integerText(0, 0xFFFFFFFF) == "4294967295");
  // The smallest signed integer has no positive counterpart in 32 bits: negating it gives the same
  // bits, which must then be written as the unsigned 2147483648 behind the sign.
  CHECK(integerText(1, 0x80000000) == "-2147483648");
  CHECK(integerText(0, 0) == "0");
  CHECK(integerText(1, 1000000000) == "1000000000");
  CHECK(integerText(0, 1203) == "1203");
}

TEST_CASE("hSTR$ formats reals with 16 significant digits") {
  struct Case {
    long double value;
    const char* text;
  };
  // A zero before the point counts among the 16 digits, so 1/3 shows only 15 threes, and 1e-20 has
  // nothing left but "0". Plain notation drops trailing zeros after the point and the sign of
  // zero. 1e15 still fits in 16 digits; 1e16 needs 17 and switches to the exponent form, which
  // keeps its zeros. NaN and infinity both give "ERROR".
  const Case cases[] = {
      {1.5L, "1.5"},
      {0.1, "0.1"},
      {100.0L, "100"},
      {-2.5L, "-2.5"},
      {0.0L, "0"},
      {-0.0L, "0"},
      {1.0L / 3, "0.333333333333333"},
      {2.0L / 3, "0.666666666666667"},
      {-2.0L / 3, "-0.666666666666667"},
      {123.456, "123.456"},
      {1.0L / 7, "0.142857142857143"},
      {0.000123, "0.000123"},
      {123456789012345.0L, "123456789012345"},
      {3.14159265358979323846L, "3.141592653589793"},
      {1e15L, "1000000000000000"},  // no point: the zeros stay
      {1e16L, "1.000000000000000E+0016"},
      {1e20L, "1.000000000000000E+0020"},
      {12345678901234567890.0L, "1.234567890123457E+0019"},
      {-1e300L, "-1.000000000000000E+0300"},
      {9.9999999999999999e17L, "1.000000000000000E+0018"},  // the rounding carry
      {0.99999999999999999L, "1"},
      {1e-20L, "0"},
      {4294967295.0L, "4294967295"},
      {__builtin_nanl(""), "ERROR"},
      {__builtin_infl(), "ERROR"},
  };
  for (const Case& c : cases) {
    CAPTURE(c.text);
    CHECK(realText(c.value) == c.text);
  }
}

TEST_CASE("mFPU2STR keeps every digit and reports the exponent form") {
  struct Case {
    long double value;
    const char* text;
    uint32_t code;
  };
  // Unlike hSTR$, the zeros stay: 100 becomes 3 + 13 digits. 9.99999999999999999 is laid out with
  // one digit before the point and 15 after it, and the rounding carry then adds a digit in front,
  // giving 17 in all. Code 16 marks the exponent form, 0 the plain one.
  const Case cases[] = {
      {1.5L, "1.500000000000000", 0},
      {100.0L, "100.0000000000000", 0},
      {0.1, "0.100000000000000", 0},
      {-42.0L, "-42.00000000000000", 0},
      {9.99999999999999999L, "10.000000000000000", 0},
      {1e20L, "1.000000000000000E+0020", 16},
  };
  for (const Case& c : cases) {
    CAPTURE(c.text);
    char buffer[64];
    FpuCall call{};
    call.pushCount = 1;
    call.stack[0] = c.value;
    call.argCount = 1;
    call.args[0] = reinterpret_cast<uint32_t>(buffer);
    fpucall(mFPU2STR, &call);
    CHECK(call.leftOver == 0);
    CHECK(call.regs.eax == c.code);
    CHECK(call.regs.esi == reinterpret_cast<uint32_t>(buffer));
    CHECK(textOf(call.regs) == c.text);
  }
}

TEST_CASE("mINT2STR and mDW2STR write the digits into the buffer") {
  // The zeroed buffer ends the text for std::string whether or not the routine writes a
  // terminator. 16 bytes hold the longest result, "-2147483648", with room to spare.
  char buffer[16] = {};
  mINT2STR(-305, buffer);
  CHECK(std::string(buffer) == "-305");
  memset(buffer, 0, sizeof buffer);
  mDW2STR(0x80000000, buffer);
  CHECK(std::string(buffer) == "2147483648");
}

namespace {

struct Parsed {
  uint32_t ok;
  long double value;
};

// The text address goes on the stack and the length in ecx. One value is popped whatever the
// verdict, so a rejected text must leave a number on the FPU stack too, or the depth would be
// wrong.
Parsed parse(const char* text, uint32_t length) {
  FpuCall call{};
  call.regs.ecx = length;
  call.argCount = 1;
  call.args[0] = reinterpret_cast<uint32_t>(text);
  call.popCount = 1;
  fpucall(mSTR2FPU, &call);
  CHECK(call.leftOver == 0);
  // Only the lowest bit of eax is the verdict; the other bits are masked off and not tested.
  return {call.regs.eax & 1, call.stack[0]};
}

}  // namespace

TEST_CASE("mSTR2FPU accepts plain numbers and rejects everything else") {
  struct Case {
    const char* text;
    uint32_t length;
    uint32_t ok;
    long double value;
  };
  // Spaces are skipped even between digits, so "1 2" is 12, and an exponent mark without digits is
  // ignored. The limit is 18 digits, leading zeros included. 1e4932 would still fit an 80-bit
  // real, whose maximum is about 1.19e4932, so that row tests the limit on the exponent and not on
  // the value.
  const Case cases[] = {
      {" -12.5e2", 8, 1, -1250},
      {"+5", 2, 1, 5},
      {".5", 2, 1, 0.5},
      {"0.1", 3, 1, 0.1L},
      {"1 2", 3, 1, 12},
      {"123456789012345678", 18, 1, 123456789012345678.0L},
      {"1e4931", 6, 1, 1e4931L},
      {"2.5E-3", 6, 1, 0.0025L},
      {"12e", 3, 1, 12},
      {"75", 1, 1, 7},        // length 1 reads only the first character
      {"7", 0, 1, 7},         // and so does length 0
      {"12\0 34", 5, 1, 12},  // a 0 byte ends the text
      {"1.2.3", 5, 0, 0},
      {"1234567890123456789", 19, 0, 0},
      {"0000000000000000001", 19, 0, 0},
      {"", 0, 0, 0},
      {"abc", 3, 0, 0},
      {"e2", 2, 0, 0},
      {"-", 1, 0, 0},
      {"5-", 2, 0, 0},
      {"+-5", 3, 0, 0},
      {"1e4932", 6, 0, 0},
      {"1e+-2", 5, 0, 0},
      {"9e4931", 6, 1, 9e4931L},
      {"99e4931", 7, 0, 0},  // beyond the largest real
  };
  for (const Case& c : cases) {
    CAPTURE(c.text);
    const Parsed p = parse(c.text, c.length);
    CHECK(p.ok == c.ok);
    // Zero cannot be a divisor, so it is compared exactly. This branch also demands that each
    // rejected text leaves 0 as its value.
    if (c.value == 0) {
      CHECK(p.value == 0);
    } else {  // scaling by large powers of ten may be off in the last bits
      const long double ratio = p.value / c.value - 1;
      CHECK((ratio < 1e-17L && ratio > -1e-17L));
    }
  }
}

TEST_CASE("hSTR2NUM takes the number that starts the text") {
  struct Case {
    const char* text;
    long double value;
  };
  // Reading stops at the first character that does not continue the number, so "1,5" gives 1, and
  // an unfinished exponent such as "1e+" is left out. The &H prefix works in either case, and its
  // digits are unsigned: eight f's give 4294967295, not -1.
  const Case cases[] = {
      {"12abc", 12},
      {"  -3.5e1x", -35},
      {"\t42", 42},
      {"&HFF", 255},
      {"&hffffffff", 4294967295.0L},
      {"abc", 0},
      {"", 0},
      {"1e", 1},
      {"1e+", 1},
      {".5", 0.5},
      {"0.05", 0.05L},
      {"-0", 0},
      {"1,5", 1},
      {"3.", 3},
  };
  for (const Case& c : cases) {
    CAPTURE(c.text);
    CHECK(hSTR2NUM(c.text, static_cast<int32_t>(strlen(c.text))) == c.value);
  }
  // Digits beyond the 18th significant one still count as places.
  const long double many = hSTR2NUM("123456789012345678901", 21);
  CHECK(many == doctest::Approx(123456789012345678901.0).epsilon(1e-17));
  CHECK(hSTR2NUM("0.000000000000000000000123456", 28) == doctest::Approx(1.23456e-22));
  CHECK(hSTR2NUM("7", 0) == 0);  // the length is honoured
}

TEST_CASE("hHEX$, hBIN$ and hHEX2DW") {
  struct Case {
    uint32_t value;
    const char* hex;
  };
  for (const Case& c : {Case{255, "000000FF"}, Case{0xDEADBEEF, "DEADBEEF"}, Case{0, "00000000"}}) {
    Registers regs{c.value, 0, 0, 0, 0, 0};
    regcall(hHEX, &regs);
    CHECK(textOf(regs) == c.hex);
  }
  Registers regs{5, 0, 0, 0, 0, 0};
  regcall(hBIN, &regs);
  // hBIN$ writes all 32 places: 5 is 101, preceded by 29 zeros.
  CHECK(textOf(regs) == std::string(29, '0') + "101");

  struct Digits {
    const char* text;
    uint32_t value;
  };
  // At most eight digits are taken, so the 9 of "123456789" is ignored. Any other character ends
  // the number, and a text without a leading hex digit gives 0.
  const Digits digits[] = {{"ff", 255}, {"1F,", 31}, {"123456789", 0x12345678},
                           {"", 0},     {"x1", 0},   {"DeadBeef", 0xDEADBEEF}};
  for (const Digits& d : digits) {
    CAPTURE(d.text);
    // The routine gets only an address in esi and no length, so the text's 0 byte has to stop it.
    // The 0x33 in ecx is a marker that must survive the call.
    Registers r{0, 0, 0x33, 0x44, reinterpret_cast<uint32_t>(d.text), 0};
    regcall(hHEX2DW, &r);
    CHECK(r.eax == d.value);
    CHECK(r.ecx == 0x33);
  }
}

namespace {

// Calls a routine with `left` below `right` on the FPU stack; popCount results.
FpuCall binary(const void* routine, long double left, long double right, uint32_t results) {
  FpuCall call{};
  call.pushCount = 2;
  call.stack[0] = left;
  call.stack[1] = right;
  // With results = 0, as for hSGN, the answer is in eax alone and the routine must still remove
  // both operands.
  call.popCount = results;
  fpucall(routine, &call);
  CHECK(call.leftOver == 0);
  return call;
}

FpuCall unary(const void* routine, long double value) {
  FpuCall call{};
  call.pushCount = 1;
  call.stack[0] = value;
  call.popCount = 1;
  fpucall(routine, &call);
  CHECK(call.leftOver == 0);
  return call;
}

}  // namespace

TEST_CASE("hAND, hOR and hXOR combine rounded 32-bit integers") {
  struct Case {
    const void* routine;
    long double left, right;
    int32_t result;
  };
  // Operands are rounded, not truncated: 2.6 becomes 3, and 3 AND 3 is 3, where 2 AND 3 would be
  // 2. Values from 2^31 to 2^32 - 1 keep their bit pattern, so 4294967295 acts like -1.
  const Case cases[] = {
      {hAND, 12, 10, 8},
      {hOR, 12, 10, 14},
      {hXOR, 12, 10, 6},
      {hAND, 2.6L, 3, 3},
      {hAND, -1, 255, 255},
      {hAND, 4294967295.0L, 255, 255},
      {hOR, 2147483648.0L, 1, static_cast<int32_t>(0x80000001)},
  };
  for (const Case& c : cases) {
    const FpuCall call = binary(c.routine, c.left, c.right, 1);
    CHECK(static_cast<int32_t>(call.regs.eax) == c.result);
    // The FPU copy is signed as well: 0x80000001 must arrive as -2147483647, not as 2147483649.
    CHECK(call.stack[0] == c.result);
  }
}

TEST_CASE("hNOT, hSGN and hINT") {
  struct Not {
    long double value;
    uint32_t result;
  };
  // The operand is rounded to an integer before the test for zero: 0.4 counts as 0 and gives 1,
  // while 0.6 counts as 1 and gives 0.
  for (const Not& n : {Not{0.4L, 1}, Not{-0.4L, 1}, Not{0.6L, 0}, Not{-7, 0}, Not{0, 1}}) {
    const FpuCall call = unary(hNOT, n.value);
    CHECK(call.regs.eax == n.result);
    CHECK(call.stack[0] == n.result);
  }
  struct Sign {
    long double left, right;
    int32_t sign;
  };
  // The sign is that of right minus left, so a larger right operand gives 1.
  for (const Sign& s : {Sign{1, 2, 1}, Sign{2, 1, -1}, Sign{3, 3, 0}, Sign{-1e300L, 1e-300L, 1}}) {
    CHECK(static_cast<int32_t>(binary(hSGN, s.left, s.right, 0).regs.eax) == s.sign);
  }
  struct Truncate {
    long double value, result;
  };
  // Truncation goes toward zero: -2.7 gives -2, where rounding down would give -3. 1e20 is beyond
  // a 64-bit integer and must come back unchanged.
  for (const Truncate& t : {Truncate{2.7L, 2}, Truncate{-2.7L, -2}, Truncate{5, 5},
                            Truncate{-0.5L, 0}, Truncate{1e20L, 1e20L}}) {
    CHECK(unary(hINT, t.value).stack[0] == t.result);
  }
}

TEST_CASE("hRND follows the exact sequence from a seed") {
  // Each draw advances the shared state, so the next four checks depend on their order. The real
  // is the state modulo 16777215, divided by 16777215: 1335380034 leaves 9980049. For n > 0 the
  // result is the state modulo n + 1, so n itself can occur; for n = -7 it is -(1811154262 % 8) =
  // -6.
  hRNDSEED(12345678);
  CHECK(hRNDreal(0) == 9980049.0L / 16777215);  // state 1335380034
  CHECK(hRNDinteger(6) == 380636641 % 7);
  CHECK(hRNDinteger(0x7FFFFFFE) == 6240874);
  CHECK(hRNDinteger(-7) == -(1811154262 % 8));
  // A state that is negative as a signed number stays as it is.
  hRNDSEED(127773000);
  // The state is divided as an unsigned number: 4292131296 % 101 is 47. Read as signed it would be
  // -2836000 and leave -21.
  CHECK(hRNDinteger(100) == 4292131296u % 101);

  hRNDSEED(1);
  bool seen[2] = {};
  for (int i = 0; i < 200; ++i) {
    const int32_t r = hRNDinteger(1);
    // REQUIRE ends the test case on failure, so r is a valid index before it is used on seen.
    REQUIRE((r == 0 || r == 1));
    seen[r] = true;
  }
  CHECK((seen[0] && seen[1]));
}
