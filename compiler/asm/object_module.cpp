#include "object_module.h"

#include "instruction_set.h"
#include "tables.h"

namespace tarn::assembler {
namespace {

std::vector<std::string_view> linesOf(std::string_view table) {
  std::vector<std::string_view> lines;
  for (std::string_view line : splitAt(table, '\n')) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

void writeLittleEndian32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

ObjectModule::ObjectModule() {
  for (std::string_view name : linesOf(tables::tarn_res1)) addExternal(name);
  for (std::string_view name : linesOf(tables::tarn_res2)) runtimeGlobals_.emplace(name);
}

std::optional<uint32_t> ObjectModule::findSymbol(std::string_view name) const {
  const auto found = symbolIndex_.find(name);
  if (found == symbolIndex_.end()) return std::nullopt;
  return found->second;
}

uint32_t ObjectModule::addSymbol(CoffSymbol symbol, bool defined) {
  const auto index = static_cast<uint32_t>(symbols_.size());
  symbolIndex_.emplace(symbol.name, index);
  symbols_.push_back(std::move(symbol));
  defined_.push_back(defined);
  return index;
}

void ObjectModule::truncateSymbols(size_t count) {
  for (size_t i = count; i < symbols_.size(); ++i) symbolIndex_.erase(symbols_[i].name);
  symbols_.resize(count);
  defined_.resize(count);
}

void ObjectModule::defineDataItem(std::string_view name, uint32_t offset) {
  const bool global = isRuntimeGlobal(name);
  const std::string coffName = global ? "_" + std::string(name) : std::string(name);
  const uint8_t storageClass = global ? kClassExternal : kClassStatic;
  if (const auto index = findSymbol(coffName)) {
    // An earlier forward reference made the symbol; it now gets its place in .data.
    CoffSymbol& symbol = symbols_[*index];
    symbol.value = offset;
    symbol.section = kSectionData;
    symbol.storageClass = storageClass;
    defined_[*index] = true;
    return;
  }
  addSymbol({coffName, offset, kSectionData, kTypeNone, storageClass}, true);
}

void ObjectModule::defineLabel(std::string_view name, uint32_t value, int16_t section) {
  labels_.try_emplace(std::string(name), Label{value, section});
}

const Label* ObjectModule::findLabel(std::string_view name) const {
  const auto found = labels_.find(name);
  return found == labels_.end() ? nullptr : &found->second;
}

void ObjectModule::removeLabel(std::string_view name) {
  const auto found = labels_.find(name);
  if (found != labels_.end()) labels_.erase(found);
}

void ObjectModule::referenceAbsolute(std::string_view name, bool codeAddress) {
  reference(name, false, codeAddress);
}

void ObjectModule::referenceRelative(std::string_view name) {
  reference(name, true, false);
}

bool ObjectModule::isRuntimeGlobal(std::string_view name) const {
  return runtimeGlobals_.find(name) != runtimeGlobals_.end();
}

bool ObjectModule::knowsExternal(std::string_view name) const {
  const std::string underscored = "_" + std::string(name);
  return externalLines_.find(underscored) != externalLines_.end() ||
         externalsByStem_.find(underscored + "@") != externalsByStem_.end();
}

void ObjectModule::addExternal(std::string_view decorated) {
  externalLines_.emplace(decorated);
  const size_t at = decorated.find('@');
  if (at != std::string_view::npos) {
    externalsByStem_.try_emplace(std::string(decorated.substr(0, at + 1)), decorated);
  }
}

std::string ObjectModule::decorate(std::string_view name, uint8_t& storageClass) const {
  if (isRuntimeGlobal(name)) {
    storageClass = kClassExternal;
    return "_" + std::string(name);
  }
  storageClass = kClassStatic;
  return std::string(name);
}

// The external name list holds "_" + name + "@..." (or, for CDECL, "_" + name).
std::optional<std::string_view> ObjectModule::findExternal(std::string_view name) const {
  std::string key = "_" + std::string(name);
  if (cdeclLookup_) {
    const auto line = externalLines_.find(key);
    if (line != externalLines_.end()) return *line;
  }
  key += '@';
  const auto found = externalsByStem_.find(key);
  if (found == externalsByStem_.end()) return std::nullopt;
  return found->second;
}

void ObjectModule::reference(std::string_view name, bool relative, bool codeAddress) {
  const auto offset = static_cast<uint32_t>(text.size());
  text.insert(text.end(), 4, 0);
  uint8_t storageClass;
  std::string coffName = decorate(name, storageClass);
  auto index = findSymbol(coffName);
  if (!index) {
    if (const auto external = findExternal(coffName)) {
      coffName = *external;
      index = findSymbol(coffName);
    }
  }
  if (!index) {
    if (relative && coffName.find('@') == std::string::npos) {
      fixups.push_back({std::move(coffName), offset});
      return;
    }
    index = newReferencedSymbol(std::move(coffName), storageClass, relative, codeAddress);
  }
  relocations.push_back({offset, *index, relative ? kRelocRel32 : kRelocDir32});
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
