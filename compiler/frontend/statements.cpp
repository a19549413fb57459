#include "statements.h"

#include <algorithm>

#include "messages.h"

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
static_assert(std::size(kHookNames) == kHookCount);

std::string describe(Hook hook, std::string_view family) {
  return "the step \"" + std::string(family) + "\" of hook " + std::string(kHookNames[slot(hook)]);
}

}  // namespace

void StatementTable::addStep(Hook hook, std::string_view family, Handler step) {
  added_.push_back({hook, std::string(family), std::move(step), nullptr});
}

void StatementTable::addNameStep(std::string_view family, NameStep step) {
  added_.push_back({Hook::DeclaredName, std::string(family), nullptr, std::move(step)});
}

void StatementTable::arrange(const PassOrder& order) {
  steps_ = {};
  nameSteps_.clear();
  std::vector<bool> placed(added_.size(), false);
  for (const HookOrder& hook : order) {
    for (std::string_view family : hook.steps) {
      const auto found = std::find_if(added_.begin(), added_.end(), [&](const AddedStep& step) {
        return step.hook == hook.hook && step.family == family;
      });
      if (found == added_.end()) {
        throw InternalFault("no statement family added " + describe(hook.hook, family));
      }
      const auto at = static_cast<std::size_t>(found - added_.begin());
      if (placed[at]) {
        throw InternalFault(describe(hook.hook, family) + " is listed twice");
      }
      placed[at] = true;
      if (found->nameStep) {
        nameSteps_.push_back(found->nameStep);
      } else {
        steps_[slot(hook.hook)].push_back(found->step);
      }
    }
  }
  const auto unplaced = std::find(placed.begin(), placed.end(), false);
  if (unplaced != placed.end()) {
    const AddedStep& step = added_[static_cast<std::size_t>(unplaced - placed.begin())];
    throw InternalFault(describe(step.hook, step.family) + " is missing from the pass order");
  }
}

bool StatementTable::has(Hook hook) const {
  return hook == Hook::DeclaredName ? !nameSteps_.empty() : !steps_[slot(hook)].empty();
}

void StatementTable::run(Hook hook, CompileState& state) const {
  for (const Handler& step : steps_[slot(hook)]) step(state);
}

void StatementTable::runDeclaredName(CompileState& state, const SymbolRecord& name) const {
  for (const NameStep& step : nameSteps_) {
    if (step(state, name)) return;
  }
}

}  // namespace tarn::frontend
