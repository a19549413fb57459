// The errors of expressions, string expressions and stores, each with its exact text.
#include <gtest/gtest.h>

#include "expr_fixture.h"

namespace tarn::golden::expr {
namespace {

// Builds the index from the inside out, one `n( )` per turn: depth 0 gives `x = 1` and depth 2
// gives `x = n(n(1))`.
std::string nested(int depth) {
  std::string index = "1";
  for (int i = 0; i < depth; ++i) index = "n(" + index + ")";
  return "x = " + index + "\n";
}

// The names in the rows come from the fixture's declarations, so a change of type there can change
// which error a row meets. An empty text means that the row must compile. The last two rows fix
// the limit from both sides: 15 nested indexes pass and 16 are refused.
TEST(ExpressionErrors, Texts) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"x =\n", "Incomplete statement"},
      {"x = y +\n", "Operator without value"},
      {"x = s\n", "s is not a NUMBER"},
      {"x = p.tag\n", "p.tag is not a NUMBER"},
      {"x = sa(1)\n", "Not numeric ARRAY"},
      {"x = p\n", "Expected . but got NULL"},
      {"x = p.nothing\n", "nothing not member of p"},
      {"IF (s) THEN\nEND IF\n", "Missing Relational operator"},
      {"x = a =< b\n", "Unexpected relational operator =<"},
      {"x = (a + (b)\n", "Expected ), but got NULL"},
      {"s = (t + u\n", "Expected ), but got NULL"},
      {"x = 1.2.3\n", "Expected number, but got 1.2.3"},
      {"s = t + x\n", "x is not a STRING"},
      {"s = n(1)\n", "n is not a STRING"},
      {"s = 5\n", "5 is not a STRING"},
      {"s = t[1\n", "Missing right ] "},
      {"x = m(1, 2, 3, 4, 5, 6)\n", "m exceeds 5 dimensions"},
      {"x y\n", "Expected =, but got y"},
      {nested(15), ""},
      {nested(16), "Please simplify expression"},
  };
  for (const auto& [source, text] : cases) EXPECT_EQ(error(source), text) << source;
}

// These sources bring their own declarations, because the directive and the FILE variable aren't
// in the fixture's set. With type checking on, an undeclared `q` is refused both as the
// destination of a store and as an operand.
TEST(ExpressionErrors, UnsupportedDestinationsAndTypeChecking) {
  EXPECT_EQ(compile("DIM f AS FILE\nf = 1\n")->error(), "FILE not found");
  EXPECT_EQ(compile("$TYPECHECK ON\nq = 1\n")->error(), "q invalid or not defined");
  EXPECT_EQ(compile("$TYPECHECK ON\nDIM x AS LONG\nx = q\n")->error(), "q invalid or not defined");
}

}  // namespace
}  // namespace tarn::golden::expr
