// The built-in functions of the language: the string functions (result in esi/ecx) and
// the numeric functions (result in eax or on the FPU) that an expression may call by
// name. They plug into the expression compiler's operand hooks.
#pragma once

#include "expressions.h"

namespace tarn::codegen {

// Installs the built-in functions into the hooks of `expressions` (once per pass).
void installBuiltins(ExpressionCompiler& expressions);

}  // namespace tarn::codegen
