// The linker's inputs as read from disk: COFF objects (tarn's, the resource object,
// the runtime's mingw-w64 members), ar archives with their symbol index, and short
// import objects. The readers check every offset against the file and throw
// LinkError with the file's name on anything malformed; they never read outside the
// buffer they are given.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarn::link {

class LinkError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using Bytes = std::span<const std::uint8_t>;

// Section flags and symbol classes the linker acts on.
namespace coff {
constexpr std::uint16_t kMachineI386 = 0x14C;
constexpr std::uint32_t kCode = 0x20;
constexpr std::uint32_t kInitialized = 0x40;
constexpr std::uint32_t kUninitialized = 0x80;
constexpr std::uint32_t kLinkInfo = 0x200;
constexpr std::uint32_t kLinkRemove = 0x800;
constexpr std::uint32_t kComdat = 0x1000;
constexpr std::uint32_t kAlignMask = 0x00F00000;
constexpr std::uint32_t kRelocOverflow = 0x01000000;
constexpr std::uint32_t kDiscardable = 0x02000000;
constexpr std::uint32_t kExecute = 0x20000000;
constexpr std::uint32_t kRead = 0x40000000;
constexpr std::uint32_t kWrite = 0x80000000;

constexpr std::uint8_t kExternal = 2;
constexpr std::uint8_t kStatic = 3;
constexpr std::uint8_t kWeakExternal = 105;

constexpr std::int32_t kUndefinedSection = 0;
constexpr std::int32_t kAbsoluteSection = -1;

constexpr std::uint16_t kRelAbsolute = 0;
constexpr std::uint16_t kRelDir32 = 6;
constexpr std::uint16_t kRelDir32Nb = 7;
constexpr std::uint16_t kRelRel32 = 20;

constexpr std::uint8_t kComdatAssociative = 5;
constexpr std::uint8_t kComdatNoDuplicates = 1;
}  // namespace coff

struct Relocation {
  std::uint32_t offset;       // of the patched field in the section
  std::uint32_t symbolIndex;  // into ObjectFile::symbols
  std::uint16_t type;
};

struct Section {
  std::string name;  // with its "$" suffix
  std::uint32_t characteristics = 0;
  std::uint32_t size = 0;  // bytes in the image (raw size, or the .bss size)
  Bytes data;              // empty for uninitialised data
  std::vector<Relocation> relocations;
  std::uint8_t comdatSelection = 0;    // 0: not a COMDAT section
  std::int32_t associatedSection = 0;  // 1-based, for associative COMDATs

  // The section's alignment in the image (16 when the object does not say).
  std::uint32_t alignment() const;
};

struct Symbol {
  std::string name;
  std::uint32_t value = 0;
  std::int32_t section = 0;  // 1-based; 0 undefined, -1 absolute, -2 debug
  std::uint8_t storageClass = 0;
  bool isAux = false;             // an auxiliary record, not a symbol
  std::uint32_t weakDefault = 0;  // symbol index of a weak external's default
  std::uint8_t auxCount = 0;

  bool isGlobal() const {
    return storageClass == coff::kExternal || storageClass == coff::kWeakExternal;
  }
};

struct ObjectFile {
  std::string name;               // for messages: "prog.obj" or "TarnRT11.lib(x.o)"
  std::string groupKey;           // orders import-library pieces: archive + member
  std::vector<Section> sections;  // index = section number - 1
  std::vector<Symbol> symbols;    // index = symbol table index (aux records included)
  std::string directives;         // the .drectve text
};

// A COFF object of the i386 (machine 0x14C, or 0 as in import-library stubs).
ObjectFile readObject(Bytes file, std::string name);

// A short import object ("00 00 FF FF" header): a function or data name of a DLL,
// turned into the same pieces a long-form import library member brings.
bool isShortImport(Bytes file);
ObjectFile readShortImport(Bytes file, std::string name);

struct ArchiveMember {
  std::string name;
  Bytes data;
};

// An ar archive ("!<arch>\n") with a symbol index in its first member "/".
class Archive {
 public:
  Archive(Bytes file, std::string path);

  // The member that defines the symbol, or nullptr.
  const ArchiveMember* find(std::string_view symbol) const;
  const std::string& path() const { return path_; }
  // The members in archive order (the index member and long-name table excluded).
  const std::vector<ArchiveMember>& members() const { return members_; }

 private:
  std::string path_;
  std::vector<ArchiveMember> members_;
  std::unordered_map<std::string_view, std::size_t> index_;  // symbol -> member
};

bool isArchive(Bytes file);

}  // namespace tarn::link
