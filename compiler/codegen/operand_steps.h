// The operand hooks that more than one family answers. Each family adds its step under
// its own name when it registers; one list, the operand order (kOperandOrder in
// codegen.cpp), says in which order the steps are asked, and the first step that takes
// the name compiles it (or answers the question). The order is checked when the compiler
// starts, like the pass order. Hooks that one family serves alone are set directly.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "expressions.h"
#include "frontend.h"

namespace tarn::codegen {

// Compiles an undeclared word (upper case) that may be a built-in; false: not its own.
using BuiltinStep = std::function<bool(ExpressionCompiler&, const std::string& upperName)>;
// Whether an undeclared word (upper case) is a string value; no answer: not its own.
using BuiltinQuery =
    std::function<std::optional<bool>(ExpressionCompiler&, const std::string& upperName)>;
// Compiles a declared object's value; false: not its own.
using ObjectStep = std::function<bool(ExpressionCompiler&, const frontend::SymbolRecord& object)>;

// The families of each hook, in the order they are asked.
struct OperandOrder {
  std::vector<std::string_view> numericBuiltin;
  std::vector<std::string_view> stringBuiltin;
  std::vector<std::string_view> isStringBuiltin;
  std::vector<std::string_view> numericProperty;
};

struct OperandSteps {
  frontend::OrderedSteps<BuiltinStep> numericBuiltin;
  frontend::OrderedSteps<BuiltinStep> stringBuiltin;
  frontend::OrderedSteps<BuiltinQuery> isStringBuiltin;
  frontend::OrderedSteps<ObjectStep> numericProperty;

  // Puts every hook's steps in the order of `order` (InternalFault when they differ).
  void arrange(const OperandOrder& order);
};

// Sets the hooks of a pass's expression compiler to ask the steps in their order.
void installOperandSteps(ExpressionCompiler& expressions,
                         std::shared_ptr<const OperandSteps> steps);

}  // namespace tarn::codegen
