#include "symbols.h"

#include "messages.h"
#include "tables.h"

namespace tarn::frontend {

bool isLabel(const SymbolRecord& record) {
  return record.type == "LABEL" && record.field3 != "WINDOW";
}

std::string alreadyUsed(std::string_view name) {
  return std::string(name) + " already used; try another name";
}

SymbolTable::SymbolTable() : SymbolTable(tables::runtimeGlobals) {}

SymbolTable::SymbolTable(std::string_view runtimeGlobals) {
  for (std::string_view name : tables::linesOf(runtimeGlobals)) {
    if (!name.empty()) {
      runtimeGlobals_.emplace(name, SymbolRecord{std::string(name), "LONG", "4",
                                                 std::string(kUnlisted), std::string(kUnlisted)});
    }
  }
}

std::optional<std::string> SymbolTable::declare(SymbolRecord record, Origin origin) {
  if (record.name.empty()) return std::string(messages::kNullSymbol);
  if (contains(record.name)) return alreadyUsed(record.name);
  if (record.type.empty()) return std::string(messages::kFatalException);
  if (record.size.empty()) record.size = kNoSize;
  if (record.field3.empty()) record.field3 = kNoField;
  if (record.value.empty()) record.value = kNoField;

  const std::size_t position = records_.size();
  const auto dot = record.name.find('.');
  if (dot != std::string::npos) members_[record.name.substr(0, dot)].push_back(position);
  index_.emplace(record.name, position);
  records_.push_back(std::move(record));
  if (origin == Origin::Compiler) ++predeclared_;
  return std::nullopt;
}

const SymbolRecord* SymbolTable::lookup(std::string_view name) const {
  const auto found = index_.find(name);
  return found == index_.end() ? nullptr : &records_[found->second];
}

std::vector<const SymbolRecord*> SymbolTable::membersOf(std::string_view owner) const {
  std::vector<const SymbolRecord*> result;
  const auto found = members_.find(owner);
  if (found == members_.end()) return result;
  for (const std::size_t position : found->second) result.push_back(&records_[position]);
  return result;
}

void SymbolTable::clear() {
  records_.clear();
  index_.clear();
  members_.clear();
  predeclared_ = 0;
}

const SymbolRecord* SymbolTable::find(std::string_view name) const {
  if (const SymbolRecord* record = lookup(name)) return record;
  const auto global = runtimeGlobals_.find(name);
  return global == runtimeGlobals_.end() ? nullptr : &global->second;
}

}  // namespace tarn::frontend
