// The built-in functions of the language: the string functions (result in esi/ecx) and
// the numeric functions (result in eax or on the FPU) that an expression may call by
// name. They plug into the expression compiler's operand hooks.
#pragma once

#include "operand_steps.h"

namespace tarn::codegen {

// Adds the built-in functions to the operand steps, as the family "built-in functions".
void addBuiltinSteps(OperandSteps& steps);

}  // namespace tarn::codegen
