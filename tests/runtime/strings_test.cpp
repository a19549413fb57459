/*
 * Runs the string routines over tables of inputs and compares text, lengths and positions with the
 * expected ones. Routines that take their text in esi/ecx go through regcall, those with stack
 * arguments through stackcall, and those with a plain integer result or none are called directly.
 * Most text results are temporaries described by the shared bufaddr, so the helpers check and copy
 * a result before the next call can move bufaddr on. FIELD$ also reports through the global
 * twItem, and STRING$ and SPACE$ return twNull when there is nothing to repeat.
 */
#include <string>

#include "doctest.h"
#include "regcall.h"
#include "runtime.h"

RUNTIME_ENTRY(hLEN, "_hLEN@0");

TEST_CASE("hLEN counts up to the first zero byte and keeps the other registers") {
  struct Case {
    const char* text;
    uint32_t length;
  };
  const Case cases[] = {{"", 0}, {"a", 1}, {"hello world", 11}, {"ab\0cd", 2}};
  for (const Case& c : cases) {
    // Each register starts with a different value, so a routine that overwrites or swaps one is
    // noticed. Only eax may change.
    Registers regs{
        0x11111111, 0x22222222, 0x33333333, 0x44444444, reinterpret_cast<uint32_t>(c.text),
        0x66666666};
    regcall(hLEN, &regs);
    CHECK(regs.eax == c.length);
    CHECK(regs.ebx == 0x22222222);
    CHECK(regs.ecx == 0x33333333);
    CHECK(regs.edx == 0x44444444);
    CHECK(regs.esi == reinterpret_cast<uint32_t>(c.text));
    CHECK(regs.edi == 0x66666666);
  }
}

// The number after @ is the count of argument bytes, 12 for the three arguments of LEFT$. The @0
// routines take their input in registers.
RUNTIME_ENTRY(hLEFT, "_hLEFT$@12");
RUNTIME_ENTRY(hRIGHT, "_hRIGHT$@12");
RUNTIME_ENTRY(hMID, "_hMID$@16");
RUNTIME_ENTRY(hFIELD, "_hFIELD$@20");
RUNTIME_ENTRY(hREPLACESUBSTR, "_hREPLACESUBSTR@24");
RUNTIME_ENTRY(hINSERT, "_hINSERT$@20");
RUNTIME_ENTRY(hDELETE, "_hDELETE$@16");
RUNTIME_ENTRY(hREPLACE, "_hREPLACE@20");
RUNTIME_ENTRY(hSTRING, "_hSTRING$@8");
RUNTIME_ENTRY(hSPACE, "_hSPACE$@4");
RUNTIME_ENTRY(hUCASE, "_hUCASE$@0");
RUNTIME_ENTRY(hLCASE, "_hLCASE$@0");
RUNTIME_ENTRY(hLTRIM, "_hLTRIM$@0");
RUNTIME_ENTRY(hRTRIM, "_hRTRIM$@0");
RUNTIME_ENTRY(hREVERSE, "_hREVERSE@0");

extern "C" {
// These return an integer or nothing, so C++ can call them directly. A text result in esi/ecx has
// no C++ declaration and needs the shims.
__attribute__((stdcall)) int32_t hINSTR(const char* pattern, int32_t patternLength,
                                        const char* text, int32_t length,
                                        int32_t start) __asm__("_hINSTR@20");
__attribute__((stdcall)) int32_t hTALLY(const char* pattern, int32_t patternLength,
                                        const char* text, int32_t length) __asm__("_hTALLY@16");
__attribute__((stdcall)) int32_t hMEMCMP(const void* a, int32_t aLength, const void* b,
                                         int32_t bLength) __asm__("_hMEMCMP@16");
__attribute__((stdcall)) void hMEMSET(void* destination, int32_t count,
                                      int32_t value) __asm__("_hMEMSET@12");
}

namespace {

uint32_t u32(const void* p) {
  return reinterpret_cast<uint32_t>(p);
}
// A braced uint32_t list rejects an int32_t variable as narrowing, so signed counts are converted
// here; -3 becomes 0xFFFFFFFD.
uint32_t u32(int32_t n) {
  return static_cast<uint32_t>(n);
}

// A string result in esi/ecx, checked to be the current temporary of the ring with
// that length.
std::string temporaryText(const Registers& regs) {
  CHECK(regs.esi == u32(bufaddr->loc));
  CHECK(regs.ecx == u32(bufaddr->len));
  // A zero byte must follow the text even though the length is returned separately.
  CHECK(bufaddr->loc[regs.ecx] == 0);
  return std::string(reinterpret_cast<const char*>(regs.esi), regs.ecx);
}

// Calls a stdcall string routine and checks that it removed its arguments.
Registers callStack(const void* routine, std::initializer_list<uint32_t> args) {
  Registers regs{};
  CHECK(stackcall(routine, &regs, args.begin(), args.size()) == 4 * args.size());
  return regs;
}

// Use this only where the result is a ring temporary. A twNull result would fail the checks in
// temporaryText, so such calls use callStack.
std::string textOf(const void* routine, std::initializer_list<uint32_t> args) {
  return temporaryText(callStack(routine, args));
}

// Calls a register routine with the text in esi/ecx.
std::string filtered(const void* routine, const char* text, int32_t length) {
  Registers regs{0, 0, u32(length), 0, u32(text), 0};
  regcall(routine, &regs);
  return temporaryText(regs);
}

int32_t sizeOf(const std::string& s) {
  return static_cast<int32_t>(s.size());
}

}  // namespace

// A count of 10 on six bytes gives all six, and -3 gives an empty text. Even the empty results
// must be ring temporaries here, because textOf checks that.
TEST_CASE("LEFT$ and RIGHT$ clamp their count to the text") {
  struct Case {
    std::string text;
    int32_t count;
    std::string left, right;
  };
  const Case cases[] = {
      {"abcdef", 2, "ab", "ef"},
      {"abcdef", 6, "abcdef", "abcdef"},
      {"abcdef", 10, "abcdef", "abcdef"},
      {"abcdef", 0, "", ""},
      {"abcdef", -3, "", ""},
      {"", 4, "", ""},
  };
  for (const Case& c : cases) {
    CAPTURE(c.text);
    CAPTURE(c.count);
    const uint32_t length = u32(sizeOf(c.text));
    CHECK(textOf(hLEFT, {u32(c.count), u32(c.text.data()), length}) == c.left);
    CHECK(textOf(hRIGHT, {u32(c.count), u32(c.text.data()), length}) == c.right);
  }
}

// Read as unsigned, a count of -1 is larger than any text, so from start 2 the remaining four
// bytes "cdef" are returned. A start of -1 lies far past the end in the same way and gives
// nothing.
TEST_CASE("MID$ clamps with unsigned comparisons and ends at a 0 byte") {
  struct Case {
    std::string text;
    int32_t count, start;  // start is 0-based
    std::string expected;
  };
  const Case cases[] = {
      {"abcdef", 2, 1, "bc"},    {"abcdef", 10, 4, "ef"},
      {"abcdef", 3, 6, ""},      {"abcdef", 3, 7, ""},
      {"abcdef", -1, 2, "cdef"}, {"abcdef", 2, -1, ""},
      {"abcdef", 0, 0, ""},      {std::string("ab\0cd", 5), 5, 0, "ab"},
  };
  for (const Case& c : cases) {
    CAPTURE(c.count);
    CAPTURE(c.start);
    CHECK(textOf(hMID, {u32(c.count), u32(c.start), u32(c.text.data()), u32(sizeOf(c.text))}) ==
          c.expected);
  }
}

// Positions are 1-based and 0 means not found, which is also the answer for a start of 0, a start
// past the end or an empty pattern. For "aab" in "aaab" the match at 1 fails on its third byte,
// and the search must go back to position 2 to succeed.
TEST_CASE("INSTR finds the first whole occurrence at or after the start") {
  struct Case {
    std::string pattern, text;
    int32_t start, expected;
  };
  const Case cases[] = {
      {"b", "abc", 0, 0},   {"b", "abc", 1, 2},  {"c", "abc", 3, 3},  {"bc", "abc", 1, 2},
      {"bcd", "abc", 1, 0}, {"bc", "abc", 3, 0}, {"a", "abc", 4, 0},  {"", "abc", 1, 0},
      {"B", "abc", 1, 0},   {"ab", "aab", 1, 2}, {"a", "abca", 2, 4}, {"aab", "aaab", 1, 2},
  };
  for (const Case& c : cases) {
    CAPTURE(c.pattern);
    CAPTURE(c.text);
    CAPTURE(c.start);
    CHECK(hINSTR(c.pattern.data(), sizeOf(c.pattern), c.text.data(), sizeOf(c.text), c.start) ==
          c.expected);
  }
}

// After a match the count goes on behind it: "aa" is found in "aaaa" at offsets 0 and 2, while in
// "aaa" the last byte is left over. An empty pattern counts as 0.
TEST_CASE("TALLY counts occurrences that do not overlap") {
  struct Case {
    std::string pattern, text;
    int32_t expected;
  };
  const Case cases[] = {
      {"aa", "aaaa", 2}, {"aa", "aaa", 1}, {"ab", "xabyab", 2}, {"a", "", 0}, {"", "abc", 0},
  };
  for (const Case& c : cases) {
    CAPTURE(c.pattern);
    CAPTURE(c.text);
    CHECK(hTALLY(c.pattern.data(), sizeOf(c.pattern), c.text.data(), sizeOf(c.text)) == c.expected);
  }
}

// In "x<>yy<>z" the first delimiter covers offsets 1 and 2, so field 2 begins at 3. Asking for
// field 0 gives the first field when the text has a delimiter, but no field when it has none.
TEST_CASE("FIELD$ returns the n-th field between delimiters and sets twItem") {
  struct Case {
    std::string text, delimiter;
    int32_t n;
    std::string field;
    int32_t item;  // offset where the field begins; the text's length when there is none
  };
  const Case cases[] = {
      {"a,,b", ",", 1, "a", 0},       {"a,,b", ",", 2, "", 2}, {"a,,b", ",", 3, "b", 3},
      {"a,,b", ",", 4, "", 4},        {"a,b,", ",", 3, "", 4}, {"a,b", ",", 0, "a", 0},
      {"ab", ",", 0, "", 2},          {"ab", ",", 1, "ab", 0}, {"ab", ",", 2, "", 2},
      {"x<>yy<>z", "<>", 2, "yy", 3}, {"", ",", 1, "", 0},
  };
  for (const Case& c : cases) {
    CAPTURE(c.text);
    CAPTURE(c.n);
    // No case expects -7, so a call that leaves twItem unset is caught.
    twItem = -7;
    CHECK(textOf(hFIELD, {u32(c.n), u32(c.delimiter.data()), u32(sizeOf(c.delimiter)),
                          u32(c.text.data()), u32(sizeOf(c.text))}) == c.field);
    CHECK(twItem == c.item);
  }
}

// In "aaa" with "a" turned into "aa", searching the new text would never end; going on behind it
// gives six letters. An empty search text changes nothing.
TEST_CASE("REPLACESUBSTR$ replaces left to right and never searches the new text") {
  struct Case {
    std::string text, old, replacement, expected;
  };
  const Case cases[] = {
      {"aaa", "a", "aa", "aaaaaa"}, {"abcabc", "bc", "X", "aXaX"}, {"aaaa", "aa", "b", "bb"},
      {"abc", "", "X", "abc"},      {"abc", "x", "y", "abc"},      {"abc", "abc", "", ""},
      {"", "a", "b", ""},
  };
  for (const Case& c : cases) {
    CAPTURE(c.text);
    CAPTURE(c.old);
    // The replacement comes first, then the text to find, then the subject, each followed by its
    // length.
    CHECK(textOf(hREPLACESUBSTR,
                 {u32(c.replacement.data()), u32(sizeOf(c.replacement)), u32(c.old.data()),
                  u32(sizeOf(c.old)), u32(c.text.data()), u32(sizeOf(c.text))}) == c.expected);
  }
}

// Positions of 0 or less act as 1, and those past the end act as 7, just behind the six bytes. At
// 6, DELETE$ finds only one byte to remove, and REPLACE$ overwrites the "f" and lengthens the text
// to "abcdeXY".
TEST_CASE("INSERT$, DELETE$ and REPLACE$ clamp their 1-based position into the text") {
  const std::string text = "abcdef";
  const std::string piece = "XY";
  struct Case {
    int32_t position;
    std::string inserted, deleted, replaced;  // DELETE$ removes two bytes
  };
  const Case cases[] = {
      {1, "XYabcdef", "cdef", "XYcdef"},       {0, "XYabcdef", "cdef", "XYcdef"},
      {-5, "XYabcdef", "cdef", "XYcdef"},      {3, "abXYcdef", "abef", "abXYef"},
      {6, "abcdeXYf", "abcde", "abcdeXY"},     {7, "abcdefXY", "abcdef", "abcdefXY"},
      {100, "abcdefXY", "abcdef", "abcdefXY"},
  };
  const uint32_t t = u32(text.data()), tl = u32(sizeOf(text));
  const uint32_t p = u32(piece.data()), pl = u32(sizeOf(piece));
  for (const Case& c : cases) {
    CAPTURE(c.position);
    CHECK(textOf(hINSERT, {u32(c.position), p, pl, t, tl}) == c.inserted);
    CHECK(textOf(hDELETE, {2, u32(c.position), t, tl}) == c.deleted);
    CHECK(textOf(hREPLACE, {u32(c.position), p, pl, t, tl}) == c.replaced);
  }
}

// From position 3 four bytes remain, so counts of 4 and 100 both leave "ab".
TEST_CASE("DELETE$ removes nothing for a count of 0 or less and at most the rest") {
  const std::string text = "abcdef";
  struct Case {
    int32_t count;
    std::string expected;
  };
  const Case cases[] = {{0, "abcdef"}, {-1, "abcdef"}, {100, "ab"}, {4, "ab"}};
  for (const Case& c : cases) {
    CAPTURE(c.count);
    CHECK(textOf(hDELETE, {u32(c.count), 3, u32(text.data()), u32(sizeOf(text))}) == c.expected);
  }
}

// STRING$ repeats just the first byte of its text, so "xyz" and 3 give "xxx".
TEST_CASE("STRING$ and SPACE$ repeat one byte; no count gives twNull") {
  const std::string text = "xyz";
  CHECK(textOf(hSTRING, {u32(text.data()), 3}) == "xxx");
  CHECK(textOf(hSPACE, {4}) == "    ");
  for (int32_t count : {0, -3}) {
    CAPTURE(count);
    const Registers repeated = callStack(hSTRING, {u32(text.data()), u32(count)});
    CHECK(repeated.esi == u32(twNull));
    CHECK(repeated.ecx == 0);
    const Registers spaces = callStack(hSPACE, {u32(count)});
    CHECK(spaces.esi == u32(twNull));
    CHECK(spaces.ecx == 0);
  }
}

// The first differing byte decides before length does, so "b" is above "abc". As signed values
// 0xFF and 0x80 would be negative, which would turn round two of these results.
TEST_CASE("MEMCMP compares bytes unsigned, then lengths") {
  struct Case {
    std::string a, b;
    int32_t expected;
  };
  const Case cases[] = {
      {"ab", "abc", -1}, {"b", "abc", 1}, {"", "", 0},      {"abc", "abc", 0},
      {"abc", "ab", 1},  {"", "a", -1},   {"\xff", "a", 1}, {"a\x01", "a\x80", -1},
  };
  for (const Case& c : cases) {
    CAPTURE(c.a);
    CAPTURE(c.b);
    CHECK(hMEMCMP(c.a.data(), sizeOf(c.a), c.b.data(), sizeOf(c.b)) == c.expected);
  }
}

TEST_CASE("MEMSET fills the count of bytes with the low byte of the value") {
  // The counts lie on both sides of 4 and 32, and 70 leaves a remainder after two blocks of 32.
  // The dots behind the filled part reveal a write past the count.
  for (int32_t count : {0, 1, 3, 4, 31, 32, 33, 70}) {
    CAPTURE(count);
    std::string bytes(80, '.');
    hMEMSET(bytes.data(), count, 0x12345641);
    CHECK(bytes == std::string(count, 'A') + std::string(80 - count, '.'));
  }
}

TEST_CASE("case, trim and reverse routines") {
  struct Case {
    const char* routine;
    const char* name;
    std::string text, expected;
  };
  // The characters @ [ ` { are the neighbours of the letter ranges and must stay as they are, like
  // the bytes above 127. REVERSE$ turns "ab\0cd" into "dc\0ba", and the result ends at that zero,
  // leaving "dc".
  const Case cases[] = {
      {hUCASE, "UCASE$", "azAZ09-@[`{\xe9\xff", "AZAZ09-@[`{\xe9\xff"},
      {hUCASE, "UCASE$", std::string("ab\0cd", 5), "AB"},
      {hLCASE, "LCASE$", "AZaz09-@[`{\xc9", "azaz09-@[`{\xc9"},
      {hLTRIM, "LTRIM$", " \t ab \t", "ab \t"},
      {hLTRIM, "LTRIM$", "   ", ""},
      {hLTRIM, "LTRIM$", std::string(" a\0b", 4), "a"},
      {hRTRIM, "RTRIM$", " \tab \t ", " \tab"},
      {hRTRIM, "RTRIM$", "\t\t", ""},
      {hREVERSE, "REVERSE$", "abc", "cba"},
      {hREVERSE, "REVERSE$", std::string("ab\0cd", 5), "dc"},
      {hREVERSE, "REVERSE$", "", ""},
  };
  for (const Case& c : cases) {
    const std::string name = c.name;
    CAPTURE(name);
    CAPTURE(c.text);
    // The routine works from a separate copy, so the last check can show that the source text was
    // not changed in place.
    const std::string input = c.text;
    CHECK(filtered(c.routine, input.data(), sizeOf(input)) == c.expected);
    CHECK(input == c.text);
  }
}

// No zero follows the four given bytes, so a routine that looked for one would take in "cd".
// RTRIM$ must likewise start from the fourth byte.
TEST_CASE("case, trim and reverse routines read no byte past the given length") {
  const char text[] = "ab  cd";  // only "ab  " is given
  struct Case {
    const char* routine;
    const char* name;
    std::string expected;
  };
  const Case cases[] = {
      {hUCASE, "UCASE$", "AB  "}, {hLCASE, "LCASE$", "ab  "},     {hLTRIM, "LTRIM$", "ab  "},
      {hRTRIM, "RTRIM$", "ab"},   {hREVERSE, "REVERSE$", "  ba"},
  };
  for (const Case& c : cases) {
    const std::string name = c.name;
    CAPTURE(name);
    CHECK(filtered(c.routine, text, 4) == c.expected);
  }
}
