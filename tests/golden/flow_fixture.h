// Compiles control-flow statements after a few declarations and returns only the lines
// the statements add, or the error they stop with.
#pragma once

#include <string>
#include <vector>

#include "golden_fixture.h"

namespace tarn::golden::flow {

// The variables every case may use.
inline constexpr const char* kDeclarations =
    "$APPTYPE CONSOLE\n"
    "DIM a AS LONG, b AS LONG, i AS LONG, x AS DOUBLE, s AS STRING\n";
// The first source line of a case.
inline constexpr int kFirstLine = 3;

// The main routine's lines that `statements` add after the declarations.
inline Lines lines(const std::string& statements) {
  return addedLines(kDeclarations, statements);
}

// The error text `statements` stop with ("" when none).
inline std::string error(const std::string& statements) {
  return compile(kDeclarations + statements)->error();
}

}  // namespace tarn::golden::flow
