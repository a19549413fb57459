// The reports of declarations that must fail: the exact text and the line it names.
#include <gtest/gtest.h>

#include "golden_fixture.h"

namespace {

using tarn::golden::compile;

struct Failure {
  const char* source;  // after "$APPTYPE CONSOLE" on line 1
  const char* error;
  int line;
};

// Compiles each row by itself and tests text, line and exit code separately. The expectations
// don't stop the loop, so one wrong row still lets the rest run, and the streamed source tells
// which row it was.
void check(const std::vector<Failure>& cases) {
  for (const auto& test : cases) {
    const auto run = compile(std::string("$APPTYPE CONSOLE\n") + test.source);
    EXPECT_EQ(run->error(), test.error) << test.source;
    EXPECT_NE(run->output.find(": Line " + std::to_string(test.line) + "\n"), std::string::npos)
        << test.source << "\n"
        << run->output;
    // An error ends with 2; the BYREF test in declare_test.cpp gets 1 for a compile that only
    // warned.
    EXPECT_EQ(run->exitCode, 2) << test.source;
  }
}

TEST(DeclarationErrors, Dim) {
  check({
      {"DIM x AS LONG\nDIM x AS STRING", "x already used; try another name", 3},
      {"DIM a AS LONG, a AS LONG", "a already used; try another name", 2},
      {"DIM", "NULL symbol", 2},
      {"DIM 5 AS LONG", "Expected User Name, but got 5", 2},
      {"DIM y AS FOO", "FOO unknown data type", 2},
      {"DIM z", "Expected AS, but got NULL", 2},
      {"DIM z LONG", "Expected AS, but got LONG", 2},
      {"DIM z AS", "Expected Data Type, but got NULL", 2},
      {"DIM a(1, 2, 3, 4, 5, 6) AS LONG", "a exceeds 5 dimensions", 2},
      {"DIM a(3) AS DATE", "Array not supported", 2},
      {"DIM a(3) AS NOSUCH", "NOSUCH unknown data type", 2},
      {"DIM s(3) AS STRING * x", "Expected integer value, but got x", 2},
      {"$TYPECHECK ON\nDIM a(q) AS LONG", "q invalid or not defined", 3},
      {"DIM x AS LONG\nREDIM x(3)", "Expected ARRAY, but got x", 3},
      {"REDIM nothing(3)", "Expected ARRAY, but got nothing", 2},
      {"DEFINT", "NULL symbol", 2},
      {"DEFLNG i\nDEFDBL i", "i already used; try another name", 3},
      {"start:\nstart:", "Duplicate label", 3},
      {"10 DIM x AS LONG\n10 DIM y AS LONG", "Duplicate label", 3},
  });
}

TEST(DeclarationErrors, TypeDefinitions) {
  check({
      {"TYPE T\nEND TYPE", "Missing TYPE/OBJECT member statement", 3},
      {"TYPE T\n' a comment\nx AS LONG = abc\nEND TYPE", "Expected number, but got abc", 4},
      {"TYPE T\ns AS STRING * 4 = 5\nEND TYPE", "Expected string, but got 5", 3},
      {"TYPE T\nx AS LONG\nx AS SHORT\nEND TYPE", "T.x already used; try another name", 4},
      {"TYPE T\nx LONG\nEND TYPE", "Expected AS, but got LONG", 3},
      {"TYPE T\nx AS LONG\nEND TYPE\nTYPE U\nt AS T\nt2 AS T\nz AS NOPE\nEND TYPE",
       "NOPE unknown data type", 8},
      // A source that ends inside the definition stops at its last line.
      {"OBJECT T\nx AS LONG", "Missing END OBJECT statement", 3},
      {"TYPE", "Expected User Name, but got NULL", 2},
  });
}

// Parameters share their names with the program's variables, so `a AS STRING` clashes with an
// earlier `a AS LONG`. With `$DUPARGERR ON` even a parameter of the same type is refused.
TEST(DeclarationErrors, Declare) {
  check({
      {"DECLARE FOO bar", "Expected SUB or FUNCTION, but got FOO", 2},
      {"DECLARE SUB SUB", "Expected User Name, but got SUB", 2},
      {"DIM a AS LONG\nDECLARE SUB f(a AS STRING)", "a already defined as LONG", 3},
      {"$DUPARGERR ON\nDIM a AS LONG\nDECLARE SUB f(a AS LONG)", "a already defined as LONG", 4},
      {"DECLARE FUNCTION f(x AS LONG) AS FOO", "FOO invalid or not defined", 2},
      {"DECLARE FUNCTION f(x AS LONG) AS RECT", "RECT invalid or not defined", 2},
      {"DECLARE SUB f LIB \"missing.lib\"", "missing.lib not found", 2},
      {"DECLARE SUB f\nDECLARE SUB f", "f already used; try another name", 3},
  });
}

}  // namespace
