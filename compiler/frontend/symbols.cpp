/*
 * Keeps a program's names in the order they were declared, finds them through one open-addressed
 * hash index, and turns a record into the four text fields of the listing. The index also holds
 * the runtime's global names, marked by the top bit of a slot's ref; a declaration may take over
 * such a slot, but not that of another declared name. Entering a name means makeRoom, then slotOf,
 * then index, in that order, because growing the table moves the slots.
 */
#include "symbols.h"

#include "messages.h"
#include "tables.h"

namespace tarn::frontend {

namespace {

// ORDER: ProcedureKind.
constexpr std::string_view kProcedureKindWords[] = {"SUB", "DLL", "LIB", "OBJ", "STD"};
static_assert(std::size(kProcedureKindWords) == static_cast<std::size_t>(ProcedureKind::Std) + 1);

// The word of a procedure kind: SUB, DLL, LIB, OBJ or STD.
std::string_view procedureKindWord(ProcedureKind kind) {
  return kProcedureKindWords[static_cast<std::size_t>(kind)];
}

// A DLL function with LONG parameters a and b that returns LONG gives "DLL>LONG", "2" and
// "a,LONG,b,LONG,"; the last comma stays.
SymbolFields procedureFields(const Signature& signature) {
  std::string type(procedureKindWord(signature.kind));
  if (signature.isFunction()) type += ">" + signature.returnType.text();
  std::string parameters;
  for (const Parameter& parameter : signature.parameters) {
    parameters += parameter.name + "," + parameter.type.text() + ",";
  }
  return {type, std::to_string(signature.parameters.size()),
          parameters.empty() ? std::string(kNoField) : parameters,
          signature.cdecl ? "C" : std::string(kNoField)};
}

bool typeRequired(SymbolKind kind) {
  return kind == SymbolKind::Variable || kind == SymbolKind::Array;
}

}  // namespace

int Signature::argumentDwords() const {
  int dwords = 0;
  for (const Parameter& parameter : parameters) {
    dwords += takesTwoDwords(parameter.type.basic()) ? 2 : 1;
  }
  return dwords;
}

bool isLabel(const SymbolRecord& record) {
  return record.kind == SymbolKind::Label;
}

namespace {

// The listing's last field of a variable: its offset for a member, else whether arrays
// of its type may be declared.
std::string valueField(const SymbolRecord& record) {
  // The order matters: an unlisted record shows its mark even when it has an offset. The next test
  // asks whether an offset is present, so a first member at offset 0 prints "0".
  if (!record.listed) return std::string(kUnlisted);
  if (record.offset) return std::to_string(*record.offset);
  return std::string(record.arraysAllowed ? kArraysAllowed : kNoField);
}

}  // namespace

SymbolFields fieldsOf(const SymbolRecord& record) {
  switch (record.kind) {
    case SymbolKind::Procedure:
      return procedureFields(record.signature());
    case SymbolKind::Label:
      return {"LABEL", std::to_string(record.size), std::to_string(record.dataItems),
              std::string(kNoField)};
    case SymbolKind::Array:
      return {record.type.text(), std::to_string(record.size), std::string(record.field3.text()),
              "ARRAY"};
    case SymbolKind::Variable:
      break;
  }
  return {record.type.text(), std::to_string(record.size), std::string(record.field3.text()),
          valueField(record)};
}

SymbolTable::SymbolTable() : SymbolTable(tables::runtimeGlobals) {}

SymbolTable::SymbolTable(std::string_view runtimeGlobals) {
  for (std::string_view name : tables::linesOf(runtimeGlobals)) {
    if (!name.empty())
      runtimeGlobals_.push_back(SymbolRecord::unlisted(std::string(name), "LONG", 4));
  }
  indexRuntimeGlobals();
}

namespace {

// The upper half of the hash, with the lowest bit forced on so that no name gets the tag 0 of an
// empty slot. Upper halves 0x10 and 0x11 thus share a tag, one reason why slotOf compares the
// names too.
std::uint32_t tagOf(std::uint64_t hash) {
  return static_cast<std::uint32_t>(hash >> 32) | 1;
}

}  // namespace

std::size_t SymbolTable::slotOf(std::string_view name, std::uint64_t hash) const {
  const std::uint32_t tag = tagOf(hash);
  // Works as a modulo because the slot count is a power of two: 1024, then doubled.
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.tag == 0 || (slot.tag == tag && recordOf(slot.ref).name == name)) return i;
  }
}

const SymbolTable::Slot* SymbolTable::findSlot(std::string_view name) const {
  const Slot& slot = slots_[slotOf(name, assembler::hashName(name))];
  return slot.tag == 0 ? nullptr : &slot;
}

// Room for one more name: the table doubles before it is half full, so that probes stay
// short.
void SymbolTable::makeRoom() {
  // With 1024 slots the 512th name still fits (512 * 2 = 1024); the 513th doubles them to 2048.
  // The free half also guarantees slotOf an empty slot to stop at.
  if ((used_ + 1) * 2 <= slots_.size()) return;
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{0, 0});
  for (const Slot& slot : old) {
    if (slot.tag == 0) continue;
    const std::string_view moved = recordOf(slot.ref).name;
    // Only the position depends on the table size, so the slot is copied with its tag and ref
    // unchanged, and used_ stays as it is.
    slots_[slotOf(moved, assembler::hashName(moved))] = slot;
  }
}

// Enters the name, or moves it to the record `ref` (a declared name over a global).
void SymbolTable::index(Slot& slot, std::uint64_t hash, std::uint32_t ref) {
  if (slot.tag == 0) ++used_;
  slot = {tagOf(hash), ref};
}

void SymbolTable::indexRuntimeGlobals() {
  for (std::size_t i = 0; i < runtimeGlobals_.size(); ++i) {
    makeRoom();
    const std::string_view name = runtimeGlobals_[i].name;
    const std::uint64_t hash = assembler::hashName(name);
    index(slots_[slotOf(name, hash)], hash, kGlobal | static_cast<std::uint32_t>(i));
  }
}

std::optional<std::string> SymbolTable::declare(SymbolRecord record, Origin origin) {
  if (record.name.empty()) return std::string(messages::kNullSymbol);
  // Must come before the slot reference is taken, which a reallocation would leave dangling.
  makeRoom();
  const std::uint64_t hash = assembler::hashName(record.name);
  Slot& slot = slots_[slotOf(record.name, hash)];
  if (slot.tag != 0 && !(slot.ref & kGlobal)) return messages::alreadyUsed(record.name);
  if (typeRequired(record.kind) && record.type.empty()) {
    return std::string(messages::kFatalException);
  }
  const std::size_t position = records_.size();
  // The record has been moved from, so the name is read from the stored one. A deque keeps its
  // elements in place when appended to, so the views used as keys in members_ stay valid.
  const std::string_view name = records_.emplace_back(std::move(record)).name;
  // Only the first dot counts: "a.b.c" is filed under "a".
  if (const auto dot = name.find('.'); dot != std::string_view::npos) {
    members_[name.substr(0, dot)].push_back(position);
  }
  index(slot, hash, static_cast<std::uint32_t>(position));
  if (origin == Origin::Compiler) ++predeclared_;
  return std::nullopt;
}

const SymbolRecord* SymbolTable::lookup(std::string_view name) const {
  const Slot* slot = findSlot(name);
  return slot == nullptr || slot->ref & kGlobal ? nullptr : &records_[slot->ref];
}

std::vector<const SymbolRecord*> SymbolTable::membersOf(std::string_view owner) const {
  std::vector<const SymbolRecord*> result;
  const auto found = members_.find(owner);
  if (found == members_.end()) return result;
  for (const std::size_t position : found->second) result.push_back(&records_[position]);
  return result;
}

void SymbolTable::clear() {
  // The next pass declares as many names again: the slots keep their number.
  slots_.assign(slots_.size(), Slot{0, 0});
  used_ = 0;
  // Emptied before records_, since its keys are views into the names of those records.
  members_.clear();
  records_.clear();
  // Brings back the globals that declarations had taken over; used_ must already be zero, as index
  // counts them again.
  indexRuntimeGlobals();
  predeclared_ = 0;
}

const SymbolRecord* SymbolTable::find(std::string_view name) const {
  const Slot* slot = findSlot(name);
  return slot == nullptr ? nullptr : &recordOf(slot->ref);
}

}  // namespace tarn::frontend
