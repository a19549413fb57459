#include "codegen.h"
#include "compiler.h"
#include "frontend.h"
#include "link_step.h"

namespace tarn::driver {
namespace {

using frontend::Hook;

// The steps of a pass in the order they run, by the names their families added them
// under (each family adds its steps from its own register function). The compiler
// checks this list against the steps added when it starts: a step missing on either
// side is its own fault, not an error of the program.
const frontend::PassOrder kPassOrder = {
    // A new pass: the symbols first, then the generator that reads them, then the
    // families that keep state in the generator or beside it.
    {Hook::BeginPass,
     {"declarations", "code generator", "procedures", "data statements", "link stage"}},
    {Hook::BeginStatement, {"code generator"}},
    {Hook::CloseSingleLineIf, {"control flow"}},
    {Hook::LineNumberLabel, {"declarations"}},
    {Hook::WithMember, {"control flow"}},
    // A declared name: object statement, procedure call, else an assignment to it.
    {Hook::DeclaredName, {"objects", "procedures", "assignment"}},
    {Hook::Label, {"declarations"}},
    {Hook::Assignment, {"assignment"}},
    {Hook::Prologue, {"skeleton"}},
    // The DATA text goes before the main routine's end.
    {Hook::EndData, {"data statements", "skeleton"}},
    // An open ASM block is reported before the open blocks of the language.
    {Hook::CheckOpenBlocks, {"inline assembly", "control flow"}},
    {Hook::CheckReferences, {"control flow", "procedures"}},
    {Hook::LibraryTable, {"skeleton"}},
};

}  // namespace

void installStatementFamilies(CompilerParts& parts,
                              std::shared_ptr<frontend::Declarations> program) {
  frontend::registerDeclarations(parts.statements, program);
  frontend::registerSkeleton(parts.statements, program);
  codegen::registerStatements(parts.statements, program);
  installLinkStage(parts, program);
  parts.passOrder = kPassOrder;
}

CompilerParts standardParts() {
  CompilerParts parts;
  auto program = std::make_shared<frontend::Declarations>();
  installStatementFamilies(parts, program);
  parts.backends = [program] { return makeAssemblerBackend(&program->symbols); };
  parts.files = std::make_unique<frontend::DiskFiles>();
  return parts;
}

}  // namespace tarn::driver
