/*
 * Collects the steps added for each hook, then runs them in the order that arrange fixes. Until
 * arrange succeeds, a step just added is invisible to has and the run methods, which look only at
 * the arranged lists. DeclaredName steps are kept apart because their result decides whether the
 * next one is asked.
 */
#include "statements.h"

namespace tarn::frontend {
namespace {

std::size_t slot(Hook hook) {
  return static_cast<std::size_t>(hook);
}

// ORDER Hook
constexpr std::string_view kHookNames[] = {
    "BeginPass",       "BeginStatement",  "CloseSingleLineIf", "LineNumberLabel", "WithMember",
    "DeclaredName",    "Label",           "Assignment",        "Prologue",        "EndData",
    "CheckOpenBlocks", "CheckReferences", "LibraryTable"};
// Catches a missing or extra name, but not two names swapped.
static_assert(std::size(kHookNames) == kHookCount);

}  // namespace

void StatementTable::addStep(Hook hook, std::string_view family, Handler step) {
  steps_[slot(hook)].add(family, std::move(step));
}

void StatementTable::addNameStep(std::string_view family, NameStep step) {
  nameSteps_.add(family, std::move(step));
}

void StatementTable::arrange(const PassOrder& order) {
  // Goes through the hooks, not the rows, so steps added to a hook without a row still raise a
  // fault.
  for (std::size_t hook = 0; hook < kHookCount; ++hook) {
    std::vector<std::string_view> families;
    for (const HookOrder& row : order) {
      if (slot(row.hook) != hook) continue;
      // Rows for the same hook join up: {A} then {B} runs A, B.
      families.insert(families.end(), row.steps.begin(), row.steps.end());
    }
    // DeclaredName's steps are NameSteps; a plain step added to it has no place.
    const bool names = static_cast<Hook>(hook) == Hook::DeclaredName;
    if (names) nameSteps_.arrange(kHookNames[hook], families);
    steps_[hook].arrange(kHookNames[hook], names ? std::vector<std::string_view>{} : families);
  }
}

bool StatementTable::has(Hook hook) const {
  if (hook == Hook::DeclaredName) return !nameSteps_.steps().empty();
  return !steps_[slot(hook)].steps().empty();
}

void StatementTable::run(Hook hook, CompileState& state) const {
  for (const Handler& step : steps_[slot(hook)].steps()) step(state);
}

void StatementTable::runDeclaredName(CompileState& state, const SymbolRecord& name) const {
  for (const NameStep& step : nameSteps_.steps()) {
    // When every step declines, the caller is not told.
    if (step(state, name)) return;
  }
}

}  // namespace tarn::frontend
