/*
 * Decodes a COFF object into an ObjectFile and rejects malformed input with a LinkError that names
 * the object. ObjectReader checks ranges before it reads, and takes the string table first, then
 * symbols, then sections, since each step relies on the one before. Section data and relocations
 * remain views into the file's bytes, so those must outlive the result. Relocations are decoded
 * one at a time when indexed.
 */
#include <cstring>

#include "bytes.h"
#include "coff_input.h"

namespace tarn::link {
namespace {

constexpr std::size_t kFileHeaderSize = 20;
constexpr std::size_t kSectionHeaderSize = 40;
constexpr std::size_t kSymbolSize = 18;
constexpr std::size_t kRelocationSize = 10;

class ObjectReader {
 public:
  ObjectReader(Bytes file, std::string name) : file_(file) { object_.name = std::move(name); }

  ObjectFile read() {
    requireRange(file_, 0, kFileHeaderSize, object_.name, "the file header");
    const auto machine = read16(file_, 0);
    // Machine 0 marks an object that is not tied to any processor, so it is accepted too.
    if (machine != coff::kMachineI386 && machine != 0) {
      throw LinkError(object_.name + ": not an i386 object (machine " + std::to_string(machine) +
                      ")");
    }
    if (read16(file_, 16) != 0) {
      throw LinkError(object_.name + ": malformed object: it has an optional header");
    }
    // Long symbol and section names need strings_, and readSections() needs both the symbols, to
    // check relocations, and the COMDAT records that readSymbols() collects.
    readStringTable();
    readSymbols();
    readSections();
    // This moves the result out, so a reader can be used only once.
    return std::move(object_);
  }

 private:
  std::uint32_t symbolTable() const { return read32(file_, 8); }
  std::uint32_t symbolCount() const { return read32(file_, 12); }

  void readStringTable() {
    // The string table follows the last symbol record directly. The product is taken in 64 bits
    // because a 32-bit count times 18 could wrap and slip past the range check.
    const std::uint64_t start = symbolTable() + std::uint64_t{symbolCount()} * kSymbolSize;
    if (symbolCount() == 0 && symbolTable() == 0) return;
    requireRange(file_, symbolTable(), std::uint64_t{symbolCount()} * kSymbolSize, object_.name,
                 "the symbol table");
    if (start == file_.size()) return;  // no string table at all
    requireRange(file_, start, 4, object_.name, "the string table");
    const auto size = read32(file_, start);
    if (size < 4) return;
    requireRange(file_, start, size, object_.name, "the string table");
    // The view includes the four-byte length field, so offsets stored in the file index it without
    // adjustment.
    strings_ = file_.subspan(start, size);
  }

  // A name from the string table, where `offset` counts from the table's length field.
  std::string_view longName(std::uint64_t offset, const char* what) const {
    // Offsets 0 to 3 would fall in the length field. With no string table strings_ is empty and
    // every offset fails here.
    if (offset < 4 || offset >= strings_.size()) {
      throw LinkError(object_.name + ": malformed object: " + what +
                      " name outside the string table");
    }
    const auto* start = reinterpret_cast<const char*>(strings_.data() + offset);
    // The search is bounded by the table, so a name without a final zero is an error and not a
    // read past the end.
    const auto* end = static_cast<const char*>(std::memchr(start, 0, strings_.size() - offset));
    if (!end) throw LinkError(object_.name + ": malformed object: unterminated name");
    return std::string_view(start, end - start);
  }

  void readSymbols() {
    const auto count = symbolCount();
    auto& symbols = object_.symbols;
    // readStringTable() has already checked that this many records fit in the file. The
    // reservation also keeps the reference `symbol` valid while the loop appends.
    symbols.reserve(count);
    while (symbols.size() < count) {
      const std::size_t at = symbolTable() + symbols.size() * kSymbolSize;
      Symbol& symbol = symbols.emplace_back();
      // Four zero bytes mean that the next four hold a string table offset; otherwise the name is
      // stored in the record's eight bytes.
      symbol.name = read32(file_, at) == 0 ? longName(read32(file_, at + 4), "a symbol")
                                           : fixedName(file_, at, 8);
      symbol.value = read32(file_, at + 8);
      // Section numbers are signed: 0xFFFF becomes -1, so tests such as `section > 0` leave out
      // the special values.
      symbol.section = static_cast<std::int16_t>(read16(file_, at + 12));
      symbol.storageClass = file_[at + 16];
      symbol.auxCount = file_[at + 17];
      // The symbol itself is already counted in size(). With 5 records and size() at 4, one
      // auxiliary record is allowed and two are not.
      if (symbol.auxCount > count - symbols.size()) {
        throw LinkError(object_.name +
                        ": malformed object: auxiliary records past the symbol table");
      }
      if (symbol.auxCount > 0) readAux(symbol, at + kSymbolSize);
      // Placeholders keep vector positions equal to record numbers, which relocations and weak
      // defaults use. A symbol at 0 with two auxiliary records puts the next one at 3.
      for (std::uint32_t a = 0, aux = symbol.auxCount; a < aux; ++a) {
        symbols.emplace_back().isAux = true;
      }
    }
  }

  // The auxiliary records the linker needs: a weak external's default and a section
  // definition's COMDAT selection.
  void readAux(Symbol& symbol, std::size_t aux) {
    if (symbol.storageClass == coff::kWeakExternal) {
      symbol.weakDefault = read32(file_, aux);
      if (symbol.weakDefault >= symbolCount()) {
        throw LinkError(object_.name + ": malformed object: weak external " +
                        std::string(symbol.name) + " has no default symbol");
      }
    } else if (symbol.storageClass == coff::kStatic && symbol.value == 0 && symbol.section > 0) {
      // Sections are not read yet, so the selection is held here until readSections() can apply
      // it.
      comdats_.push_back(
          {symbol.section, static_cast<std::int32_t>(read16(file_, aux + 12)), file_[aux + 14]});
    }
  }

  void readSections() {
    const std::size_t count = read16(file_, 2);
    requireRange(file_, kFileHeaderSize, count * kSectionHeaderSize, object_.name,
                 "the section table");
    object_.sections.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      readSection(object_.sections[i], kFileHeaderSize + i * kSectionHeaderSize);
    }
    for (const auto& comdat : comdats_) {
      if (comdat.section > static_cast<std::int32_t>(count)) continue;
      // COFF counts sections from 1, the vector from 0.
      Section& section = object_.sections[comdat.section - 1];
      if (!(section.characteristics & coff::kComdat)) continue;
      section.comdatSelection = comdat.selection;
      section.associatedSection = comdat.associated;
    }
    // This check lets later code index sections by a symbol's positive section number without
    // testing it again.
    for (const auto& symbol : object_.symbols) {
      if (!symbol.isAux && symbol.section > static_cast<std::int32_t>(count)) {
        throw LinkError(object_.name + ": malformed object: symbol " + std::string(symbol.name) +
                        " names section " + std::to_string(symbol.section) + " of " +
                        std::to_string(count));
      }
    }
  }

  void readSection(Section& section, std::size_t header) {
    section.name = std::string(fixedName(file_, header, 8));
    // A name such as "/123" is a decimal offset into the string table. Text that is not a number
    // converts to 0, which longName() rejects.
    if (section.name.starts_with('/')) {
      section.name =
          std::string(longName(std::strtoul(section.name.c_str() + 1, nullptr, 10), "a section"));
    }
    section.characteristics = read32(file_, header + 36);
    section.size = read32(file_, header + 16);
    const auto rawData = read32(file_, header + 20);
    // Uninitialized sections have a size but no bytes in the file, so their data stays empty.
    if (!(section.characteristics & coff::kUninitialized) && rawData != 0) {
      requireRange(file_, rawData, section.size, object_.name, ("section " + section.name).c_str());
      section.data = file_.subspan(rawData, section.size);
    }
    readRelocations(section, read32(file_, header + 24), read16(file_, header + 32));
  }

  void readRelocations(Section& section, std::uint32_t at, std::uint32_t count) {
    if (count == 0) return;
    requireRange(file_, at, kRelocationSize, object_.name, "the relocations");
    // The header's count has 16 bits. With the overflow flag, 0xFFFF sends the reader to the first
    // record, whose count includes that record: 70000 there leaves 69999 real relocations.
    if (section.characteristics & coff::kRelocOverflow && count == 0xFFFF) {
      count = read32(file_, at);  // the first record holds the real count
      // A zero would wrap to 4294967295 at the decrement below.
      if (count == 0) throw LinkError(object_.name + ": malformed object: relocation count");
      at += kRelocationSize;
      --count;
    }
    requireRange(file_, at, std::uint64_t{count} * kRelocationSize, object_.name,
                 ("the relocations of " + section.name).c_str());
    section.relocations = Relocations(file_.subspan(at, std::size_t{count} * kRelocationSize));
    for (std::uint32_t r = 0; r < count; ++r) checkRelocation(section, section.relocations[r]);
  }

  void checkRelocation(const Section& section, const Relocation& relocation) const {
    // An index may not land on an auxiliary placeholder, which has no name or section of its own.
    if (relocation.symbolIndex >= object_.symbols.size() ||
        object_.symbols[relocation.symbolIndex].isAux) {
      throw LinkError(object_.name + ": malformed object: a relocation of " + section.name +
                      " names symbol " + std::to_string(relocation.symbolIndex) +
                      ", which does not exist");
    }
    const bool fourBytes = relocation.type == coff::kRelDir32 ||
                           relocation.type == coff::kRelDir32Nb ||
                           relocation.type == coff::kRelRel32;
    // Subtracting avoids the wrap that offset + 4 could cause. In a 16-byte section offset 12
    // passes, as 16 - 12 is 4, and 13 fails.
    if (fourBytes && (relocation.offset > section.size || section.size - relocation.offset < 4)) {
      throw LinkError(object_.name + ": malformed object: a relocation lies outside section " +
                      section.name);
    }
  }

  struct Comdat {
    std::int32_t section;
    std::int32_t associated;
    std::uint8_t selection;
  };

  Bytes file_;
  Bytes strings_;
  ObjectFile object_;
  std::vector<Comdat> comdats_;
};

}  // namespace

Relocation Relocations::operator[](std::size_t i) const {
  // Without file records the list comes from made_, which holds relocations already in decoded
  // form.
  if (records_.empty()) return made_[i];
  const std::size_t at = i * kRelocationSize;
  return {read32(records_, at), read32(records_, at + 4), read16(records_, at + 8)};
}

std::uint32_t Section::alignment() const {
  const auto code = (characteristics & coff::kAlignMask) >> 20;
  // The code is one more than the power of two: 5 gives 1 << 4, or 16 bytes, and 14 gives 8192.
  // Code 0 states no alignment and gets 16, as does the out-of-range 15.
  if (code == 0 || code > 14) return 16;
  return 1u << (code - 1);
}

ObjectFile readObject(Bytes file, std::string name) {
  return ObjectReader(file, std::move(name)).read();
}

}  // namespace tarn::link
