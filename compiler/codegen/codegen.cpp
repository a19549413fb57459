#include "codegen.h"

#include "builtins.h"
#include "frontend.h"
#include "gui.h"
#include "messages.h"
#include "objects.h"
#include "procedures.h"
#include "statements_simple.h"

namespace tarn::codegen {
namespace {

// The families that answer an operand hook, in the order they are asked (each declines
// the names that are not its own).
const OperandOrder kOperandOrder = {
    // An undeclared word: a procedure's code address, a built-in object, a built-in function.
    .numericBuiltin = {"procedures", "objects", "built-in functions"},
    .stringBuiltin = {"objects", "built-in functions"},
    .isStringBuiltin = {"objects", "built-in functions"},
    // A declared object: a GUI object without a member is its handle, else a member.
    .numericProperty = {"gui", "objects"},
};

}  // namespace

Generator::Generator(frontend::CompileState& state, frontend::Declarations& program,
                     std::shared_ptr<const OperandSteps> operands)
    : expressions(state, program) {
  installOperandSteps(expressions, std::move(operands));
  objects::installObjectValues(expressions);
}

Generator& generator(frontend::CompileState& state) {
  // Every pass makes its generator first (beginPass): none is the compiler's own fault.
  if (!state.generator) throw InternalFault(std::string(messages::kNoCodeGenerator));
  return *state.generator;
}

void registerStatements(frontend::StatementTable& table,
                        std::shared_ptr<frontend::Declarations> program) {
  auto operands = std::make_shared<OperandSteps>();
  table.addStep(frontend::Hook::BeginPass, "code generator",
                [program, operands](frontend::CompileState& state) {
                  state.generator = std::make_shared<Generator>(state, *program, operands);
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
  registerProcedures(table, *forms, *operands, program);
  registerConsoleStatements(table);
  registerFileStatements(table);
  registerDataStatements(table, program);
  registerIntegerStatements(table);
  registerMemoryStatements(table);
  registerProcessStatements(table);
  registerSoundStatements(table);
  registerLanguageStatements(table, *forms);
  objects::registerObjectStatements(table, *operands);
  registerGuiStatements(table, *forms, *operands, program);
  addBuiltinSteps(*operands);
  operands->arrange(kOperandOrder);
}

}  // namespace tarn::codegen
