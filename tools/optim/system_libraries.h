// Which functions the system libraries certainly export, read from the import
// libraries in the compiler's home directory (lib/<name>.lib), which are the ones every
// program is linked with.
#pragma once

#include <string>

#include "dead_code.h"

namespace tarn::optim {

// A check over the import libraries of `libraryDirectory` (ending in a separator). A
// library named with a directory, or without an import library there, is never
// certain.
ExportCheck systemExports(std::string libraryDirectory);

}  // namespace tarn::optim
