// The command line of tarn: options and the naming rules of a source argument.
#pragma once

#include <string>

#include "frontend.h"

namespace tarn::driver {

// A source argument split into its parts.
struct SourceArgument {
  std::string directory;  // up to and including the last "\" or "/"; may be empty
  std::string base;       // the file name up to its first "." (not counting a leading one)
  std::string source;     // the file name as given, or base + ".bas" without an extension
};

SourceArgument parseSourceArgument(const std::string& argument);

// Applies one option argument ("-" + letter + value). The letter is case-insensitive,
// the value keeps its case; unknown letters are ignored.
void applyOption(frontend::CompileState& state, const std::string& argument);

}  // namespace tarn::driver
