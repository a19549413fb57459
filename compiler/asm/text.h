// Small text helpers of the assembler: trimming, splitting, and upper-case copies that
// need no allocation for the short words of assembly lines.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace tarn::assembler {

inline bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// Without leading and trailing blanks and tabs.
inline std::string_view trim(std::string_view text) {
  size_t first = 0;
  size_t end = text.size();
  while (first < end && isBlank(text[first])) ++first;
  while (end > first && isBlank(text[end - 1])) --end;
  return text.substr(first, end - first);
}

// The text up to the first blank, and the trimmed rest after it.
inline std::pair<std::string_view, std::string_view> splitFirstWord(std::string_view text) {
  const size_t blank = text.find(' ');
  if (blank == std::string_view::npos) return {text, {}};
  return {text.substr(0, blank), trim(text.substr(blank + 1))};
}

inline char upperCaseOf(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

// An upper-case copy of a text, on the stack when it is short.
class UpperCase {
 public:
  explicit UpperCase(std::string_view text) : size_(text.size()) {
    char* out = small_.data();
    if (text.size() > small_.size()) {
      large_ = std::make_unique<char[]>(text.size());
      out = large_.get();
    }
    for (size_t i = 0; i < text.size(); ++i) out[i] = upperCaseOf(text[i]);
  }
  UpperCase(const UpperCase&) = delete;
  UpperCase& operator=(const UpperCase&) = delete;

  std::string_view view() const { return {large_ ? large_.get() : small_.data(), size_}; }
  operator std::string_view() const { return view(); }

 private:
  std::array<char, 64> small_;
  std::unique_ptr<char[]> large_;
  size_t size_;
};

inline std::string upperCase(std::string_view text) {
  return std::string(UpperCase(text).view());
}

}  // namespace tarn::assembler
