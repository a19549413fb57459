/*
 * Turns a short import record, which holds little more than a symbol and a DLL name, into an
 * ordinary COFF object the linker can treat like any other. isShortImport recognises the record
 * and readShortImport builds one object per imported symbol. importDescriptor supplies the two
 * objects that open and close a DLL's import tables. The pieces meet through groupKey and the
 * .idata$ section names. Each object adds its sections first, then fills its storage in the same
 * order, and calls bindStorage last.
 */
#include <cstring>

#include "bytes.h"
#include "coff_input.h"

namespace tarn::link {
namespace {

constexpr std::size_t kHeaderSize = 20;
constexpr std::uint32_t kIdataFlags = coff::kInitialized | coff::kRead | coff::kWrite | 0x00300000;
constexpr std::uint32_t kNameFlags = coff::kInitialized | coff::kRead | coff::kWrite | 0x00200000;
constexpr std::uint32_t kCodeFlags = coff::kCode | coff::kExecute | coff::kRead | 0x00300000;
constexpr std::uint32_t kByOrdinal = 0x80000000;

enum ImportType { kCodeImport = 0 };
enum NameType { kOrdinal = 0, kName = 1, kNoPrefix = 2, kUndecorate = 3 };

// The name the DLL exports, from the symbol's name and the object's name type.
std::string exportedName(const std::string& symbol, unsigned nameType) {
  // For "_foo@8", kNoPrefix gives "foo@8" and kUndecorate gives "foo". Just one leading character
  // goes, so "__foo" becomes "_foo".
  std::string name = symbol;
  if (nameType == kNoPrefix || nameType == kUndecorate) {
    if (!name.empty() && (name[0] == '?' || name[0] == '@' || name[0] == '_')) name.erase(0, 1);
  }
  // The prefix has to go first: in "@foo@8" the cut would otherwise land on the leading '@' and
  // leave nothing. Without an '@', find returns npos and the whole name stays.
  if (nameType == kUndecorate) name = name.substr(0, name.find('@'));
  return name;
}

// The key that sorts the pieces of one DLL: descriptor, entries, terminators.
std::string groupKey(const std::string& dll, char part, const std::string& symbol = "") {
  // The parts in use are 'a', 'm' and 'z', so plain byte order puts the descriptor first and the
  // terminators last.
  return "short import " + dll + '\x01' + part + symbol;
}

// A section of `file` over bytes appended to its storage (filled in later).
Section& addSection(ObjectFile& file, const char* name, std::uint32_t flags, std::size_t size) {
  Section& section = file.sections.emplace_back();
  section.name = name;
  section.characteristics = flags;
  section.size = static_cast<std::uint32_t>(size);
  return section;
}

// Returns the symbol's index, which relocations refer to. Section numbers count from 1, so section
// 1 is sections[0].
std::uint32_t addSymbol(ObjectFile& file, std::string name, std::int32_t section,
                        std::uint8_t storageClass) {
  file.symbols.push_back({file.own(std::move(name)), 0, section, storageClass});
  return static_cast<std::uint32_t>(file.symbols.size() - 1);
}

// Points every section's data at its part of the storage, in section order.
void bindStorage(ObjectFile& file) {
  // Call this once storage has its final size, since the views point into it and a reallocation
  // would leave them dangling.
  std::size_t at = 0;
  for (auto& section : file.sections) {
    section.data = Bytes(file.storage.data() + at, section.size);
    at += section.size;
  }
}

}  // namespace

bool isShortImport(Bytes file) {
  return file.size() >= kHeaderSize && read16(file, 0) == 0 && read16(file, 2) == 0xFFFF;
}

ObjectFile readShortImport(Bytes file, std::string name) {
  if (read16(file, 6) != coff::kMachineI386) {
    throw LinkError(name + ": not an i386 import object");
  }
  const std::uint32_t dataSize = read32(file, 12);
  // dataSize comes from the file itself, so it is checked before memchr searches that many bytes.
  requireRange(file, kHeaderSize, dataSize, name, "the import names");
  const auto* names = reinterpret_cast<const char*>(file.data() + kHeaderSize);
  const auto* symbolEnd = static_cast<const char*>(std::memchr(names, 0, dataSize));
  const auto* dllEnd = symbolEnd ? static_cast<const char*>(std::memchr(
                                       symbolEnd + 1, 0, names + dataSize - symbolEnd - 1))
                                 : nullptr;
  if (!dllEnd) throw LinkError(name + ": malformed import object: unterminated names");
  const std::string symbol(names, symbolEnd);
  const std::string dll(symbolEnd + 1, dllEnd);
  const std::uint16_t ordinalOrHint = read16(file, 16);
  // The low two bits are the import type and the next three the name type: 0x000C gives type 0 and
  // name type 3.
  const unsigned type = read16(file, 18) & 3;
  const unsigned nameType = (read16(file, 18) >> 2) & 7;
  if (nameType > kUndecorate) throw LinkError(name + ": unsupported import name type");

  ObjectFile object;
  object.name = std::move(name);
  object.groupKey = groupKey(dll, 'm', symbol);
  object.importDll = dll;
  const std::string exported = exportedName(symbol, nameType);
  // Hint and name: a 16-bit hint, the name, a 0 byte, padded to an even size.
  const std::size_t hintNameSize =
      nameType == kOrdinal ? 0 : (2 + exported.size() + 2) & ~std::size_t{1};
  addSection(object, ".idata$5", kIdataFlags, 4);
  addSection(object, ".idata$4", kIdataFlags, 4);
  // An import by ordinal leaves this section empty but present, so that .text remains section 4.
  addSection(object, ".idata$6", kNameFlags, hintNameSize);
  if (type == kCodeImport) addSection(object, ".text", kCodeFlags, 8);
  const auto entry = addSymbol(object, "__imp_" + symbol, 1, coff::kExternal);
  const auto hintName = addSymbol(object, ".idata$6", 3, coff::kStatic);
  if (type == kCodeImport) addSymbol(object, symbol, 4, coff::kExternal);

  // For a code import of "foo" the hint and name take 6 bytes, so storage is 8 + 6 + 8 = 22 bytes
  // with the jump at offset 14. The zero fill also supplies the name's terminator and padding.
  object.storage.assign(8 + hintNameSize + (type == kCodeImport ? 8 : 0), 0);
  if (nameType == kOrdinal) {
    // Both tables start out equal; ordinal 5 is stored as 0x80000005.
    write32(&object.storage[0], kByOrdinal | ordinalOrHint);
    write32(&object.storage[4], kByOrdinal | ordinalOrHint);
  } else {
    object.sections[0].relocations.push_back({0, hintName, coff::kRelDir32Nb});
    object.sections[1].relocations.push_back({0, hintName, coff::kRelDir32Nb});
    write16(&object.storage[8], ordinalOrHint);
    std::memcpy(&object.storage[10], exported.data(), exported.size());
  }
  if (type == kCodeImport) {  // jmp dword ptr [__imp_symbol]
    object.storage[8 + hintNameSize] = 0xFF;
    object.storage[8 + hintNameSize + 1] = 0x25;
    // The jump's operand follows its two opcode bytes and takes the absolute address of the __imp_
    // slot.
    object.sections[3].relocations.push_back({2, entry, coff::kRelDir32});
  }
  bindStorage(object);
  return object;
}

std::vector<ObjectFile> importDescriptor(const std::string& dll) {
  ObjectFile head;
  head.name = "(import descriptor of " + dll + ")";
  head.groupKey = groupKey(dll, 'a');
  addSection(head, ".idata$2", kIdataFlags, 20);
  addSection(head, ".idata$4", kIdataFlags, 0);  // where the DLL's lookup table starts
  addSection(head, ".idata$5", kIdataFlags, 0);  // where its address table starts
  addSection(head, ".idata$7", kNameFlags, (dll.size() + 2) & ~std::size_t{1});
  const auto lookup = addSymbol(head, ".idata$4", 2, coff::kStatic);
  const auto addresses = addSymbol(head, ".idata$5", 3, coff::kStatic);
  const auto dllName = addSymbol(head, ".idata$7", 4, coff::kStatic);
  // These fill the lookup table, DLL name and address table fields of the 20-byte descriptor; its
  // other fields stay 0.
  head.sections[0].relocations = {{0, lookup, coff::kRelDir32Nb},
                                  {12, dllName, coff::kRelDir32Nb},
                                  {16, addresses, coff::kRelDir32Nb}};
  head.storage.assign(20 + head.sections[3].size, 0);
  std::memcpy(&head.storage[20], dll.data(), dll.size());
  bindStorage(head);

  ObjectFile tail;
  tail.name = "(import table ends of " + dll + ")";
  tail.groupKey = groupKey(dll, 'z');
  // One zero entry ends each table, and the 'z' key sorts it behind the DLL's entries.
  addSection(tail, ".idata$4", kIdataFlags, 4);
  addSection(tail, ".idata$5", kIdataFlags, 4);
  tail.storage.assign(8, 0);
  bindStorage(tail);

  std::vector<ObjectFile> pieces;
  pieces.push_back(std::move(head));
  pieces.push_back(std::move(tail));
  return pieces;
}

}  // namespace tarn::link
