#include "object_module.h"

#include <algorithm>
#include <stdexcept>

#include "instruction_set.h"
#include "tables.h"

namespace tarn::assembler {
namespace {

void writeLittleEndian32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

// Puts what a pair cannot hold as words of their own: a long distance in steps, then
// the top 8 bits of a long number. Returns the rest of the distance.
uint32_t FieldList::putLongParts(uint32_t distance, uint32_t number) {
  while (distance >= kHighBits) {
    const uint32_t step = std::min(distance, kNumberMask);
    words_.push_back(kDistanceOnly | step << 8);
    distance -= step;
  }
  if (number > kNumberMask) words_.push_back(kHighBits | (number >> 24) << 8);
  return distance;
}

void RelocationList::refuseType() {
  throw std::invalid_argument("relocation type without a packed form");
}

ObjectModule::ObjectModule() {
  for (std::string_view name : tables::linesOf(tables::externalNames)) {
    if (!name.empty()) addExternal(name);
  }
  for (std::string_view name : tables::linesOf(tables::runtimeGlobals)) {
    if (!name.empty()) info_[intern(name)].runtimeGlobal = true;
  }
}

void ObjectModule::reserveFor(std::size_t sourceBytes) {
  text.reserve(sourceBytes + sourceBytes / 2);
  data.reserve(sourceBytes / 4);
  relocations.reserve(sourceBytes / 8);
  fixups.reserve(sourceBytes / 32);
  // About one name in 24 source bytes (labels, variables, runtime names).
  names_.reserve(sourceBytes / 16);
  info_.reserve(sourceBytes / 16);
  symbols_.reserve(sourceBytes / 32);
  defined_.reserve(sourceBytes / 32);
}

NameId ObjectModule::addName(std::string_view name, uint64_t hash) {
  const NameId found = names_.find(name, hash);
  if (found != kNoName) return found;
  const NameId id = names_.add(name, hash);
  info_.emplace_back();
  info_.back().hasAt = name.find('@') != std::string_view::npos;
  return id;
}

// Slot search from the name's multiplicative hash; the table stays at most half full.
size_t ObjectModule::LinkTable::placeOf(NameId name) const {
  const size_t mask = slots_.size() - 1;
  size_t i = (name * 0x9E3779B1u) & mask;
  while (slots_[i].name != name && slots_[i].name != kNoName) i = (i + 1) & mask;
  return i;
}

const ObjectModule::Links* ObjectModule::LinkTable::find(NameId name) const {
  if (slots_.empty()) return nullptr;
  const Slot& slot = slots_[placeOf(name)];
  return slot.name == name ? &slot.links : nullptr;
}

ObjectModule::Links& ObjectModule::LinkTable::operator[](NameId name) {
  if ((count_ + 1) * 2 > slots_.size()) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
    for (const Slot& slot : old) {
      if (slot.name != kNoName) slots_[placeOf(slot.name)] = slot;
    }
  }
  Slot& slot = slots_[placeOf(name)];
  if (slot.name == kNoName) {
    slot.name = name;
    ++count_;
  }
  return slot.links;
}

ObjectModule::Links& ObjectModule::links(NameId name) {
  info_[name].linked = true;
  return links_[name];
}

// The id of "_" + name, made on first use.
NameId ObjectModule::underscored(NameId name) {
  if (info_[name].linked) {
    if (const NameId id = links_.find(name)->underscored; id != kNoName) return id;
  }
  std::string text;
  text.reserve(names_.text(name).size() + 1);
  text.assign("_").append(names_.text(name));
  const NameId id = intern(text);
  links(name).underscored = id;
  return id;
}

std::optional<uint32_t> ObjectModule::findSymbol(std::string_view name) const {
  const NameId id = names_.find(name);
  if (id == kNoName || info_[id].symbol == kNoSymbol) return std::nullopt;
  return info_[id].symbol;
}

uint32_t ObjectModule::addSymbol(const CoffSymbol& symbol, bool defined) {
  const auto index = static_cast<uint32_t>(symbols_.size());
  if (index == kMaxSymbols) throw std::length_error("more symbols than an object module holds");
  if (info_[symbol.name].symbol == kNoSymbol) info_[symbol.name].symbol = index;
  symbols_.push_back(symbol);
  defined_.push_back(defined);
  return index;
}

void ObjectModule::truncateSymbols(size_t count) {
  for (size_t k = count; k < symbols_.size(); ++k) {
    NameInfo& info = info_[symbols_[k].name];
    if (info.symbol == k) info.symbol = kNoSymbol;
  }
  if (count < symbols_.size()) {
    symbols_.resize(count);
    defined_.resize(count);
  }
}

void ObjectModule::defineDataItem(NameId id, uint32_t offset) {
  info_[id].dataItem = true;
  uint8_t storageClass = kClassStatic;
  if (info_[id].runtimeGlobal) {
    storageClass = kClassExternal;
    id = underscored(id);
  }
  if (const uint32_t index = info_[id].symbol; index != kNoSymbol) {
    // An earlier forward reference made the symbol; it now gets its place in .data.
    CoffSymbol& symbol = symbols_[index];
    symbol.value = offset;
    symbol.section = kSectionData;
    symbol.storageClass = storageClass;
    defined_[index] = true;
    return;
  }
  addSymbol({id, offset, kSectionData, kTypeNone, storageClass}, true);
}

void ObjectModule::defineLabel(NameId name, uint32_t value, int16_t section) {
  NameInfo& info = info_[name];
  if (info.label) return;
  info.label = true;
  info.labelValue = value;
  info.labelSection = section;
}

std::optional<Label> ObjectModule::findLabel(std::string_view name) const {
  const NameId id = names_.find(name);
  if (id == kNoName || !info_[id].label) return std::nullopt;
  return Label{info_[id].labelValue, info_[id].labelSection};
}

bool ObjectModule::isDefined(std::string_view name) const {
  const NameId id = names_.find(name);
  return id != kNoName && isDefined(id);
}

void ObjectModule::removeLabels(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    const NameId id = names_.find(name);
    if (id != kNoName) info_[id].label = false;
  }
}

bool ObjectModule::knowsExternal(std::string_view name) const {
  const NameId id = names_.find(name);
  return id != kNoName &&
         (info_[id].externalLine || (info_[id].linked && links_.find(id)->external != kNoName));
}

// The list is looked up by "_" + name (CDECL) and by the stem "_" + name + "@": both
// are kept with the name after the "_".
void ObjectModule::addExternal(std::string_view decorated) {
  const NameId line = intern(decorated);
  if (decorated.empty() || decorated.front() != '_') return;
  const NameId bare = intern(decorated.substr(1));
  info_[bare].externalLine = true;
  links(bare).underscored = line;
  const size_t at = decorated.find('@');
  if (at == std::string_view::npos) return;
  const NameId stem = intern(decorated.substr(1, at - 1));
  if (Links& stemLinks = links(stem); stemLinks.external == kNoName) stemLinks.external = line;
}

// A runtime global is linked as the external "_" + name; any other name stays as it
// is, unless the external name list holds "_" + name + "@..." (or, while a CDECL
// declaration is processed, "_" + name).
void ObjectModule::reference(NameId name, bool relative, bool codeAddress) {
  const auto offset = static_cast<uint32_t>(text.size());
  for (int i = 0; i < 4; ++i) text.push_back(0);
  uint8_t storageClass = kClassStatic;
  NameId coff = name;
  if (info_[name].runtimeGlobal) {
    storageClass = kClassExternal;
    coff = underscored(name);
  }
  uint32_t symbol = info_[coff].symbol;
  if (symbol == kNoSymbol && info_[coff].linked) {
    const Links& found = *links_.find(coff);
    const NameId external =
        cdeclLookup_ && info_[coff].externalLine ? found.underscored : found.external;
    if (external != kNoName) {
      coff = external;
      symbol = info_[coff].symbol;
    }
  }
  if (symbol == kNoSymbol) {
    if (relative && !info_[coff].hasAt) {
      fixups.push_back(offset, coff);
      return;
    }
    symbol = newReferencedSymbol(coff, storageClass, relative, codeAddress);
  }
  relocations.push_back({offset, symbol, relative ? kRelocRel32 : kRelocDir32});
}

// A name seen first in a reference. Names with "_" are linked from elsewhere until
// this module defines them; other names must be defined here, as code labels (jump
// targets, code addresses) or as data.
uint32_t ObjectModule::newReferencedSymbol(NameId name, uint8_t storageClass, bool relative,
                                           bool codeAddress) {
  if (names_.text(name).front() == '_') storageClass = kClassExternal;
  CoffSymbol symbol{name, 0, kSectionData, kTypeNone, storageClass};
  if (relative || codeAddress) {
    symbol.type = kTypeFunction;
    symbol.section = kSectionText;
  }
  if (storageClass == kClassExternal) symbol.section = kSectionUndefined;
  return addSymbol(symbol, false);
}

// A symbol still without a value takes value and section from the label of its name,
// so a code label whose address was taken is a .text symbol.
std::optional<std::string> ObjectModule::resolve() {
  for (size_t k = 0; k < symbols_.size(); ++k) {
    CoffSymbol& symbol = symbols_[k];
    if (symbol.value != 0 || symbol.section == kSectionUndefined) continue;
    const NameInfo& info = info_[symbol.name];
    if (info.label) {
      symbol.value = info.labelValue;
      symbol.section = info.labelSection;
    } else if (!defined_[k]) {
      return std::string(names_.text(symbol.name));
    }
  }
  NameId missing = kNoName;
  fixups.forEach([&](uint32_t offset, NameId label) {
    const NameInfo& info = info_[label];
    uint32_t target;
    if (info.symbol != kNoSymbol) {
      target = symbols_[info.symbol].value;
    } else if (info.label) {
      target = info.labelValue;
    } else {
      if (missing == kNoName) missing = label;
      return;
    }
    writeLittleEndian32(text, offset, target - offset - 4);
  });
  if (missing != kNoName) return std::string(names_.text(missing));
  return std::nullopt;
}

}  // namespace tarn::assembler
