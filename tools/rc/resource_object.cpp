/*
 * Lays out a two-section COFF object in memory from a list of resources. DirectoryWriter sorts the
 * resources into a three-level tree and computes the table offsets before writing, because
 * directory entries point forward. It also reports where the data addresses stand, and
 * resourceObject turns each of these into a relocation against the data section. The headers,
 * section bytes, relocations and symbols are then appended in exactly the order their file offsets
 * were computed in.
 */
#include <algorithm>
#include <map>

#include "resource_compiler.h"

namespace tarn::rc {
namespace {

constexpr std::uint16_t kLanguageUsEnglish = 0x409;
// The high bit of an entry's second word marks a subdirectory offset; the same bit in its first
// word marks a string offset.
constexpr std::uint32_t kSubdirectory = 0x80000000;
constexpr std::uint32_t kNamed = 0x80000000;
constexpr std::uint32_t kTableHeaderSize = 16;
constexpr std::uint32_t kTableEntrySize = 8;
constexpr std::uint32_t kDataEntrySize = 16;
// Has to agree with the 8-byte alignment in kDataFlags.
constexpr std::uint32_t kDataAlignment = 8;

// Section flags: initialised data, readable; 4- and 8-byte aligned.
constexpr std::uint32_t kDirectoryFlags = 0x40300040;
constexpr std::uint32_t kDataFlags = 0x40400040;
constexpr std::uint16_t kRelocationRva = 7;  // 32-bit address relative to the image base
// Index in the symbol table, where auxiliary records count too: @feat.00 is 0, .rsrc$01 is 1 and
// its record 2, so .rsrc$02 is 3.
constexpr std::uint32_t kDataSectionSymbol = 3;

// Little-endian; the bits above 16 are dropped, which put32 relies on for its low half.
void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  put16(out, value);
  put16(out, value >> 16);
}

// Pads short names with zeros to the fixed 8 bytes and cuts longer ones.
void putName(std::vector<std::uint8_t>& out, const std::string& name) {
  std::uint8_t field[8] = {};
  std::copy_n(name.begin(), std::min<std::size_t>(name.size(), 8), field);
  out.insert(out.end(), field, field + 8);
}

// The directory tree: types, then names, then one language each, every level sorted
// named entries first. Tables come first, then the data entries, then the strings.
class DirectoryWriter {
 public:
  // Keeps pointers into the caller's vector, which must outlive the writer. A repeated type and
  // name would replace the earlier resource; compileScript rejects such pairs.
  explicit DirectoryWriter(const std::vector<Resource>& resources) {
    for (const auto& resource : resources) tree_[resource.type][resource.name] = &resource;
  }

  // Fills the .rsrc$01 bytes and the offsets of the data entries' address fields, and
  // the .rsrc$02 bytes they point into.
  void write(std::vector<std::uint8_t>& directory, std::vector<std::uint32_t>& addressFields,
             std::vector<std::uint8_t>& data) {
    // Sizes are summed first. A single numbered resource takes 24 bytes per level, so its data
    // entry is at 72 and the strings start at 88.
    std::uint32_t tables = kTableHeaderSize + kTableEntrySize * tree_.size();
    std::uint32_t leaves = 0;
    for (const auto& [type, names] : tree_) {
      tables += kTableHeaderSize + kTableEntrySize * names.size();
      leaves += names.size();
    }
    tables += leaves * (kTableHeaderSize + kTableEntrySize);
    const std::uint32_t dataEntries = tables;
    stringsAt_ = dataEntries + leaves * kDataEntrySize;

    // Level 1 at 0; level 2 tables follow; level 3 after all of them.
    std::uint32_t nextTable = kTableHeaderSize + kTableEntrySize * tree_.size();
    // With two types holding one and two names, level 1 takes 32 bytes, the level 2 tables start
    // at 32 and 56, and level 3 starts at 88.
    std::uint32_t nextLeafTable = nextTable;
    for (const auto& [type, names] : tree_)
      nextLeafTable += kTableHeaderSize + kTableEntrySize * names.size();
    std::uint32_t nextDataEntry = dataEntries;

    table(directory, tree_);
    // The steps of nextTable must match the sizes of the tables the next loop writes, in the same
    // map order.
    for (const auto& [type, names] : tree_) {
      entry(directory, type, kSubdirectory | nextTable);
      nextTable += kTableHeaderSize + kTableEntrySize * names.size();
    }
    for (const auto& [type, names] : tree_) {
      table(directory, names);
      for (const auto& [name, resource] : names) {
        entry(directory, name, kSubdirectory | nextLeafTable);
        nextLeafTable += kTableHeaderSize + kTableEntrySize;
      }
    }
    for (const auto& [type, names] : tree_) {
      for (std::size_t i = 0; i < names.size(); ++i) {
        table(directory, 0, 1);
        // Without the high bit the offset means a data entry, not another table.
        entry(directory, {kLanguageUsEnglish, ""}, nextDataEntry);
        nextDataEntry += kDataEntrySize;
      }
    }
    for (const auto& [type, names] : tree_) {
      for (const auto& [name, resource] : names) {
        // Noted before the field is written, since resourceObject needs the offset of the field
        // itself.
        addressFields.push_back(static_cast<std::uint32_t>(directory.size()));
        put32(directory, static_cast<std::uint32_t>(data.size()));  // the relocation's addend
        put32(directory, static_cast<std::uint32_t>(resource->data.size()));
        put32(directory, 0);  // code page
        put32(directory, 0);
        data.insert(data.end(), resource->data.begin(), resource->data.end());
        // The size written above is the unpadded one; 13 bytes of data are padded to 16 so that
        // the next resource starts aligned.
        data.resize((data.size() + kDataAlignment - 1) & ~std::size_t{kDataAlignment - 1}, 0);
      }
    }
    // The strings were collected by the entry calls above and must land exactly at stringsAt_,
    // directly after the data entries.
    directory.insert(directory.end(), strings_.begin(), strings_.end());
    directory.resize((directory.size() + 3) & ~std::size_t{3}, 0);
  }

 private:
  // A table header: characteristics, time stamp and version left 0, then the counts
  // of named and of numbered entries.
  static void table(std::vector<std::uint8_t>& out, std::size_t named, std::size_t numbered) {
    out.resize(out.size() + 12, 0);
    put16(out, static_cast<std::uint32_t>(named));
    put16(out, static_cast<std::uint32_t>(numbered));
  }

  template <typename Map>
  static void table(std::vector<std::uint8_t>& out, const Map& entries) {
    // The counts alone tell a reader where the numbered entries begin, so the map must hold the
    // named ones first, as ResourceId::operator< orders them.
    const auto named = std::count_if(entries.begin(), entries.end(),
                                     [](const auto& entry) { return !entry.first.text.empty(); });
    table(out, named, entries.size() - named);
  }

  void entry(std::vector<std::uint8_t>& out, const ResourceId& id, std::uint32_t target) {
    put32(out, id.text.empty() ? id.number : kNamed | stringOffset(id.text));
    put32(out, target);
  }

  // Stores a 16-bit length and 16-bit characters without a terminator, so "WAVE" takes 10 bytes. A
  // text used again, as type or name, shares the first copy. stringsAt_ must be set before the
  // first call.
  std::uint32_t stringOffset(const std::string& text) {
    const auto found = stringOffsets_.find(text);
    if (found != stringOffsets_.end()) return found->second;
    const auto offset = stringsAt_ + static_cast<std::uint32_t>(strings_.size());
    put16(strings_, static_cast<std::uint32_t>(text.size()));
    for (unsigned char c : text) put16(strings_, c);
    stringOffsets_[text] = offset;
    return offset;
  }

  std::map<ResourceId, std::map<ResourceId, const Resource*>> tree_;
  std::map<std::string, std::uint32_t> stringOffsets_;
  std::vector<std::uint8_t> strings_;
  std::uint32_t stringsAt_ = 0;
};

// Writes 40 bytes, the size kHeaders counts on. The zeros are the virtual size and address and the
// line-number fields, which this object does not use.
void sectionHeader(std::vector<std::uint8_t>& out, const std::string& name, std::uint32_t size,
                   std::uint32_t rawData, std::uint32_t relocations, std::uint16_t relocationCount,
                   std::uint32_t flags) {
  putName(out, name);
  put32(out, 0);
  put32(out, 0);
  put32(out, size);
  put32(out, rawData);
  put32(out, relocations);
  put32(out, 0);
  put16(out, relocationCount);
  put16(out, 0);
  put32(out, flags);
}

// Writes 18 bytes; auxCount announces how many auxiliary records the caller appends right after
// it.
void symbol(std::vector<std::uint8_t>& out, const std::string& name, std::uint32_t value,
            std::int16_t section, std::uint8_t auxCount) {
  putName(out, name);
  put32(out, value);
  put16(out, static_cast<std::uint16_t>(section));
  put16(out, 0);
  out.push_back(3);  // static
  out.push_back(auxCount);
}

// The auxiliary record of a section symbol, filled up to the 18 bytes of a symbol because it
// occupies a slot of the same table.
void sectionDefinition(std::vector<std::uint8_t>& out, std::uint32_t size,
                       std::uint16_t relocations) {
  put32(out, size);
  put16(out, relocations);
  out.resize(out.size() + 12, 0);
}

}  // namespace

std::vector<std::uint8_t> resourceObject(const std::vector<Resource>& resources) {
  std::vector<std::uint8_t> directory, data;
  std::vector<std::uint32_t> addressFields;
  DirectoryWriter(resources).write(directory, addressFields, data);
  // The section header and the auxiliary record hold the relocation count in 16 bits.
  if (addressFields.size() > 0xFFFF) throw ResourceError("too many resources");
  const auto relocationCount = static_cast<std::uint16_t>(addressFields.size());

  // The file header and two section headers, 100 bytes. For one numbered resource of 13 bytes the
  // directory is 88 bytes, so relocations start at 188, data at 198 and symbols at 214.
  constexpr std::uint32_t kHeaders = 20 + 2 * 40;
  const auto directoryAt = kHeaders;
  const auto relocationsAt = directoryAt + static_cast<std::uint32_t>(directory.size());
  const auto dataAt = relocationsAt + 10u * relocationCount;
  const auto symbolsAt = dataAt + static_cast<std::uint32_t>(data.size());

  std::vector<std::uint8_t> out;
  // The machine type for 32-bit x86, which also fixes the meaning of the relocation type.
  put16(out, 0x14C);
  put16(out, 2);
  put32(out, 0);
  put32(out, symbolsAt);
  // Three symbols and two auxiliary records.
  put32(out, 5);
  put16(out, 0);
  put16(out, 0);
  sectionHeader(out, ".rsrc$01", static_cast<std::uint32_t>(directory.size()), directoryAt,
                relocationsAt, relocationCount, kDirectoryFlags);
  sectionHeader(out, ".rsrc$02", static_cast<std::uint32_t>(data.size()), dataAt, 0, 0, kDataFlags);
  out.insert(out.end(), directory.begin(), directory.end());
  // Each relocation is 10 bytes, as dataAt assumes. The linker adds the address of .rsrc$02 to the
  // offset already stored in the field.
  for (const auto field : addressFields) {
    put32(out, field);
    put32(out, kDataSectionSymbol);
    put16(out, kRelocationRva);
  }
  out.insert(out.end(), data.begin(), data.end());
  // Marks the object as safe-exception-handler compatible, as resource objects are.
  symbol(out, "@feat.00", 0x11, -1, 0);
  symbol(out, ".rsrc$01", 0, 1, 1);
  sectionDefinition(out, static_cast<std::uint32_t>(directory.size()), relocationCount);
  symbol(out, ".rsrc$02", 0, 2, 1);
  sectionDefinition(out, static_cast<std::uint32_t>(data.size()), 0);
  // The size field counts its own 4 bytes.
  put32(out, 4);  // an empty string table
  return out;
}

}  // namespace tarn::rc
