// The linker's inputs as read from disk: COFF objects (tarn's, the resource object,
// the runtime's mingw-w64 members), ar archives with their symbol index, and short
// import objects. The readers check every offset against the file and throw
// LinkError with the file's name on anything malformed; they never read outside the
// buffer they are given.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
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

// A section's relocations: the object's own 10-byte records, decoded as they are read
// (a large object has millions), or the ones the linker made itself.
class Relocations {
 public:
  Relocations() = default;
  explicit Relocations(Bytes records) : records_(records) {}
  Relocations(std::initializer_list<Relocation> made) : made_(made) {}

  std::size_t size() const { return records_.empty() ? made_.size() : records_.size() / 10; }
  Relocation operator[](std::size_t i) const;
  void push_back(const Relocation& relocation) { made_.push_back(relocation); }

 private:
  Bytes records_;
  std::vector<Relocation> made_;
};

struct Section {
  std::string name;  // with its "$" suffix
  std::uint32_t characteristics = 0;
  std::uint32_t size = 0;  // bytes in the image (raw size, or the .bss size)
  Bytes data;              // empty for uninitialised data
  Relocations relocations;
  std::uint8_t comdatSelection = 0;    // 0: not a COMDAT section
  std::int32_t associatedSection = 0;  // 1-based, for associative COMDATs

  // The section's alignment in the image (16 when the object does not say).
  std::uint32_t alignment() const;
};

struct Symbol {
  std::string_view name;  // into the file's bytes, or the object's ownedNames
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

// Moved, never copied: symbols and sections point into `ownedNames` and `storage`,
// which keep their addresses only through a move.
struct ObjectFile {
  ObjectFile() = default;
  ObjectFile(ObjectFile&&) = default;
  ObjectFile& operator=(ObjectFile&&) = default;
  ObjectFile(const ObjectFile&) = delete;
  ObjectFile& operator=(const ObjectFile&) = delete;

  std::string name;                    // for messages: "prog.obj" or "TarnRT11.lib(x.o)"
  std::string groupKey;                // orders import-library pieces: archive + member
  std::vector<Section> sections;       // index = section number - 1
  std::vector<Symbol> symbols;         // index = symbol table index (aux records included)
  std::string directives;              // the .drectve text
  std::string importDll;               // a short import object's DLL
  std::vector<std::uint8_t> storage;   // bytes the linker made itself; sections point here
  std::deque<std::string> ownedNames;  // names the linker made itself; symbols point here

  std::string_view own(std::string name) { return ownedNames.emplace_back(std::move(name)); }
};

// A COFF object of the i386 (machine 0x14C, or 0 as in import-library stubs).
ObjectFile readObject(Bytes file, std::string name);

// A short import object ("00 00 FF FF" header): a function or data name of a DLL,
// turned into the pieces a long-form (mingw) import library member brings: the
// address-table and lookup-table entries, the hint and name, and for a function the
// jump through its address-table entry.
bool isShortImport(Bytes file);
ObjectFile readShortImport(Bytes file, std::string name);

// The pieces a DLL's entries need once: its import descriptor with the DLL's name, and
// the zero entries that end its lookup and address tables. They sort around the
// entries of readShortImport by their groupKey.
std::vector<ObjectFile> importDescriptor(const std::string& dll);

struct ArchiveMember {
  std::string name;
  Bytes data;
};

// An ar archive ("!<arch>\n") with a symbol index in its first member "/". Only the
// index and the long-name table are read at first; a member is read when a symbol
// asks for it, so a large import library costs little more than its index.
class Archive {
 public:
  Archive(Bytes file, std::string path);

  // The member that defines the symbol, or nullptr. Throws LinkError on a member
  // header the index points to that is not one.
  const ArchiveMember* find(std::string_view symbol);
  const std::string& path() const { return path_; }
  // Every member in archive order, the index and long-name table excluded.
  std::vector<ArchiveMember> members() const;

 private:
  std::size_t memberSize(std::size_t header) const;
  ArchiveMember member(std::size_t header) const;
  std::string memberName(std::string_view name) const;
  void readIndex(Bytes index);

  Bytes file_;
  std::string path_;
  Bytes longNames_;
  std::size_t firstMember_ = 0;  // the header after the index and long-name members
  std::unordered_map<std::string_view, std::size_t> index_;     // symbol -> header offset
  std::unordered_map<std::size_t, ArchiveMember> readMembers_;  // header offset -> member
};

bool isArchive(Bytes file);

}  // namespace tarn::link
