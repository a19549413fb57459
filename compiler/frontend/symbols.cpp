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
    if (!name.empty()) {
      runtimeGlobals_.emplace(name, SymbolRecord::unlisted(std::string(name), "LONG", 4));
    }
  }
  indexRuntimeGlobals();
}

void SymbolTable::indexRuntimeGlobals() {
  for (const auto& [name, record] : runtimeGlobals_) index_.emplace(name, Entry{&record, false});
}

std::optional<std::string> SymbolTable::declare(SymbolRecord record, Origin origin) {
  if (record.name.empty()) return std::string(messages::kNullSymbol);
  if (contains(record.name)) return messages::alreadyUsed(record.name);
  if (typeRequired(record.kind) && record.type.empty()) {
    return std::string(messages::kFatalException);
  }
  const std::size_t position = records_.size();
  const SymbolRecord& stored = records_.emplace_back(std::move(record));
  const std::string_view name = stored.name;
  if (const auto dot = name.find('.'); dot != std::string_view::npos) {
    members_[name.substr(0, dot)].push_back(position);
  }
  index_.insert_or_assign(name, Entry{&stored, true});
  if (origin == Origin::Compiler) ++predeclared_;
  return std::nullopt;
}

const SymbolRecord* SymbolTable::lookup(std::string_view name) const {
  const auto found = index_.find(name);
  return found == index_.end() || !found->second.declared ? nullptr : found->second.record;
}

std::vector<const SymbolRecord*> SymbolTable::membersOf(std::string_view owner) const {
  std::vector<const SymbolRecord*> result;
  const auto found = members_.find(owner);
  if (found == members_.end()) return result;
  for (const std::size_t position : found->second) result.push_back(&records_[position]);
  return result;
}

void SymbolTable::clear() {
  index_.clear();
  members_.clear();
  records_.clear();
  indexRuntimeGlobals();
  predeclared_ = 0;
}

const SymbolRecord* SymbolTable::find(std::string_view name) const {
  const auto found = index_.find(name);
  return found == index_.end() ? nullptr : found->second.record;
}

}  // namespace tarn::frontend
