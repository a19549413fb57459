// Compiles control-flow statements after a few declarations and returns only the lines
// the statements add, or the error they stop with.
#pragma once

#include <string>
#include <vector>

#include "golden_fixture.h"

namespace tarn::golden::flow {

using Lines = std::vector<std::string>;

// The variables every case may use.
inline constexpr const char* kDeclarations =
    "$APPTYPE CONSOLE\n"
    "DIM a AS LONG, b AS LONG, i AS LONG, x AS DOUBLE, s AS STRING\n";
// The first source line of a case.
inline constexpr int kFirstLine = 3;

// The main routine's lines that `statements` add after the declarations.
inline Lines lines(const std::string& statements) {
  const Lines before = compile(kDeclarations)->body();
  const auto run = compile(kDeclarations + statements);
  EXPECT_EQ(run->error(), "") << statements;
  Lines added = run->body();
  if (added.size() < before.size() || !std::equal(before.begin(), before.end(), added.begin())) {
    ADD_FAILURE() << "the declarations' lines changed: " << statements;
    return added;
  }
  added.erase(added.begin(), added.begin() + static_cast<std::ptrdiff_t>(before.size()));
  return added;
}

// The error text `statements` stop with ("" when none).
inline std::string error(const std::string& statements) {
  return compile(kDeclarations + statements)->error();
}

}  // namespace tarn::golden::flow
