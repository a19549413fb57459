// The reports of the simple statements: wrong or missing operands, and the words of the
// language this compiler rejects.
#include <gtest/gtest.h>

#include "expr_fixture.h"

namespace tarn::golden::expr {
namespace {

// Feeds faulty statements to the compiler one at a time and checks the exact report each gives. A
// row pairs a source fragment with its expected message, and a single loop passes each fragment to
// error() and compares the two.
struct Case {
  const char* source;
  const char* error;
};

// The fragments use names such as x, s, n and fd without declaring them, so these must be known
// beforehand with the right types. The name q must stay undeclared, because several rows expect it
// to be reported as unknown.
TEST(StatementErrors, Reports) {
  // Some rows also fix which check wins: SWAP x, fd reports the mismatch between its operands,
  // while SWAP fd, fd passes that check and is then refused for its type.
  const Case cases[] = {
      // Integer statements.
      {"ISHL x, y", "Expected integer value, but got y"},
      {"ISHR x", "Expected ,, but got NULL"},
      {"IDIV nb, 2", "Not supported for BYTE"},
      {"IADD fd, 1", "Not supported for DOUBLE"},
      {"IADD s, 1", "Expected number, but got STRING"},
      {"IADD q, 1", "q unknown variable"},
      {"IADD n(1), 1", "Not supported for ARRAY"},
      // INC and DEC.
      {"INC s", "Expected number, but got STRING"},
      {"DEC p.tag", "Expected number, but got STRING"},
      {"INC q", "Source operand not found"},
      {"FOR x = 1 TO 3\nINC x\nNEXT x", "Need to use STEP to change x"},
      {"FOR x = 1 TO 3\nREAD x\nNEXT x", "Need to use STEP to change x"},
      // SWAP, BYTESWAP, PUSH, POP, INITARRAY.
      {"SWAP q, x", "q unknown variable"},
      {"SWAP x, q", "q unknown variable"},
      {"SWAP x, fd", "Type mismatch"},
      {"SWAP fd, fd", "Not supported for DOUBLE"},
      {"SWAP s, t", "Not supported for STRING"},
      {"SWAP n, n", "Not supported for ARRAY"},
      {"BYTESWAP nw", "Type mismatch"},
      {"BYTESWAP q", "q unknown variable"},
      {"PUSH fd", "Not supported for DOUBLE"},
      {"POP q", "q unknown variable"},
      {"INITARRAY x", "Expected ARRAY, but got x"},
      {"INITARRAY q", "q unknown variable"},
      // DATA, READ, INPUT.
      {"DATA 1, \"two\"", "Quote in DATA"},
      {"READ v", "Type mismatch"},
      {"READ 5", "Expected variable, but got 5"},
      {"INPUT \"name? \";", "Incomplete statement"},
      {"x = 1\nRESTORE x", "Expected label, but got x"},
      {"RESTORE nowhere", "Missing nowhere label/procedure statement"},
      // Arguments.
      {"COPY s t", "Expected ,, but got t"},
      {"EXTRACTRESOURCE RESOURCE(y), s", "Expected immediate INT value, but got y"},
      {"KILL x", "x is not a STRING"},
      {"LOCATE s", "s is not a NUMBER"},
      // Program kinds, blocks and rejected words.
      {"DOEVENTS", "DOEVENTS without FORM"},
      {"ASM", "Missing END ASM statement"},
      {"END ASM", "Dangling END ASM"},
      {"POPUP", "POPUP statement not supported"},
      {"ARRAYREF n", "ARRAYREF statement not supported"},
      {"ARRAYREF$ n", "ARRAYREF$ statement not supported"},
      {"BEGIN", "BEGIN statement not supported"},
  };
  // The newline ends the last statement of the fragment. EXPECT_EQ lets the remaining rows run
  // after a failure, and the streamed source tells which row failed.
  for (const Case& c : cases) EXPECT_EQ(error(std::string(c.source) + "\n"), c.error) << c.source;
}

}  // namespace
}  // namespace tarn::golden::expr
