// The code generator: turns statements into assembly lines. The driver calls
// registerStatements once; every statement family adds its keywords and hooks there.
// Handlers reach the generator's state through the compile state.
#pragma once

#include "compile_state.h"
#include "expressions.h"
#include "statements.h"

namespace tarn::codegen {

// The state of the code generator for one compile.
class Generator {
 public:
  explicit Generator(frontend::CompileState& state);

  ExpressionCompiler expressions;
};

// The generator of this compile, made on first use.
Generator& generator(frontend::CompileState& state);
inline ExpressionCompiler& expressions(frontend::CompileState& state) {
  return generator(state).expressions;
}

// Registers every statement family of the code generator.
void registerStatements(frontend::StatementTable& table);

}  // namespace tarn::codegen
