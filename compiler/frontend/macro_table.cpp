/*
 * Keeps macros in definition order and rewrites a source line with them. A macro's position in
 * entries_ is its identity: the name index and the start-character lists store positions, so
 * entries stay put until clear(). substitute() steps forward through those positions, asking
 * firstOccurring() again after each replacement because the line has changed.
 */
#include "macro_table.h"

#include <algorithm>

namespace tarn::frontend {
namespace {

// Replaces every occurrence of name; false, with the line unchanged, when the result
// would be longer than limit.
bool replaceAll(std::string& line, const std::string& name, const std::string& definition,
                std::size_t limit) {
  std::string result;
  std::size_t from = 0;
  // The search resumes behind the replaced name in the old text, so a definition holding its own
  // name is not expanded again: a -> aa turns "a a" into "aa aa".
  for (std::size_t at = line.find(name); at != std::string::npos; at = line.find(name, from)) {
    result.append(line, from, at - from).append(definition);
    from = at + name.size();
    if (result.size() > limit) return false;
  }
  result.append(line, from, std::string::npos);
  if (result.size() > limit) return false;
  line = std::move(result);
  return true;
}

// The first entry of a definition-ordered list that lies in [from, before).
template <typename Match>
std::size_t firstIn(const std::vector<std::size_t>& list, std::size_t from, std::size_t before,
                    Match matches) {
  // The binary search needs ascending positions, which store() ensures by only appending.
  // Returning `before` for no match leaves the caller's best unchanged.
  for (auto it = std::lower_bound(list.begin(), list.end(), from); it != list.end() && *it < before;
       ++it) {
    if (matches(*it)) return *it;
  }
  return before;
}

}  // namespace

std::uint16_t MacroTable::startKey(unsigned char first, unsigned char second) {
  // Unsigned characters keep bytes from 128 on from turning negative in the shift; "ab" gives
  // 0x6162.
  return static_cast<std::uint16_t>(first << 8 | second);
}

void MacroTable::store(const std::string& name, const std::string& definition) {
  if (auto found = index_.find(name); found != index_.end()) {
    entries_[found->second].definition = definition;
    longestDefinition_ = std::max(longestDefinition_, definition.size());
    return;
  }
  // An empty name would match everywhere and replaceAll() would never advance.
  if (definition == name || name.empty()) return;
  const std::size_t position = entries_.size();
  entries_.push_back({name, definition});
  longestDefinition_ = std::max(longestDefinition_, definition.size());
  index_.emplace(name, position);
  const auto first = static_cast<unsigned char>(name[0]);
  if (name.size() == 1) {
    singleCharacter_[first].push_back(position);
  } else {
    byStart_[startKey(first, static_cast<unsigned char>(name[1]))].push_back(position);
  }
}

bool MacroTable::remove(const std::string& name) {
  auto found = index_.find(name);
  if (found == index_.end()) return false;
  // Only marked, since erasing the entry would shift later positions. Storing the name again
  // appends it at the end of the order.
  entries_[found->second].removed = true;
  index_.erase(found);
  return true;
}

void MacroTable::clear() {
  entries_.clear();
  longestDefinition_ = 0;
  index_.clear();
  byStart_.clear();
  for (auto& list : singleCharacter_) list.clear();
}

std::size_t MacroTable::firstOccurring(const std::string& line, std::size_t from) const {
  std::size_t best = entries_.size();
  // best only shrinks, so later characters are searched for earlier macros alone; at `from`
  // nothing earlier is left.
  for (std::size_t pos = 0; pos < line.size() && best > from; ++pos) {
    const auto first = static_cast<unsigned char>(line[pos]);
    auto matchesHere = [&](std::size_t i) {
      const Entry& entry = entries_[i];
      return !entry.removed && line.compare(pos, entry.name.size(), entry.name) == 0;
    };
    best = firstIn(singleCharacter_[first], from, best, matchesHere);
    if (pos + 1 < line.size()) {
      auto bucket = byStart_.find(startKey(first, static_cast<unsigned char>(line[pos + 1])));
      if (bucket != byStart_.end()) best = firstIn(bucket->second, from, best, matchesHere);
    }
  }
  return best;
}

std::optional<std::string> MacroTable::substitute(std::string& line) const {
  if (index_.empty()) return std::nullopt;
  const std::size_t limit = longestDefinition_ + kExpansionLimit;
  // Going on from next + 1 applies a macro at most once, so cycles end: with a -> b, then b -> a,
  // the line "a" becomes "b", then "a".
  for (std::size_t next = firstOccurring(line, 0); next < entries_.size();
       next = firstOccurring(line, next + 1)) {
    const Entry& macro = entries_[next];
    if (!replaceAll(line, macro.name, macro.definition, limit)) return macro.name;
  }
  return std::nullopt;
}

}  // namespace tarn::frontend
