// Compiles procedures, declarations and calls in a console program and returns the
// lines of the main routine, the lines some statements add to it, or the error the
// source stops with.
#pragma once

#include <regex>
#include <string>
#include <vector>

#include "golden_fixture.h"

namespace tarn::golden::proc {

inline constexpr const char* kConsole = "$APPTYPE CONSOLE\n";

// The main routine of the console program `source`; a compile error fails the test.
inline Lines lines(const std::string& source) {
  const auto run = compile(kConsole + source);
  EXPECT_EQ(run->error(), "") << source;
  return run->body();
}

// The lines that `statements` add to the main routine after `declarations`.
inline Lines added(const std::string& declarations, const std::string& statements) {
  return addedLines(kConsole + declarations, statements);
}

// The error text `source` stops with ("" when none).
inline std::string error(const std::string& source) {
  return compile(kConsole + source)->error();
}

// The name of the data constant holding the zero-terminated `text` ("" when none).
inline std::string constantOf(const Lines& all, const std::string& text) {
  const std::string tail = " db \"" + text + "\",0";
  for (const auto& line : all) {
    if (line.size() > tail.size() &&
        line.compare(line.size() - tail.size(), tail.size(), tail) == 0) {
      return line.substr(0, line.size() - tail.size());
    }
  }
  return "";
}

// `all` without the data definitions (".DATA", the item, ".CODE"), so that a test can
// compare the code alone.
inline Lines codeOnly(const Lines& all) {
  Lines code;
  for (std::size_t k = 0; k < all.size(); ++k) {
    if (all[k] == ".DATA") {
      while (k < all.size() && all[k] != ".CODE") ++k;
      continue;
    }
    code.push_back(all[k]);
  }
  return code;
}

}  // namespace tarn::golden::proc
