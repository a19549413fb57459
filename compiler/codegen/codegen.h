// The code generator: turns statements into assembly lines. The driver calls
// registerStatements once; every statement family adds its keywords and hooks there.
// Handlers reach the generator's state through the compile state.
#pragma once

#include <memory>

#include "control_flow.h"
#include "expressions.h"
#include "frontend.h"
#include "operand_steps.h"

namespace tarn::frontend {
struct Declarations;
}

namespace tarn::codegen {

using frontend::Template;

// The state of the code generator for one generating pass.
class Generator {
 public:
  Generator(frontend::CompileState& state, frontend::Declarations& program,
            std::shared_ptr<const OperandSteps> operands);

  ExpressionCompiler expressions;
  ControlFlow flow{expressions};
  // SHOWCONSOLE ran earlier in the program: PRINT has a console even in a GUI program.
  bool consoleShown = false;
};

// The generator of the current pass (made when the pass begins).
Generator& generator(frontend::CompileState& state);
inline ExpressionCompiler& expressions(frontend::CompileState& state) {
  return generator(state).expressions;
}

// Registers every statement family of the code generator: their keywords, and their
// steps of the hooks under the names the pass order lists
// (compiler/driver/statement_families.cpp).
void registerStatements(frontend::StatementTable& table,
                        std::shared_ptr<frontend::Declarations> program);

// The families, each in its own file.
void registerAssignment(frontend::StatementTable& table);
void registerPrint(frontend::StatementTable& table);

}  // namespace tarn::codegen
