// The command table (tarn_res6) as the code generator and the link step use it: invoke
// templates by number, the tool command lines and the word lists.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarn::frontend {

class CommandTable {
 public:
  // The embedded table.
  CommandTable();
  explicit CommandTable(std::string_view table);

  // Line n (1-based); empty beyond the end of the table.
  std::string_view line(std::size_t n) const;
  // "invoke " + line n + 1: the assembly line of invoke template n.
  std::string invoke(std::size_t n) const;

  // The external tools, started from the home directory.
  std::string_view resourceCompiler() const { return line(2); }
  std::string_view resourceConverter() const { return line(3); }
  std::string_view linkerPrefix() const { return line(5); }

  // The word lists: a member's field lies at its position in the list times the field
  // width (4 for RECT and TIMER, 2 for DATE).
  const std::vector<std::string>& rectProperties() const { return wordLists_[0]; }
  const std::vector<std::string>& timerProperties() const { return wordLists_[1]; }
  const std::vector<std::string>& dateFields() const { return wordLists_[2]; }

 private:
  std::vector<std::string_view> lines_;
  std::vector<std::string> wordLists_[3];
};

}  // namespace tarn::frontend
