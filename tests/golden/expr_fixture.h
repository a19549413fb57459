// Compiles statements after a fixed set of declarations and returns only the lines the
// statements add, or the error they stop with.
#pragma once

#include <string>
#include <vector>

#include "golden_fixture.h"

namespace tarn::golden::expr {

// A variable of every type the expressions know, arrays, variants and a user type.
inline constexpr const char* kDeclarations =
    "$APPTYPE CONSOLE\n"
    "DIM a AS LONG, b AS LONG, c AS LONG, x AS LONG, y AS LONG, z AS LONG\n"
    "DIM nb AS BYTE, nw AS WORD, ns AS SHORT, nd AS DWORD, nq AS INT64\n"
    "DIM fl AS SINGLE, fd AS DOUBLE, fr AS REAL10, v AS VARIANT, v2 AS VARIANT\n"
    "DIM s AS STRING, t AS STRING, u AS STRING\n"
    "DIM n(10) AS LONG, m(3, 4) AS DOUBLE, sa(5) AS STRING * 8, ra(3) AS RAM, va(2) AS VARIANT\n"
    "DIM nbs(4) AS BYTE, nqs(4) AS INT64\n"
    "TYPE PAIR\n"
    "k AS LONG\n"
    "tag AS STRING * 8\n"
    "END TYPE\n"
    "DIM p AS PAIR\n";

// The source-line counter of the first statement after the declarations, the line
// number in the names of its literal constants.
inline constexpr const char* kLine = "13";

// The main routine's lines that `statements` add after the declarations.
inline Lines lines(const std::string& statements) {
  return addedLines(kDeclarations, statements);
}

// The error text `statements` stop with ("" when none).
inline std::string error(const std::string& statements) {
  return compile(kDeclarations + statements)->error();
}

// The names of the text and real literal constants at `column` of the first
// statement's line.
inline std::string textConstant(int column) {
  return std::string("twT$") + kLine + "_" + std::to_string(column);
}
inline std::string realConstant(int column) {
  return std::string("twN$") + kLine + "_" + std::to_string(column);
}

}  // namespace tarn::golden::expr
