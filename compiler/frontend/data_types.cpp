#include "data_types.h"

#include <algorithm>
#include <charconv>

#include "tables.h"

namespace tarn::frontend {
namespace {

constexpr std::uint8_t kOtherTypeCode = 255;

// Splits a table line at ";" into at most `count` fields; the last takes the rest.
std::vector<std::string_view> fields(std::string_view line, std::size_t count) {
  std::vector<std::string_view> result;
  while (result.size() + 1 < count) {
    const auto semicolon = line.find(';');
    if (semicolon == std::string_view::npos) break;
    result.push_back(line.substr(0, semicolon));
    line.remove_prefix(semicolon + 1);
  }
  result.push_back(line);
  return result;
}

std::uint32_t toSize(std::string_view text) {
  std::uint32_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

DataType parseLine(std::string_view line) {
  const auto parts = fields(line, 5);
  DataType type;
  type.name = std::string(parts[0]);
  if (parts.size() > 1) type.size = toSize(parts[1]);
  if (parts.size() > 2) type.kind = std::string(parts[2]);
  if (parts.size() > 3) type.arrayMarker = std::string(parts[3]);
  if (parts.size() > 4) type.extra = std::string(parts[4]);
  return type;
}

}  // namespace

std::uint8_t elementTypeCode(std::string_view type) {
  const auto found = std::find(kTypeWords.begin(), kTypeWords.end(), type);
  if (found == kTypeWords.end()) return kOtherTypeCode;
  return static_cast<std::uint8_t>(found - kTypeWords.begin());
}

bool isTypeWord(std::string_view type) {
  return elementTypeCode(type) != kOtherTypeCode;
}

DataTypeTable::DataTypeTable() : DataTypeTable(tables::tarn_res3) {}

DataTypeTable::DataTypeTable(std::string_view table) {
  while (!table.empty()) {
    const auto end = table.find('\n');
    std::string_view line = table.substr(0, end);
    table.remove_prefix(end == std::string_view::npos ? table.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) add(parseLine(line));
  }
  builtinCount_ = types_.size();
}

const DataType* DataTypeTable::find(std::string_view name) const {
  const auto found = index_.find(name);
  return found == index_.end() ? nullptr : &types_[found->second];
}

void DataTypeTable::addUserType(const std::string& name, std::uint32_t size) {
  add(DataType{name, size, "TYPE", "A", ""});
}

void DataTypeTable::resetUserTypes() {
  for (std::size_t i = builtinCount_; i < types_.size(); ++i) {
    const auto found = index_.find(types_[i].name);
    if (found != index_.end() && found->second == i) index_.erase(found);
  }
  types_.resize(builtinCount_);
}

void DataTypeTable::add(DataType type) {
  // The first line of a name wins: a later one with the same name is never found.
  index_.emplace(type.name, types_.size());
  types_.push_back(std::move(type));
}

}  // namespace tarn::frontend
