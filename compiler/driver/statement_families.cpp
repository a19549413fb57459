#include "compiler.h"
#include "source_files.h"

namespace tarn::driver {

CompilerParts standardParts() {
  CompilerParts parts;
  // Each statement family registers its keywords and hooks in parts.statements here;
  // a statement whose family is missing is reported as unexpected code.
  parts.backends = makeAssemblerBackend;
  parts.files = std::make_unique<frontend::DiskFiles>();
  return parts;
}

}  // namespace tarn::driver
