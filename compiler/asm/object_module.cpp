#include "object_module.h"

#include "instruction_set.h"
#include "tables.h"

namespace tarn::assembler {
namespace {

void writeLittleEndian32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

ObjectModule::ObjectModule() {
  for (std::string_view name : tables::linesOf(tables::externalNames)) {
    if (!name.empty()) addExternal(name);
  }
  for (std::string_view name : tables::linesOf(tables::runtimeGlobals)) {
    if (!name.empty()) runtimeGlobals_.insert(name, true);
  }
}

void ObjectModule::reserveFor(std::size_t sourceBytes) {
  text.reserve(sourceBytes + sourceBytes / 2);
  data.reserve(sourceBytes / 4);
  relocations.reserve(sourceBytes / 8);
  fixups.reserve(sourceBytes / 32);
  labels_.reserve(sourceBytes / 32);
  symbols_.reserve(sourceBytes / 32);
  defined_.reserve(sourceBytes / 32);
  symbolIndex_.reserve(sourceBytes / 32);
}

std::optional<uint32_t> ObjectModule::findSymbol(std::string_view name) const {
  const uint32_t* found = symbolIndex_.find(name);
  if (!found) return std::nullopt;
  return *found;
}

uint32_t ObjectModule::addSymbol(CoffSymbol symbol, bool defined) {
  const uint64_t hash = hashName(symbol.name);
  return addSymbol(std::move(symbol), defined, hash);
}

uint32_t ObjectModule::addSymbol(CoffSymbol symbol, bool defined, uint64_t hash) {
  const auto index = static_cast<uint32_t>(symbols_.size());
  symbolIndex_.add(symbol.name, hash, index);
  symbols_.push_back(std::move(symbol));
  defined_.push_back(defined);
  return index;
}

void ObjectModule::truncateSymbols(size_t count) {
  symbolIndex_.truncate(count);
  symbols_.resize(count);
  defined_.resize(count);
}

void ObjectModule::defineDataItem(std::string_view name, uint32_t offset) {
  dataItems_.insert(name, true);
  uint8_t storageClass;
  std::string decorated;
  uint64_t hash;
  const std::string_view coffName = decorate(name, storageClass, decorated, hash);
  if (const uint32_t* index = symbolIndex_.find(coffName, hash)) {
    // An earlier forward reference made the symbol; it now gets its place in .data.
    CoffSymbol& symbol = symbols_[*index];
    symbol.value = offset;
    symbol.section = kSectionData;
    symbol.storageClass = storageClass;
    defined_[*index] = true;
    return;
  }
  addSymbol({std::string(coffName), offset, kSectionData, kTypeNone, storageClass}, true, hash);
}

void ObjectModule::defineLabel(std::string_view name, uint32_t value, int16_t section) {
  labels_.insert(name, Label{value, section});
}

const Label* ObjectModule::findLabel(std::string_view name) const {
  return labels_.find(name);
}

bool ObjectModule::isDefined(std::string_view name) const {
  return labels_.find(name) != nullptr || dataItems_.find(name) != nullptr;
}

void ObjectModule::removeLabels(const std::vector<std::string>& names) {
  if (names.empty()) return;
  NameTable<bool> removed;
  for (const std::string& name : names) removed.insert(name, true);
  labels_.eraseIf([&](const std::string& name) { return removed.find(name) != nullptr; });
}

void ObjectModule::referenceAbsolute(std::string_view name, bool codeAddress) {
  reference(name, false, codeAddress);
}

void ObjectModule::referenceRelative(std::string_view name) {
  reference(name, true, false);
}

bool ObjectModule::knowsExternal(std::string_view name) const {
  const std::string underscored = "_" + std::string(name);
  return externalLines_.find(underscored) || externalsByStem_.find(underscored + "@");
}

void ObjectModule::addExternal(std::string_view decorated) {
  externalLines_.insert(decorated, true);
  const size_t at = decorated.find('@');
  if (at != std::string_view::npos) {
    externalsByStem_.insert(decorated.substr(0, at + 1), std::string(decorated));
  }
}

// A runtime global becomes the external "_" + name; any other name stays as it is.
// Also gives the hash of the resulting name.
std::string_view ObjectModule::decorate(std::string_view name, uint8_t& storageClass,
                                        std::string& decorated, uint64_t& hash) const {
  hash = hashName(name);
  if (!runtimeGlobals_.find(name, hash)) {
    storageClass = kClassStatic;
    return name;
  }
  storageClass = kClassExternal;
  decorated.assign("_").append(name);
  hash = hashName(decorated);
  return decorated;
}

// The external name list holds "_" + name + "@..." (or, for CDECL, "_" + name).
std::optional<std::string> ObjectModule::findExternal(std::string_view name) const {
  lookupKey_.assign("_").append(name);
  if (cdeclLookup_ && externalLines_.find(lookupKey_)) return lookupKey_;
  lookupKey_ += '@';
  const std::string* found = externalsByStem_.find(lookupKey_);
  if (!found) return std::nullopt;
  return *found;
}

void ObjectModule::reference(std::string_view name, bool relative, bool codeAddress) {
  const auto offset = static_cast<uint32_t>(text.size());
  for (int i = 0; i < 4; ++i) text.push_back(0);
  uint8_t storageClass;
  std::string decorated;
  uint64_t hash;
  std::string_view coffName = decorate(name, storageClass, decorated, hash);
  const uint32_t* index = symbolIndex_.find(coffName, hash);
  std::optional<std::string> external;
  if (!index && (external = findExternal(coffName))) {
    coffName = *external;
    index = symbolIndex_.find(coffName);
  }
  uint32_t symbol;
  if (index) {
    symbol = *index;
  } else if (relative && coffName.find('@') == std::string_view::npos) {
    fixups.push_back({std::string(coffName), offset});
    return;
  } else {
    symbol = newReferencedSymbol(std::string(coffName), storageClass, relative, codeAddress);
  }
  relocations.push_back({offset, symbol, relative ? kRelocRel32 : kRelocDir32});
}

// A name seen first in a reference. Names with "_" are linked from elsewhere until
// this module defines them; other names must be defined here, as code labels (jump
// targets, code addresses) or as data.
uint32_t ObjectModule::newReferencedSymbol(std::string name, uint8_t storageClass, bool relative,
                                           bool codeAddress) {
  if (name.front() == '_') storageClass = kClassExternal;
  CoffSymbol symbol{std::move(name), 0, kSectionData, kTypeNone, storageClass};
  if (relative || codeAddress) {
    symbol.type = kTypeFunction;
    symbol.section = kSectionText;
  }
  if (storageClass == kClassExternal) symbol.section = kSectionUndefined;
  return addSymbol(std::move(symbol), false);
}

// A symbol still without a value takes value and section from the label of its name,
// so a code label whose address was taken is a .text symbol.
std::optional<std::string> ObjectModule::resolve() {
  for (size_t k = 0; k < symbols_.size(); ++k) {
    CoffSymbol& symbol = symbols_[k];
    if (symbol.value != 0 || symbol.section == kSectionUndefined) continue;
    if (const Label* label = findLabel(symbol.name)) {
      symbol.value = label->value;
      symbol.section = label->section;
    } else if (!defined_[k]) {
      return symbol.name;
    }
  }
  for (const Fixup& fixup : fixups) {
    uint32_t target;
    if (const auto index = findSymbol(fixup.label)) {
      target = symbols_[*index].value;
    } else if (const Label* label = findLabel(fixup.label)) {
      target = label->value;
    } else {
      return fixup.label;
    }
    writeLittleEndian32(text, fixup.offset, target - fixup.offset - 4);
  }
  return std::nullopt;
}

}  // namespace tarn::assembler
