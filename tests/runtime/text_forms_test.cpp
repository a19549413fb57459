// Escape sequences and wide/ANSI texts.
#include <string>

#include "doctest.h"
#include "regcall.h"
#include "runtime.h"

RUNTIME_ENTRY(hESCAPE, "_hESCAPE@0");
RUNTIME_ENTRY(hWIDE, "_hWIDE$@0");
RUNTIME_ENTRY(hANSI, "_hANSI$@0");

namespace {

std::string filter(const void* routine, const std::string& input, uint32_t length) {
  Registers regs{0, 0, length, 0, reinterpret_cast<uint32_t>(input.data()), 0};
  regcall(routine, &regs);
  const char* text = reinterpret_cast<const char*>(regs.esi);
  return std::string(text, regs.ecx);
}

std::string filter(const void* routine, const std::string& input) {
  return filter(routine, input, static_cast<uint32_t>(input.size()));
}

}  // namespace

TEST_CASE("hESCAPE replaces escape sequences") {
  struct Case {
    std::string input;
    std::string output;
  };
  const Case cases[] = {
      {"a\\nb\\x41", "a\r\nbA"},
      {"\\x4a", "\x6A"},  // a lower-case digit counts as 42
      {"\\x4A", "J"},
      {"\\065", "A"},
      {"\\z12", "\xF4"},  // any other letter: three "decimal digits" in 8 bits
      {"\\a\\b\\f\\r\\t\\v", "\x07\x08\x0C\x0D\x09\x0A"},
      {"\\\\ \\\"", "\\ \""},
      {"plain", "plain"},
      {std::string("ab\0cd", 5), "ab"},  // a 0 byte ends the input
      {"\\x4", "@"},                     // a digit missing at the end counts as 0
      {"", ""},
  };
  for (const Case& c : cases) {
    CAPTURE(c.input);
    CHECK(filter(hESCAPE, c.input) == c.output);
    CHECK(bufaddr->len == 0);  // the temporary keeps length 0
    CHECK(bufaddr->loc[c.output.size()] == 0);
  }
  CHECK(filter(hESCAPE, "abc\\n", 2) == "ab");  // the length is honoured
  // A backslash that is the last character of the input reads nothing beyond it.
  CHECK(filter(hESCAPE, "x\\n", 2) == std::string("x\0", 2));
}

TEST_CASE("hWIDE$ and hANSI$ convert between ANSI and two-byte characters") {
  const std::string wide("A\0b\0", 4);
  CHECK(filter(hWIDE, "Ab") == wide);
  CHECK(bufaddr->loc[4] == 0);
  CHECK(bufaddr->loc[5] == 0);
  CHECK(filter(hWIDE, "").empty());

  struct Case {
    std::string input;
    std::string output;
  };
  const Case cases[] = {
      {wide, "Ab"},
      {std::string("A\0\0\0b\0", 6), "A"},  // ends at the 0 character
      {std::string("A\0b\0c", 5), "Ab"},    // an odd last byte is ignored
      {"", ""},
  };
  for (const Case& c : cases) CHECK(filter(hANSI, c.input) == c.output);
}
