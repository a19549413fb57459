/*
 * Builds the resource script in memory, one finished line per resource. The file name's ending
 * picks the type word, the line is put together around it, and the script object keeps the lines
 * in the order added, except that the icon moves to the front.
 */
#include "resources.h"

#include <algorithm>
#include <cctype>

namespace tarn::driver {
namespace {

constexpr std::string_view kIconName = "AppIco";
constexpr std::string_view kFlags = "MOVEABLE PURE LOADONCALL DISCARDABLE ";

struct TypeWord {
  std::string_view ending;
  std::string_view word;
};

// Each word brings its own blanks on both sides, so a line is joined without separators.
constexpr TypeWord kTypeWords[] = {
    {"ANI", " 21 "},   {"BMP", " BITMAP "}, {"CUR", " CURSOR "}, {"EST", " 24 "},
    {"ICO", " ICON "}, {"WAV", " WAVE "},   {"AVI", " AVI "},    {"TLB", " TYPELIB "},
};

// The blank after the name is part of the test: a resource called AppIco2 is not taken for the
// icon.
bool isIconLine(const std::string& line) {
  return line.compare(0, kIconName.size(), kIconName) == 0 && line.size() > kIconName.size() &&
         line[kIconName.size()] == ' ';
}

}  // namespace

// Case does not matter: logo.bmp gives BMP and so BITMAP. A name under three characters is
// compared whole.
std::string_view resourceTypeWord(std::string_view file) {
  std::string ending(file.substr(file.size() < 3 ? 0 : file.size() - 3));
  std::transform(ending.begin(), ending.end(), ending.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  for (const auto& type : kTypeWords) {
    if (ending == type.ending) return type.word;
  }
  return " RCDATA ";
}

std::string resourceLine(const std::string& name, const std::string& file) {
  std::string quoted;
  for (const char c : file) {
    quoted += c;
    if (c == '\\') quoted += '\\';
  }
  return name + std::string(resourceTypeWord(file)) + std::string(kFlags) + '"' + quoted + '"';
}

void ResourceScript::add(const std::string& name, const std::string& file) {
  std::string line = resourceLine(name, file);
  // Other names are not checked for duplicates: adding one twice gives two lines.
  if (name != kIconName) {
    lines_.push_back(std::move(line));
    return;
  }
  // Only the first icon counts. An icon line is recognised by its name, so that another
  // resource whose name or file merely contains the word does not hide the icon.
  if (std::none_of(lines_.begin(), lines_.end(), isIconLine)) {
    lines_.insert(lines_.begin(), std::move(line));
  }
}

std::string ResourceScript::text() const {
  std::string text;
  for (const auto& line : lines_) text += line + "\r\n";
  return text;
}

}  // namespace tarn::driver
