/*
 * Reads a static library that starts with the "!<arch>" magic and hands out its members, by symbol
 * or all in file order. The constructor walks the leading special members, notes where ordinary
 * members begin, then turns the symbol index into a table from symbol to header offset. A symbol
 * lookup parses its member on first request and keeps it, while listing the members parses each
 * one afresh. Both paths check a header before using its size, and malformed structure raises
 * LinkError.
 */
#include <charconv>
#include <cstring>

#include "bytes.h"
#include "coff_input.h"

namespace tarn::link {
namespace {

constexpr std::string_view kMagic = "!<arch>\n";
constexpr std::size_t kHeaderSize = 60;
constexpr std::string_view kHeaderEnd = "`\n";

// Does no range check, so callers must first prove that four bytes exist at offset. Bytes 00 00 01
// 02 give 258.
std::uint32_t readBigEndian32(Bytes data, std::size_t offset) {
  return static_cast<std::uint32_t>(data[offset]) << 24 | data[offset + 1] << 16 |
         data[offset + 2] << 8 | data[offset + 3];
}

// A blank-padded text field of a member header.
std::string_view field(Bytes data, std::size_t offset, std::size_t width) {
  std::string_view text(reinterpret_cast<const char*>(data.data() + offset), width);
  // Only trailing blanks go. An all-blank field yields npos and becomes empty text.
  const auto end = text.find_last_not_of(' ');
  return text.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

}  // namespace

bool isArchive(Bytes file) {
  return file.size() >= kMagic.size() &&
         std::memcmp(file.data(), kMagic.data(), kMagic.size()) == 0;
}

Archive::Archive(Bytes file, std::string path) : file_(file), path_(std::move(path)) {
  // The message uses path_ because path has already been moved from.
  if (!isArchive(file)) throw LinkError(path_ + ": not an archive");
  // The index ("/", a second Microsoft-form "/" is skipped) and the long-name table
  // ("//") come before the first object.
  Bytes index;
  std::size_t at = kMagic.size();
  while (at < file_.size()) {
    const std::size_t size = memberSize(at);
    const auto name = field(file_, at, 16);
    const Bytes data = file_.subspan(at + kHeaderSize, size);
    if (name == "/") {
      if (index.empty()) index = data;
    } else if (name == "//") {
      longNames_ = data;
    } else {
      // Names are compared whole, so a long-name reference such as "/123" counts as an ordinary
      // member and ends the walk.
      break;
    }
    // Members start at even offsets: 5 bytes of data take 60 + 5 + 1 = 66 bytes.
    at += kHeaderSize + size + (size & 1);
  }
  // Must be set before readIndex, which rejects offsets below it.
  firstMember_ = at;
  readIndex(index);
}

// Checks the header at `header` and returns the size of its member's data.
std::size_t Archive::memberSize(std::size_t header) const {
  requireRange(file_, header, kHeaderSize, path_, "a member header");
  if (field(file_, header + 58, 2) != kHeaderEnd) {
    throw LinkError(path_ + ": malformed archive: no member header at offset " +
                    std::to_string(header));
  }
  const auto text = field(file_, header + 48, 10);
  std::size_t size = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
  // from_chars stops at the first non-digit, so "12x" leaves end short of the text and is refused.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
    throw LinkError(path_ + ": malformed archive: member size \"" + std::string(text) + "\"");
  }
  requireRange(file_, header + kHeaderSize, size, path_, "a member");
  return size;
}

ArchiveMember Archive::member(std::size_t header) const {
  const std::size_t size = memberSize(header);
  return {memberName(field(file_, header, 16)), file_.subspan(header + kHeaderSize, size)};
}

// "name/" (GNU), "/123" (an offset into the long-name table) or a plain name.
std::string Archive::memberName(std::string_view name) const {
  // The length test keeps a bare "/" from being taken as a table reference.
  if (name.size() > 1 && name[0] == '/') {
    std::size_t offset = 0;
    std::from_chars(name.data() + 1, name.data() + name.size(), offset);
    if (offset >= longNames_.size()) {
      throw LinkError(path_ + ": malformed archive: member name outside the long-name table");
    }
    std::size_t end = offset;
    while (end < longNames_.size() && longNames_[end] != '\n' && longNames_[end] != 0) ++end;
    name =
        std::string_view(reinterpret_cast<const char*>(longNames_.data() + offset), end - offset);
  }
  // Applies to names from the table as well as inline ones: "a.o/" becomes "a.o".
  if (name.ends_with('/')) name.remove_suffix(1);
  return std::string(name);
}

// The GNU index: a big-endian count, as many big-endian header offsets, then as many
// NUL-terminated names.
void Archive::readIndex(Bytes index) {
  if (index.empty()) throw LinkError(path_ + ": archive has no symbol index");
  requireRange(index, 0, 4, path_, "the symbol index");
  // Held in 64 bits so that count * 4 cannot wrap: 0x40000000 * 4 would be 0 in 32 bits.
  const std::uint64_t count = readBigEndian32(index, 0);
  // Comes before the reserve, so a count too large for the index is refused before memory is set
  // aside for it.
  requireRange(index, 4, count * 4, path_, "the symbol index");
  // With 3 symbols the names start at 4 + 12 = 16.
  std::size_t nameAt = 4 + count * 4;
  index_.reserve(count);
  for (std::uint64_t i = 0; i < count; ++i) {
    if (nameAt >= index.size()) throw LinkError(path_ + ": malformed archive: symbol index names");
    const auto* start = reinterpret_cast<const char*>(index.data() + nameAt);
    const auto* end = static_cast<const char*>(std::memchr(start, 0, index.size() - nameAt));
    if (!end) throw LinkError(path_ + ": malformed archive: unterminated symbol name");
    const std::size_t header = readBigEndian32(index, 4 + i * 4);
    // Only the lower bound is tested here; memberSize checks the rest when the member is read.
    if (header < firstMember_) {
      throw LinkError(path_ + ": malformed archive: the symbol index points before the members");
    }
    index_.emplace(std::string_view(start, end - start), header);
    nameAt += (end - start) + 1;
  }
}

// Returns null for an unknown symbol. The cache is keyed by header offset, so symbols defined by
// the same member share one entry.
const ArchiveMember* Archive::find(std::string_view symbol) {
  const auto found = index_.find(symbol);
  if (found == index_.end()) return nullptr;
  auto cached = readMembers_.find(found->second);
  if (cached == readMembers_.end()) {
    cached = readMembers_.emplace(found->second, member(found->second)).first;
  }
  return &cached->second;
}

std::vector<ArchiveMember> Archive::members() const {
  std::vector<ArchiveMember> all;
  for (std::size_t at = firstMember_; at < file_.size();) {
    all.push_back(member(at));
    at += kHeaderSize + all.back().data.size() + (all.back().data.size() & 1);
  }
  return all;
}

}  // namespace tarn::link
