// The link step: the resource script and the resource tools, the linker response file
// link.cmd and the linker, all started from the home directory with an argument vector.
// The tools' exit codes are not read; the driver judges them by the files they leave.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "compiler.h"
#include "frontend.h"

namespace tarn::driver {

// The argument vector of a tool command line from the command table: its words at
// single blanks, the first one (the program) in the home directory.
std::vector<std::string> toolCommand(const std::string& home, std::string_view commandLine);

// link.cmd: one input file per line, each ended by CR LF, in the system's path form; a
// name with a blank is quoted.
std::string linkCommands(const std::vector<std::string>& linkList);

// Registers the resource hook of $RESOURCE and $OPTION ICON (the resource symbol and its
// script line, with the file name in the system's path form for the resource compiler)
// and the two steps of the link stage.
void installLinkStage(CompilerParts& parts, std::shared_ptr<frontend::Declarations> program);

}  // namespace tarn::driver
