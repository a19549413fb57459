// The macro table of $DEFINE and $MACRO: names and definitions in the order of
// definition. Names are matched as plain, case-sensitive substrings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tarn::frontend {

class MacroTable {
 public:
  // An existing name gets the new definition in place (it keeps its position); a new
  // name is appended, unless its definition is the name itself.
  void store(const std::string& name, const std::string& definition);
  // Returns false when the name is not a macro.
  bool remove(const std::string& name);
  void clear();
  std::size_t size() const { return index_.size(); }

  // For every macro in the order of definition whose name occurs in the line, replaces
  // every occurrence of the name with its definition. Later macros see the text that
  // earlier ones produced. Only positions whose first two characters can start a name
  // are compared, so a line that holds no name costs one pass over it.
  //
  // Chained macros can double a line once per macro (a -> bb, b -> cc, ...), so the
  // result is limited to kExpansionLimit characters more than the longest definition.
  // A macro that would pass the limit is not applied: the function returns its name
  // and leaves the line as the macros before it made it. Otherwise it returns nothing.
  std::optional<std::string> substitute(std::string& line) const;

  static constexpr std::size_t kExpansionLimit = 1 << 20;

 private:
  struct Entry {
    std::string name;
    std::string definition;
    bool removed = false;
  };

  // The first macro at or after `from` in definition order whose name occurs in the
  // line, or entries_.size() when there is none.
  std::size_t firstOccurring(const std::string& line, std::size_t from) const;
  static std::uint16_t startKey(unsigned char first, unsigned char second);

  std::vector<Entry> entries_;
  std::size_t longestDefinition_ = 0;
  std::unordered_map<std::string, std::size_t> index_;  // live name -> entry
  // Entries by their first one or two characters, each list in definition order.
  std::unordered_map<std::uint16_t, std::vector<std::size_t>> byStart_;
  std::vector<std::size_t> singleCharacter_[256];
};

}  // namespace tarn::frontend
