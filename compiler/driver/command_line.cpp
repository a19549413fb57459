/*
 * Splits a source argument into directory, base name and file name, and turns option letters into
 * fields of the compile state. Both functions work on the text alone and report no errors: an
 * option that is too short or unknown simply changes nothing.
 */
#include "command_line.h"

#include "platform.h"

namespace tarn::driver {

// For example "src\prog.v2.bas" gives directory "src\", base "prog" and source "prog.v2.bas",
// while a plain "prog" gives source "prog.bas".
SourceArgument parseSourceArgument(const std::string& argument) {
  SourceArgument parsed;
  std::size_t nameStart = 0;
  for (std::size_t i = 0; i < argument.size(); ++i) {
    if (platform::isSeparator(argument[i])) nameStart = i + 1;
  }
  parsed.directory = argument.substr(0, nameStart);
  const std::string fileName = argument.substr(nameStart);
  // A "." in the first position does not start an extension (.hidden).
  const std::size_t dot = fileName.find('.');
  if (dot != std::string::npos && dot > 0) {
    parsed.base = fileName.substr(0, dot);
    parsed.source = fileName;
  } else {
    parsed.base = fileName;
    parsed.source = fileName + ".bas";
  }
  return parsed;
}

void applyOption(frontend::CompileState& state, const std::string& argument) {
  if (argument.size() < 2) return;
  // A two-character argument such as "-O" yields an empty value here; a lone "-" has already been
  // turned away.
  const std::string value = argument.substr(2);
  auto& options = state.options;
  switch (argument[1]) {
    case 'C':
    case 'c':
      options.echo = true;
      break;
    case 'D':
    case 'd':
      // A name given twice is counted twice, not rejected.
      ++state.definedNames[value];
      break;
    case 'E':
    case 'e':
      options.escapeChars = true;
      break;
    case 'I':
    case 'i':
      options.includeDir = value;
      break;
    case 'O':
    case 'o':
      options.optimize = true;
      break;
    case 'P':
    case 'p':
      options.equalPrec = true;
      break;
    case 'R':
    case 'r':
      options.resourceDir = value;
      break;
    case 'S':
    case 's':
      options.symbolTable = true;
      break;
    case 'T':
    case 't':
      options.typeCheck = true;
      break;
    case 'U':
    case 'u':
      options.upperCase = true;
      break;
    default:
      break;
  }
}

}  // namespace tarn::driver
