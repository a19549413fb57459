/*
 * Connects the expression compiler's hooks to the families' step lists: each hook asks its list in
 * turn and stops at the first step that takes the name. The lists are walked as they stand at the
 * moment of the call, so arrange belongs before compilation begins.
 */
#include "operand_steps.h"

#include <algorithm>

namespace tarn::codegen {
namespace {

template <typename Step, typename... Args>
bool firstTaking(const std::vector<Step>& steps, Args&... args) {
  return std::any_of(steps.begin(), steps.end(), [&](const Step& step) { return step(args...); });
}

}  // namespace

void OperandSteps::arrange(const OperandOrder& order) {
  numericBuiltin.arrange("numericBuiltin", order.numericBuiltin);
  stringBuiltin.arrange("stringBuiltin", order.stringBuiltin);
  isStringBuiltin.arrange("isStringBuiltin", order.isStringBuiltin);
  numericProperty.arrange("numericProperty", order.numericProperty);
}

void installOperandSteps(ExpressionCompiler& expressions,
                         std::shared_ptr<const OperandSteps> steps) {
  OperandHooks& hooks = expressions.hooks();
  // The captured shared pointer keeps the lists alive as long as the hook.
  hooks.numericBuiltin = [steps](ExpressionCompiler& x, const std::string& upperName) {
    return firstTaking(steps->numericBuiltin.steps(), x, upperName);
  };
  hooks.stringBuiltin = [steps](ExpressionCompiler& x, const std::string& upperName) {
    return firstTaking(steps->stringBuiltin.steps(), x, upperName);
  };
  hooks.isStringBuiltin = [steps, &expressions](const std::string& upperName) {
    for (const BuiltinQuery& step : steps->isStringBuiltin.steps()) {
      // This tests for an answer, not for its value: a held false ends the search, while an empty
      // optional passes the question on.
      if (const std::optional<bool> answer = step(expressions, upperName)) return *answer;
    }
    return false;
  };
  hooks.numericProperty = [steps](ExpressionCompiler& x, const frontend::SymbolRecord& object) {
    return firstTaking(steps->numericProperty.steps(), x, object);
  };
}

}  // namespace tarn::codegen
