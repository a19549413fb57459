#include "codegen.h"
#include "compiler.h"
#include "frontend.h"
#include "link_step.h"

namespace tarn::driver {

CompilerParts standardParts() {
  CompilerParts parts;
  // Each statement family registers its keywords and hooks in parts.statements here;
  // a statement whose family is missing is reported as unexpected code.
  auto program = std::make_shared<frontend::Declarations>();
  frontend::registerDeclarations(parts.statements, program);
  frontend::registerSkeleton(parts.statements, program);
  codegen::registerStatements(parts.statements, program);
  installLinkStage(parts, program);
  parts.backends = [program] { return makeAssemblerBackend(&program->symbols); };
  parts.files = std::make_unique<frontend::DiskFiles>();
  return parts;
}

}  // namespace tarn::driver
