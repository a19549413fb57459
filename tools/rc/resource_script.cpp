/*
 * Turns the text of a resource script into a list of resources, reading the named files through a
 * callback. ScriptCompiler takes one line at a time, splits it into words, checks their order and
 * hands the file's bytes to add, which picks the treatment by type. Icon and cursor files are
 * split into images plus a group, bitmaps lose their file header, and other data goes in
 * unchanged. The line counter and the image number run on through the whole script, and the first
 * error ends it with an exception.
 */
#include <algorithm>
#include <array>
#include <cctype>

#include "resource_compiler.h"

namespace tarn::rc {
namespace {

// Types of single images; the group types below are what a script's CURSOR and ICON lines stand
// for.
constexpr std::uint16_t kCursor = 1;
constexpr std::uint16_t kBitmap = 2;
constexpr std::uint16_t kIcon = 3;
constexpr std::uint16_t kRawData = 10;
constexpr std::uint16_t kCursorGroup = 12;
constexpr std::uint16_t kIconGroup = 14;

constexpr std::size_t kBitmapFileHeaderSize = 14;
constexpr std::array kMemoryWords{"MOVEABLE",   "FIXED",   "PURE",       "IMPURE",
                                  "LOADONCALL", "PRELOAD", "DISCARDABLE"};

std::string upper(std::string_view text) {
  std::string result(text);
  // Goes through unsigned char because std::toupper is undefined for negative values.
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return result;
}

// Does not check bounds: callers must first make sure that at + 1 lies inside the data.
std::uint16_t get16(const std::vector<std::uint8_t>& data, std::size_t at) {
  return static_cast<std::uint16_t>(data[at] | data[at + 1] << 8);
}

std::uint32_t get32(const std::vector<std::uint8_t>& data, std::size_t at) {
  return get16(data, at) | static_cast<std::uint32_t>(get16(data, at + 2)) << 16;
}

void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  put16(out, value);
  put16(out, value >> 16);
}

// A decimal number of 16 bits, or nothing.
std::optional<std::uint16_t> number(std::string_view word) {
  // The limit of five digits keeps std::stoul from overflowing; "70000" gets past it and is
  // refused by the range check below.
  if (word.empty() || word.size() > 5 ||
      !std::all_of(word.begin(), word.end(), [](unsigned char c) { return std::isdigit(c); })) {
    return std::nullopt;
  }
  const auto value = std::stoul(std::string(word));
  if (value > 0xFFFF) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

// Words that are no 16-bit number become text, so "24" is the number 24 but "70000" is a name.
ResourceId identifier(std::string_view word) {
  if (const auto value = number(word)) return {*value, ""};
  return {0, upper(word)};
}

// ICON and CURSOR give the group type, since the name in the script belongs to the group. Writing
// 14 or 12 gives the same type and so the same treatment in add.
ResourceId typeOf(std::string_view word) {
  const std::string type = upper(word);
  if (type == "ICON") return {kIconGroup, ""};
  if (type == "CURSOR") return {kCursorGroup, ""};
  if (type == "BITMAP") return {kBitmap, ""};
  if (type == "RCDATA") return {kRawData, ""};
  return identifier(word);
}

// Good for one script: compile moves the result out and does not reset the counters.
class ScriptCompiler {
 public:
  ScriptCompiler(const std::string& scriptName, const FileReader& readFile)
      : scriptName_(scriptName), readFile_(readFile) {}

  std::vector<Resource> compile(std::string_view script) {
    while (!script.empty()) {
      // Counted before the line is looked at, so numbering starts at 1 and blank lines count.
      ++line_;
      const auto end = script.find('\n');
      std::string_view text = script.substr(0, end);
      // The last line may lack a line feed; the rest of the script is then consumed whole.
      script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);
      if (text.ends_with('\r')) text.remove_suffix(1);
      compileLine(text);
    }
    return std::move(resources_);
  }

 private:
  [[noreturn]] void fail(const std::string& message) const {
    throw ResourceError(scriptName_ + "(" + std::to_string(line_) + "): error: " + message);
  }

  // The blank-separated words; a quoted word keeps its blanks, and "\\" in it is one "\".
  std::vector<std::string> words(std::string_view text) const {
    std::vector<std::string> result;
    std::size_t at = 0;
    while (at < text.size()) {
      if (text[at] == ' ' || text[at] == '\t') {
        ++at;
      } else if (text[at] == '"') {
        // Moves the position past the closing quote.
        result.push_back(quoted(text, at));
      } else {
        // A quote also ends a plain word, so ICON"a.ico" gives two words.
        const auto end = text.find_first_of(" \t\"", at);
        result.emplace_back(text.substr(at, end - at));
        at = end == std::string_view::npos ? text.size() : end;
      }
    }
    return result;
  }

  std::string quoted(std::string_view text, std::size_t& at) const {
    // The mark stays on the word so that compileLine can tell a file name from a bare word; it is
    // cut off there.
    std::string word = "\"";  // marks the word as quoted
    for (++at; at < text.size(); ++at) {
      if (text[at] == '"') {
        ++at;
        return word;
      }
      // Skips the first of two backslashes. A single one is kept and does not escape a quote, so a
      // quote after it still ends the name.
      if (text[at] == '\\' && at + 1 < text.size() && text[at + 1] == '\\') ++at;
      word += text[at];
    }
    fail("unterminated file name");
  }

  void compileLine(std::string_view text) {
    auto parts = words(text);
    if (parts.empty()) return;
    if (parts.size() < 3) fail("expected NAME TYPE \"FILE\"");
    if (parts[0].starts_with('"') || parts[1].starts_with('"')) fail("expected a name and a type");
    // Checks the words between the type and the last one. A quoted word here still has its mark,
    // so it matches no memory word and is refused.
    for (std::size_t i = 2; i + 1 < parts.size(); ++i) {
      if (std::find(kMemoryWords.begin(), kMemoryWords.end(), upper(parts[i])) ==
          kMemoryWords.end()) {
        fail("unknown word " + parts[i]);
      }
    }
    if (!parts.back().starts_with('"')) fail("expected a quoted file name, got " + parts.back());
    const std::string file = parts.back().substr(1);
    auto data = readFile_(file);
    if (!data) fail("cannot open file " + file);
    add(typeOf(parts[1]), identifier(parts[0]), file, std::move(*data));
  }

  void add(const ResourceId& type, ResourceId name, const std::string& file,
           std::vector<std::uint8_t> data) {
    // The text must be empty too, because a type given as a word carries the number 0 and is told
    // apart by its text.
    if (type.text.empty() && (type.number == kIconGroup || type.number == kCursorGroup)) {
      addImageGroup(type.number == kCursorGroup, std::move(name), file, data);
      return;
    }
    if (type.text.empty() && type.number == kBitmap) {
      if (data.size() < kBitmapFileHeaderSize || data[0] != 'B' || data[1] != 'M') {
        fail(file + " is not a bitmap file");
      }
      // A bitmap resource starts at the info header, without the file header.
      data.erase(data.begin(), data.begin() + kBitmapFileHeaderSize);
    }
    addResource(type, std::move(name), std::move(data));
  }

  // Names were upper-cased before, so "logo" and "LOGO" of the same type clash. The same name
  // under another type is allowed.
  void addResource(ResourceId type, ResourceId name, std::vector<std::uint8_t> data) {
    for (const auto& resource : resources_) {
      if (resource.type == type && resource.name == name) {
        fail("resource " + (name.text.empty() ? std::to_string(name.number) : name.text) +
             " is defined twice");
      }
    }
    resources_.push_back({std::move(type), std::move(name), std::move(data)});
  }

  // An .ico or .cur file: a 6-byte header (0, 1 for icons or 2 for cursors, count) and
  // 16-byte entries (width, height, colours, 0, planes or hot spot x, bit count or hot
  // spot y, size, offset). Every image becomes a resource of its own, numbered from 1
  // over all icons and cursors of the script; the group lists them in the group
  // format, whose entries end with the image's number instead of its offset.
  void addImageGroup(bool cursor, ResourceId name, const std::string& file,
                     const std::vector<std::uint8_t>& data) {
    if (data.size() < 6 || get16(data, 0) != 0 || get16(data, 2) != (cursor ? 2 : 1)) {
      fail(file + (cursor ? " is not a cursor file" : " is not an icon file"));
    }
    const std::uint16_t count = get16(data, 4);
    // A file with one image needs at least 22 bytes; this check makes the entry reads in the loop
    // stay in range.
    if (data.size() < 6 + std::size_t{count} * 16) fail(file + " is truncated");
    std::vector<std::uint8_t> group;
    put16(group, 0);
    put16(group, cursor ? 2 : 1);
    put16(group, count);
    for (std::uint16_t i = 0; i < count; ++i) {
      const std::size_t entry = 6 + std::size_t{i} * 16;
      const std::uint32_t size = get32(data, entry + 8);
      const std::uint32_t offset = get32(data, entry + 12);
      // Compares with the bytes left after the offset, as the sum of offset and size could
      // overflow 32 bits.
      if (offset > data.size() || size > data.size() - offset) fail(file + " is truncated");
      std::vector<std::uint8_t> image;
      if (cursor) {  // the hot spot goes before the image
        put16(image, get16(data, entry + 4));
        put16(image, get16(data, entry + 6));
      }
      image.insert(image.end(), data.begin() + offset, data.begin() + offset + size);
      const std::uint16_t id = nextImageId_++;
      // The image must be complete, hot spot included, because its size and header are read here,
      // and it is moved away just below.
      groupEntry(group, cursor, data, entry, image);
      put16(group, id);
      addResource({cursor ? kCursor : kIcon, ""}, {id, ""}, std::move(image));
    }
    addResource({cursor ? kCursorGroup : kIconGroup, ""}, std::move(name), std::move(group));
  }

  // A group entry without its trailing image number. Planes and bit count come from
  // the image's own header when it has one (a BITMAPINFOHEADER; PNG images keep the
  // file's values); a cursor entry gives width and height as 16-bit values, the height
  // doubled for the image's mask.
  static void groupEntry(std::vector<std::uint8_t>& group, bool cursor,
                         const std::vector<std::uint8_t>& file, std::size_t entry,
                         const std::vector<std::uint8_t>& image) {
    // Skips the two hot-spot values that addImageGroup put before a cursor's image.
    const std::size_t header = cursor ? 4 : 0;
    // A cursor file holds the hot spot in these two fields, so they cannot serve as planes and bit
    // count.
    std::uint16_t planes = cursor ? 1 : get16(file, entry + 4);
    std::uint16_t bitCount = cursor ? 1 : get16(file, entry + 6);
    // 40 is the header's own size field; the 16 bytes asked for just cover planes at 12 and bit
    // count at 14.
    if (image.size() >= header + 16 && get32(image, header) == 40) {
      planes = get16(image, header + 12);
      bitCount = get16(image, header + 14);
    }
    if (cursor) {
      put16(group, file[entry]);
      // A 32 by 32 cursor is listed as 32 by 64.
      put16(group, file[entry + 1] * 2);
    } else {
      // Width, height, colour count and the reserved byte are the same in both formats.
      group.insert(group.end(), file.begin() + entry, file.begin() + entry + 4);
    }
    put16(group, planes);
    put16(group, bitCount);
    // Includes a cursor's 4 hot-spot bytes. This ends the first 12 bytes of the entry; the image
    // number makes it 14.
    put32(group, static_cast<std::uint32_t>(image.size()));
  }

  // References to the caller's objects, which must outlive the compiler.
  const std::string& scriptName_;
  const FileReader& readFile_;
  std::vector<Resource> resources_;
  // Shared by icons and cursors: an icon file with two images takes 1 and 2, and a cursor after it
  // takes 3.
  std::uint16_t nextImageId_ = 1;
  int line_ = 0;
};

}  // namespace

// The order of the directory's maps: "WAVE" sorts before 3, and 3 before 14. Text is compared by
// its bytes, numbers by value.
bool ResourceId::operator<(const ResourceId& other) const {
  // Named entries come before numbered ones in a resource directory.
  if (text.empty() != other.text.empty()) return !text.empty();
  return text.empty() ? number < other.number : text < other.text;
}

std::vector<Resource> compileScript(std::string_view script, const std::string& scriptName,
                                    const FileReader& readFile) {
  return ScriptCompiler(scriptName, readFile).compile(script);
}

}  // namespace tarn::rc
