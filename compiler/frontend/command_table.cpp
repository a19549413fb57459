#include "command_table.h"

#include "tables.h"

namespace tarn::frontend {
namespace {

constexpr std::size_t kFirstWordList = 6;

std::vector<std::string> splitWords(std::string_view text) {
  std::vector<std::string> words;
  while (!text.empty()) {
    const auto blank = text.find(' ');
    if (blank != 0) words.emplace_back(text.substr(0, blank));
    text.remove_prefix(blank == std::string_view::npos ? text.size() : blank + 1);
  }
  return words;
}

}  // namespace

CommandTable::CommandTable() : CommandTable(tables::tarn_res6) {}

CommandTable::CommandTable(std::string_view table) {
  while (!table.empty()) {
    const auto end = table.find('\n');
    std::string_view text = table.substr(0, end);
    table.remove_prefix(end == std::string_view::npos ? table.size() : end + 1);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    lines_.push_back(text);
  }
  for (std::size_t i = 0; i < std::size(wordLists_); ++i) {
    wordLists_[i] = splitWords(line(kFirstWordList + i));
  }
}

std::string_view CommandTable::line(std::size_t n) const {
  return n >= 1 && n <= lines_.size() ? lines_[n - 1] : std::string_view();
}

std::string CommandTable::invoke(std::size_t n) const {
  return "invoke " + std::string(line(n + 1));
}

}  // namespace tarn::frontend
