// The run-time binding of functions declared from a DLL: the code the DECLARE places
// where it stands (library handle in its slot of twDLL, function address, the stub
// bearing the function's name), and the calls that reach the stub.
#include <gtest/gtest.h>

#include <algorithm>

#include "proc_fixture.h"

namespace {

using tarn::golden::proc::codeOnly;
using tarn::golden::proc::constantOf;
using tarn::golden::Lines;
using tarn::golden::join;

// The lookup of `function` (whose name text is `text`) with the handle in eax.
Lines lookUp(const std::string& function, const std::string& text) {
  return {"mov ebx,eax",
          "invoke GetProcAddress,ebx,ADDR " + text,
          ".IF !eax",
          "lea esi," + text,
          "push 1",
          "call hRUNTIME",
          ".ENDIF",
          "mov P$" + function + ",eax",
          "jmp @F",
          function + ":",
          "mov eax,P$" + function,
          "jmp eax",
          "@@:"};
}

// The first DECLARE of a library loads it into slot `slot`.
Lines load(const std::string& text, const std::string& slot) {
  return {"invoke LoadLibraryA,ADDR " + text,
          ".IF !eax",
          "lea esi," + text,
          "push 0",
          "call hRUNTIME",
          ".ENDIF",
          "lea edi,twDLL",
          "mov " + slot + ",eax"};
}

// Two DECLAREs of one DLL load it once: the second takes the handle from the slot and
// only looks up its own function. Another DLL takes the next slot.
TEST(ProcBinding, OneLoadPerLibraryAndOneLookUpPerFunction) {
  const Lines lines = tarn::golden::proc::lines(
      "DECLARE FUNCTION GetA LIB \"one.dll\" () AS LONG\n"
      "DECLARE SUB PutB LIB \"one.dll\" (i AS LONG)\n"
      "DECLARE FUNCTION GetC LIB \"two.dll\" () AS LONG\n"
      "PutB GetA()\n");
  const std::string one = constantOf(lines, "one.dll");
  const std::string two = constantOf(lines, "two.dll");
  ASSERT_NE(one, "");
  ASSERT_NE(two, "");
  EXPECT_EQ(codeOnly(lines), join({load(one, "[edi]"),
                                   lookUp("GetA", constantOf(lines, "GetA")),
                                   {"lea edi,twDLL", "mov eax,[edi]"},
                                   lookUp("PutB", constantOf(lines, "PutB")),
                                   load(two, "[edi+4]"),
                                   lookUp("GetC", constantOf(lines, "GetC")),
                                   {"invoke GetA", "mov tw0,eax", "invoke PutB,tw0"}}));
}

// ALIAS names the function the DLL exports; the program calls it by its declared name,
// so one DLL function can be declared twice with different parameter types.
TEST(ProcBinding, AliasIsTheNameLookedUp) {
  const Lines lines = tarn::golden::proc::lines(
      "DECLARE FUNCTION TextLength LIB \"kernel32.dll\" ALIAS \"lstrlenA\" (t AS STRING) AS "
      "LONG\n"
      "n = TextLength(\"abc\")\n");
  const std::string exported = constantOf(lines, "lstrlenA");
  ASSERT_NE(exported, "");
  const Lines code = codeOnly(lines);
  const Lines binding = lookUp("TextLength", exported);
  EXPECT_NE(std::search(code.begin(), code.end(), binding.begin(), binding.end()), code.end());
  EXPECT_EQ(constantOf(lines, "TextLength"), "");
}

TEST(ProcBinding, LibraryTableHasASlotPerLibrary) {
  const auto run = tarn::golden::compile(
      "DECLARE SUB A LIB \"one.dll\" ()\nDECLARE SUB B LIB \"two.dll\" ()\n"
      "DECLARE SUB C LIB \"one.dll\" ()\n");
  const Lines& lines = run->lines;
  EXPECT_NE(std::find(lines.begin(), lines.end(), "twDLL dd 2 DUP(0)"), lines.end());
}

}  // namespace
