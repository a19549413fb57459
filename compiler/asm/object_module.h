// The object module under construction: section bytes, COFF symbols, labels,
// relocations, pending fixups and the name lists that decide how a referenced name
// is linked.
#pragma once

#include <cstdint>
#include <optional>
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

// A relative reference to a local label, filled in when the object is written.
struct Fixup {
  std::string label;
  uint32_t offset;  // of the 4-byte field in .text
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
  std::string directive;  // .drectve text without its final 0 byte
  std::vector<std::string> libraries;
  std::vector<Relocation> relocations;
  std::vector<Fixup> fixups;

  // --- COFF symbols, in record order ---
  const std::vector<CoffSymbol>& symbols() const { return symbols_; }
  std::optional<uint32_t> findSymbol(std::string_view name) const;
  // Appends a symbol whose name is not taken yet; `defined` says that its value is
  // known or will be supplied by a label (otherwise the object writer insists on
  // finding the label).
  uint32_t addSymbol(CoffSymbol symbol, bool defined);
  // Drops the symbols from position `count` on.
  void truncateSymbols(size_t count);
  // The data item `name` starts at .data offset `offset`: a runtime global becomes the
  // external "_" + name, any other name a static symbol.
  void defineDataItem(std::string_view name, uint32_t offset);

  // --- Labels (the first definition of a name counts) ---
  void defineLabel(std::string_view name, uint32_t value, int16_t section);
  // A name is defined once in a module: as a label or as a data item.
  bool isDefined(std::string_view name) const;
  const Label* findLabel(std::string_view name) const;
  void removeLabels(const std::vector<std::string>& names);

  // --- References: a 4-byte field appended to .text ---
  void referenceAbsolute(std::string_view name, bool codeAddress);
  void referenceRelative(std::string_view name);

  // --- Name lists ---
  bool knowsExternal(std::string_view name) const;
  void addExternal(std::string_view decorated);
  void setCdeclLookup(bool on) { cdeclLookup_ = on; }

  // Completes the symbol values from the labels and fills the fixups. Returns the name
  // of a label or data item that was referenced but never defined.
  std::optional<std::string> resolve();

 private:
  std::string_view decorate(std::string_view name, uint8_t& storageClass, std::string& decorated,
                            uint64_t& hash) const;
  std::optional<std::string> findExternal(std::string_view name) const;
  uint32_t newReferencedSymbol(std::string name, uint8_t storageClass, bool relative,
                               bool codeAddress);
  uint32_t addSymbol(CoffSymbol symbol, bool defined, uint64_t hash);
  void reference(std::string_view name, bool relative, bool codeAddress);

  std::vector<CoffSymbol> symbols_;
  std::vector<bool> defined_;
  NameTable<uint32_t> symbolIndex_;
  NameTable<Label> labels_;
  NameTable<bool> dataItems_;
  NameTable<bool> runtimeGlobals_;
  NameTable<std::string> externalsByStem_;  // "_name@" -> "_name@8"
  NameTable<bool> externalLines_;
  bool cdeclLookup_ = false;
  mutable std::string lookupKey_;  // reused by findExternal
};

}  // namespace tarn::assembler
