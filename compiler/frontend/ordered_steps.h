// The steps that several statement families add to one hook, each under its family's
// name, put in running order by one list of those names. The list is checked when the
// compiler starts: a listed step that no family added, a step listed twice and an added
// step the list leaves out are the compiler's own faults (InternalFault), never an error
// at a line of the program.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "messages.h"

namespace tarn::frontend {

template <typename Step>
class OrderedSteps {
 public:
  void add(std::string_view family, Step step) {
    added_.push_back({std::string(family), std::move(step)});
  }

  // Puts the added steps in the order of `families`; `hook` names the hook in a fault.
  void arrange(std::string_view hook, const std::vector<std::string_view>& families) {
    steps_.clear();
    std::vector<bool> placed(added_.size(), false);
    for (std::string_view family : families) {
      const auto found = std::find_if(added_.begin(), added_.end(),
                                      [&](const Added& step) { return step.family == family; });
      if (found == added_.end()) throw InternalFault(messages::stepNotAdded(hook, family));
      const auto at = static_cast<std::size_t>(found - added_.begin());
      if (placed[at]) throw InternalFault(messages::stepListedTwice(hook, family));
      placed[at] = true;
      steps_.push_back(found->step);
    }
    const auto unplaced = std::find(placed.begin(), placed.end(), false);
    if (unplaced != placed.end()) {
      const Added& step = added_[static_cast<std::size_t>(unplaced - placed.begin())];
      throw InternalFault(messages::stepNotListed(hook, step.family));
    }
  }

  // The steps in running order (after arrange).
  const std::vector<Step>& steps() const { return steps_; }

 private:
  struct Added {
    std::string family;
    Step step;
  };
  std::vector<Added> added_;
  std::vector<Step> steps_;
};

}  // namespace tarn::frontend
