#include "codegen.h"

#include "builtins.h"
#include "frontend.h"
#include "gui.h"
#include "messages.h"
#include "objects.h"
#include "procedures.h"
#include "statements_simple.h"

namespace tarn::codegen {

Generator::Generator(frontend::CompileState& state, frontend::Declarations& program)
    : expressions(state, program) {
  installBuiltins(expressions);
  objects::installObjectValues(expressions);
}

Generator& generator(frontend::CompileState& state) {
  // Every pass makes its generator first (beginPass): none is the compiler's own fault.
  if (!state.generator) throw InternalFault("no code generator for this pass");
  return *state.generator;
}

void registerStatements(frontend::StatementTable& table,
                        std::shared_ptr<frontend::Declarations> program) {
  table.addStep(frontend::Hook::BeginPass, "code generator",
                [program](frontend::CompileState& state) {
                  state.generator = std::make_shared<Generator>(state, *program);
                });
  table.addStep(frontend::Hook::BeginStatement, "code generator",
                [](frontend::CompileState& state) {
                  if (state.generator) state.generator->expressions.beginStatement();
                });
  program->compileInteger = [](frontend::CompileState& state) {
    expressions(state).compileInteger();
  };
  program->compileAssignment = [](frontend::CompileState& state,
                                  const frontend::SymbolRecord& target) {
    expressions(state).compileAssignment(target);
  };
  registerAssignment(table);
  registerPrint(table);
  const auto forms = registerControlFlow(table);
  registerProcedures(table, *forms, program);
  registerConsoleStatements(table);
  registerFileStatements(table);
  registerDataStatements(table, program);
  registerIntegerStatements(table);
  registerMemoryStatements(table);
  registerProcessStatements(table);
  registerSoundStatements(table);
  registerLanguageStatements(table, *forms);
  objects::registerObjectStatements(table);
  registerGuiStatements(table, *forms);
}

}  // namespace tarn::codegen
