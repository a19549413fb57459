// The object module under construction: section bytes, COFF symbols, labels,
// relocations, pending fixups and the name lists that decide how a referenced name
// is linked.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "assembler.h"
#include "name_map.h"

namespace tarn::assembler {

// A code label (section 1) or a member label of a data item (section 2).
struct Label {
  uint32_t value;
  int16_t section;
};

// The assembler's own labels ("@@:" and those of .IF/.ELSE): "h" + kind + "$" + number.
// No name of the program has a "$" inside it (the compiler's generated names keep
// theirs after a prefix of two or more letters), so these never meet one.
inline std::string ownLabel(char kind, std::string_view number) {
  return std::string("h") + kind + "$" + std::string(number);
}
inline std::string ownLabel(char kind, size_t number) {
  return ownLabel(kind, std::to_string(number));
}

// Numbers tied to 4-byte fields of .text, appended as the fields are and read back in
// that order, in one 32-bit word a pair instead of two: 8 bits of distance from the
// previous field, 24 bits of number. Offsets only grow and fields lie close, so a
// longer distance (or a wrap to an earlier field) and a number of more than 24 bits are
// rare: they go first as words of their own.
class FieldList {
 public:
  void push_back(uint32_t offset, uint32_t number) {
    uint32_t distance = offset - lastOffset_;
    lastOffset_ = offset;
    if (distance >= kHighBits || number > kNumberMask) distance = putLongParts(distance, number);
    words_.push_back(distance | number << 8);
    ++count_;
  }
  size_t size() const { return count_; }
  void reserve(size_t count) { words_.reserve(count); }
  // Calls visit(offset, number) for each, in order.
  template <class Visit>
  void forEach(Visit visit) const {
    uint32_t offset = 0;
    uint32_t high = 0;
    for (const uint32_t word : words_) {
      const uint32_t distance = word & 0xFF;
      const uint32_t number = word >> 8;
      if (distance == kDistanceOnly) {
        offset += number;
      } else if (distance == kHighBits) {
        high = number << 24;
      } else {
        offset += distance;
        visit(offset, number | high);
        high = 0;
      }
    }
  }

 private:
  // Kinds of words beside a pair, told by their distance byte.
  static constexpr uint32_t kDistanceOnly = 0xFF;  // the number is a distance
  static constexpr uint32_t kHighBits = 0xFE;      // the number is the next one's top 8 bits
  static constexpr uint32_t kNumberMask = 0xFFFFFF;

  uint32_t putLongParts(uint32_t distance, uint32_t number);

  std::vector<uint32_t> words_;
  size_t count_ = 0;
  uint32_t lastOffset_ = 0;
};

// The relocations of .text in the order they were made (a program makes about two per
// source line), each as its field with the symbol index and the type.
class RelocationList {
 public:
  void push_back(const Relocation& relocation) {
    if (relocation.type != kRelocRel32 && relocation.type != kRelocDir32) refuseType();
    fields_.push_back(relocation.offset,
                      relocation.symbolIndex << 1 | (relocation.type == kRelocRel32 ? 1 : 0));
  }
  size_t size() const { return fields_.size(); }
  void reserve(size_t count) { fields_.reserve(count); }
  // Calls visit(const Relocation&) for each, in order.
  template <class Visit>
  void forEach(Visit visit) const {
    fields_.forEach([&](uint32_t offset, uint32_t symbolAndType) {
      visit(Relocation{offset, symbolAndType >> 1,
                       (symbolAndType & 1) != 0 ? kRelocRel32 : kRelocDir32});
    });
  }

 private:
  [[noreturn]] static void refuseType();
  FieldList fields_;
};

class ObjectModule {
 public:
  // Loads the external names and the runtime globals of the embedded tables.
  ObjectModule();
  // Reserves room for what a source of that size makes, with some to spare: generated
  // code runs to about one byte of .text per source byte, one relocation in 11 bytes
  // and one label or symbol in 40. Room never touched costs address space only.
  void reserveFor(std::size_t sourceBytes);

  std::vector<uint8_t> text;
  std::vector<uint8_t> data;
  // Appends the few bytes of one line to .text, byte by byte: cheaper for a handful of
  // bytes than the general insert.
  void appendText(std::span<const uint8_t> bytes) {
    for (uint8_t byte : bytes) text.push_back(byte);
  }
  std::string directive;  // .drectve text without its final 0 byte
  std::vector<std::string> libraries;
  RelocationList relocations;
  // Relative references to local labels (the label's name id), filled in when the
  // object is written.
  FieldList fixups;

  // --- Names: every name the module meets, by id -------------------------------
  NameId intern(std::string_view name) { return addName(name, hashName(name)); }
  std::string_view nameText(NameId name) const { return names_.text(name); }

  // --- COFF symbols, in record order ---
  const std::vector<CoffSymbol>& symbols() const { return symbols_; }
  std::optional<uint32_t> findSymbol(std::string_view name) const;
  // Appends a symbol whose name (an id from intern) is not taken yet; `defined` says
  // that its value is known or will be supplied by a label (otherwise the object writer
  // insists on finding the label).
  uint32_t addSymbol(const CoffSymbol& symbol, bool defined);
  // Drops the symbols from position `count` on.
  void truncateSymbols(size_t count);
  // The data item `name` starts at .data offset `offset`: a runtime global becomes the
  // external "_" + name, any other name a static symbol.
  void defineDataItem(std::string_view name, uint32_t offset) {
    defineDataItem(intern(name), offset);
  }
  void defineDataItem(NameId name, uint32_t offset);

  // --- Labels (the first definition of a name counts) ---
  void defineLabel(std::string_view name, uint32_t value, int16_t section) {
    defineLabel(intern(name), value, section);
  }
  void defineLabel(NameId name, uint32_t value, int16_t section);
  // A name is defined once in a module: as a label or as a data item.
  bool isDefined(std::string_view name) const;
  bool isDefined(NameId name) const { return info_[name].label || info_[name].dataItem; }
  std::optional<Label> findLabel(std::string_view name) const;
  void removeLabels(const std::vector<std::string>& names);

  // --- References: a 4-byte field appended to .text ---
  void referenceAbsolute(std::string_view name, bool codeAddress) {
    reference(intern(name), false, codeAddress);
  }
  void referenceRelative(std::string_view name) { reference(intern(name), true, false); }
  void referenceAbsolute(NameId name, bool codeAddress) { reference(name, false, codeAddress); }
  void referenceRelative(NameId name) { reference(name, true, false); }

  // --- Name lists ---
  bool knowsExternal(std::string_view name) const;
  void addExternal(std::string_view decorated);
  void setCdeclLookup(bool on) { cdeclLookup_ = on; }

  // Completes the symbol values from the labels and fills the fixups. Returns the name
  // of a label or data item that was referenced but never defined.
  std::optional<std::string> resolve();

 private:
  // What the module knows of one name (12 bytes: there is about one name for every
  // line of the source).
  struct NameInfo {
    uint32_t symbol = kNoSymbol;  // the COFF symbol of this name
    uint32_t labelValue = 0;      // the label's value and section
    int16_t labelSection = 0;
    bool label : 1 = false;          // defined as a label
    bool dataItem : 1 = false;       // defined as a data item
    bool runtimeGlobal : 1 = false;  // a runtime global: linked as "_" + name
    bool externalLine : 1 = false;   // "_" + name is a line of the external name list
    bool hasAt : 1 = false;          // the name holds an "@"
    bool linked : 1 = false;         // has an entry in links_
  };
  // The names a name is linked by, for the few that have them: the runtime globals and
  // the names of the external name list.
  struct Links {
    NameId underscored = kNoName;  // "_" + name, once needed
    NameId external = kNoName;     // the first external "_" + name + "@..."
  };
  // Links by name id, in one open-addressing table (a name is never removed).
  class LinkTable {
   public:
    const Links* find(NameId name) const;
    Links& operator[](NameId name);

   private:
    struct Slot {
      NameId name = kNoName;
      Links links;
    };
    size_t placeOf(NameId name) const;
    std::vector<Slot> slots_;
    size_t count_ = 0;
  };
  static constexpr uint32_t kNoSymbol = UINT32_MAX;
  static_assert(sizeof(NameInfo) == 12);

  NameId addName(std::string_view name, uint64_t hash);
  NameId underscored(NameId name);
  Links& links(NameId name);
  uint32_t newReferencedSymbol(NameId name, uint8_t storageClass, bool relative, bool codeAddress);
  void reference(NameId name, bool relative, bool codeAddress);

  NamePool names_;
  std::vector<NameInfo> info_;  // by name id
  LinkTable links_;
  std::vector<CoffSymbol> symbols_;
  std::vector<bool> defined_;  // by symbol index
  bool cdeclLookup_ = false;
};

}  // namespace tarn::assembler
