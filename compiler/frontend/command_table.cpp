/*
 * Splits the command table into lines once and serves them by 1-based number, as invoke text or as
 * word lists.
 */
#include "command_table.h"

#include "tables.h"

namespace tarn::frontend {

CommandTable::CommandTable() : CommandTable(tables::commandTable) {}

CommandTable::CommandTable(std::string_view table) : lines_(tables::linesOf(table)) {
  const CommandLine lists[] = {CommandLine::RectProperties, CommandLine::TimerProperties,
                               CommandLine::DateFields};
  for (std::size_t i = 0; i < std::size(lists); ++i) {
    for (std::string_view word : tables::fieldsOf(line(lists[i]), ' ')) {
      // Repeated blanks must not add empty words, since a word's position gives its field offset.
      if (!word.empty()) wordLists_[i].emplace_back(word);
    }
  }
}

std::string_view CommandTable::line(std::size_t n) const {
  return n >= 1 && n <= lines_.size() ? lines_[n - 1] : std::string_view();
}

std::string CommandTable::invoke(Template name) const {
  return "invoke " + std::string(line(static_cast<std::size_t>(name) + 1));
}

}  // namespace tarn::frontend
