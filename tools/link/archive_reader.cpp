#include <charconv>
#include <cstring>
#include <unordered_map>

#include "bytes.h"
#include "coff_input.h"

namespace tarn::link {
namespace {

constexpr std::string_view kMagic = "!<arch>\n";
constexpr std::size_t kHeaderSize = 60;

std::uint32_t readBigEndian32(Bytes data, std::size_t offset) {
  return static_cast<std::uint32_t>(data[offset]) << 24 | data[offset + 1] << 16 |
         data[offset + 2] << 8 | data[offset + 3];
}

std::string_view field(Bytes data, std::size_t offset, std::size_t width) {
  std::string_view text(reinterpret_cast<const char*>(data.data() + offset), width);
  const auto end = text.find_last_not_of(' ');
  return text.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

class ArchiveReader {
 public:
  ArchiveReader(Bytes file, const std::string& path) : file_(file), path_(path) {}

  // Walks the members; fills `members` and returns the symbol index member's data.
  Bytes readMembers(std::vector<ArchiveMember>& members,
                    std::unordered_map<std::size_t, std::size_t>& memberAt) {
    Bytes symbolIndex;
    std::size_t at = kMagic.size();
    while (at < file_.size()) {
      requireRange(file_, at, kHeaderSize, path_, "a member header");
      const auto size = memberSize(at);
      requireRange(file_, at + kHeaderSize, size, path_, "a member");
      const Bytes data = file_.subspan(at + kHeaderSize, size);
      const auto name = field(file_, at, 16);
      if (name == "/") {
        if (symbolIndex.empty()) symbolIndex = data;  // the second, Microsoft-form one is skipped
      } else if (name == "//") {
        longNames_ = data;
      } else {
        memberAt[at] = members.size();
        members.push_back({memberName(name), data});
      }
      at += kHeaderSize + size + (size & 1);
    }
    return symbolIndex;
  }

  void readIndex(Bytes index, const std::unordered_map<std::size_t, std::size_t>& memberAt,
                 std::unordered_map<std::string_view, std::size_t>& symbols) {
    if (index.empty()) throw LinkError(path_ + ": archive has no symbol index");
    requireRange(index, 0, 4, path_, "the symbol index");
    const std::uint64_t count = readBigEndian32(index, 0);
    requireRange(index, 4, count * 4, path_, "the symbol index");
    std::size_t nameAt = 4 + count * 4;
    for (std::uint64_t i = 0; i < count; ++i) {
      if (nameAt >= index.size())
        throw LinkError(path_ + ": malformed archive: symbol index names");
      const auto* start = reinterpret_cast<const char*>(index.data() + nameAt);
      const auto* end = static_cast<const char*>(std::memchr(start, 0, index.size() - nameAt));
      if (!end) throw LinkError(path_ + ": malformed archive: unterminated symbol name");
      const auto member = memberAt.find(readBigEndian32(index, 4 + i * 4));
      if (member == memberAt.end()) {
        throw LinkError(path_ + ": malformed archive: the symbol index points between members");
      }
      symbols.emplace(std::string_view(start, end - start), member->second);
      nameAt += (end - start) + 1;
    }
  }

 private:
  std::size_t memberSize(std::size_t header) const {
    const auto text = field(file_, header + 48, 10);
    std::size_t size = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
      throw LinkError(path_ + ": malformed archive: member size \"" + std::string(text) + "\"");
    }
    return size;
  }

  // "name/" (GNU), "/123" (an offset into the long-name table) or a plain name.
  std::string memberName(std::string_view name) const {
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
    if (name.ends_with('/')) name.remove_suffix(1);
    return std::string(name);
  }

  Bytes file_;
  const std::string& path_;
  Bytes longNames_;
};

}  // namespace

bool isArchive(Bytes file) {
  return file.size() >= kMagic.size() &&
         std::memcmp(file.data(), kMagic.data(), kMagic.size()) == 0;
}

Archive::Archive(Bytes file, std::string path) : path_(std::move(path)) {
  if (!isArchive(file)) throw LinkError(path_ + ": not an archive");
  ArchiveReader reader(file, path_);
  std::unordered_map<std::size_t, std::size_t> memberAt;
  const Bytes index = reader.readMembers(members_, memberAt);
  reader.readIndex(index, memberAt, index_);
}

const ArchiveMember* Archive::find(std::string_view symbol) const {
  const auto found = index_.find(symbol);
  return found == index_.end() ? nullptr : &members_[found->second];
}

}  // namespace tarn::link
