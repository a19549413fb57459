/*
 * Turns block codes and nesting counts into the closing statements that messages name, and empties
 * or checks that state. The code stack and the counts are separate: popping a code leaves the
 * counts alone, so a closing statement has to call leave as well. The unclosed check reads the
 * counts only.
 */
#include "blocks.h"

#include <string>

#include "messages.h"

namespace tarn::codegen {
namespace {

// ORDER Nesting: the closing statement of each kind, as the unclosed-block check names it.
constexpr std::array<std::string_view, static_cast<std::size_t>(Nesting::Count)> kClosingStatements{
    "NEXT",       "WEND or END WHILE", "LOOP UNTIL", "END CREATE", "END IF",
    "END SELECT", "END FUNCTION",      "END SUB",    "END USE"};

constexpr std::string_view closingOf(Nesting kind) {
  return kClosingStatements[static_cast<std::size_t>(kind)];
}

}  // namespace

std::string_view closingStatement(BlockCode code) {
  switch (code) {
    case BlockCode::Create:
      return closingOf(Nesting::Create);
    case BlockCode::If:
      return closingOf(Nesting::If);
    case BlockCode::Do:
      return closingOf(Nesting::Do);
    case BlockCode::Select:
      return closingOf(Nesting::Select);
    case BlockCode::While:
      return closingOf(Nesting::While);
    case BlockCode::For:
      return closingOf(Nesting::For);
    case BlockCode::Sub:
      return closingOf(Nesting::Sub);
    case BlockCode::Function:
      return closingOf(Nesting::Function);
    case BlockCode::With:
      // WITH has no Nesting count, so its text stands here and checkUnclosed can't report it.
      return "END WITH";
    case BlockCode::None:
      break;
  }
  // None gives an empty view.
  return {};
}

BlockCode Blocks::pop() {
  const BlockCode code = top();
  // An empty vector must not be popped.
  if (!codes_.empty()) codes_.pop_back();
  return code;
}

void Blocks::checkUnclosed(frontend::CompileState& state) const {
  std::string_view open;
  for (std::size_t kind = 0; kind < depths_.size(); ++kind) {
    // Later kinds overwrite earlier ones: with a FOR and an IF open, "END IF" is reported.
    if (depths_[kind] > 0) open = kClosingStatements[kind];
  }
  if (!open.empty()) frontend::fail(state, messages::missing(open));
}

void Blocks::clear() {
  codes_.clear();
  depths_.fill(0);
}

}  // namespace tarn::codegen
