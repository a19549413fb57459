/*
 * Turns a text table of data types into searchable entries and classifies type names. Lines are
 * split into entries whose third field becomes a DataWord, and the entries go into a vector with a
 * name index beside it. Built-in types fill the front of that vector during construction; user
 * types follow, so a new pass can cut them off again. Words without a DataKind of their own go
 * into one list shared by the whole program.
 */
#include "data_types.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "tables.h"

namespace tarn::frontend {
namespace {

constexpr std::uint8_t kOtherTypeCode = 255;

// ORDER: DataKind, up to Other.
constexpr std::string_view kDataWords[] = {
    "-",        "X",      "TYPE",   "DB",     "BYTE", "WORD", "DWORD",   "QWORD",  "TBYTE",
    "RAM",      "ARRAY",  "FILE",   "MEMORY", "LIST", "DATE", "NODE",    "RECT",   "VARIANT",
    "REGISTRY", "SOCKET", "SQLITE", "TIMER",  "FONT", "MENU", "FILEDLG", "WINDOW", "BITMAP"};
// Checks the count, 27 words with Other at 27, so a missing or extra word stops the build; two
// swapped words would still pass.
static_assert(std::size(kDataWords) == static_cast<std::size_t>(DataKind::Other));

// The words of the table the compiler has no kind for, numbered as they first come. The
// table is the compiler's own, so they are few; they live as long as the program.
std::vector<std::string>& otherWords() {
  static std::vector<std::string> words;
  return words;
}

std::uint32_t toSize(std::string_view text) {
  std::uint32_t value = 0;
  // Text without leading digits, or a number too large for 32 bits, leaves the value at 0; "12x"
  // gives 12.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

DataType parseLine(std::string_view line) {
  const auto parts = tables::fieldsOf(line, ';', 5);
  DataType type;
  type.name = std::string(parts[0]);
  if (parts.size() > 1) type.size = toSize(parts[1]);
  if (parts.size() > 2) type.kind = DataWord(parts[2]);
  type.arraysAllowed = parts.size() > 3 && parts[3] == "A";
  if (parts.size() > 4) type.extra = std::string(parts[4]);
  return type;
}

}  // namespace

DataWord::DataWord(std::string_view text) {
  if (text.empty()) return;
  const auto known = std::find(std::begin(kDataWords), std::end(kDataWords), text);
  if (known != std::end(kDataWords)) {
    kind_ = static_cast<DataKind>(known - std::begin(kDataWords));
    return;
  }
  kind_ = DataKind::Other;
  std::vector<std::string>& words = otherWords();
  const auto found = std::find(words.begin(), words.end(), text);
  // An absent word yields the list's length, which is the number it gets when appended below: with
  // two words stored, a third becomes 2. Equal words must share a number because DataWord equality
  // compares it.
  other_ = static_cast<std::uint16_t>(found - words.begin());
  if (found == words.end()) words.emplace_back(text);
}

std::string_view DataWord::text() const {
  if (kind_ == DataKind::Other) return otherWords()[other_];
  return kDataWords[static_cast<std::size_t>(kind_)];
}

BasicType basicTypeOf(std::string_view name) {
  const auto found = std::find_if(kTypeWords.begin(), kTypeWords.end(),
                                  [name](const BasicTypeInfo& type) { return type.word == name; });
  if (found != kTypeWords.end()) return static_cast<BasicType>(found - kTypeWords.begin());
  return name == "VARIANT" ? BasicType::Variant : BasicType::Other;
}

std::uint8_t elementTypeCode(BasicType type) {
  return isTypeWord(type) ? static_cast<std::uint8_t>(type) : kOtherTypeCode;
}

// Relies on the ten type words coming first in the enum: Int64 is 9 and passes, Variant is 10 and
// does not.
bool isTypeWord(BasicType type) {
  return static_cast<std::size_t>(type) < kTypeWords.size();
}

bool isInteger(BasicType type) {
  switch (type) {
    case BasicType::Byte:
    case BasicType::Word:
    case BasicType::Short:
    case BasicType::Dword:
    case BasicType::Long:
    case BasicType::Int64:
      return true;
    default:
      return false;
  }
}

bool isFloating(BasicType type) {
  return type == BasicType::Single || type == BasicType::Double || type == BasicType::Real10;
}

bool isNumeric(BasicType type) {
  return isInteger(type) || isFloating(type);
}

bool takesTwoDwords(BasicType type) {
  return type == BasicType::Double || type == BasicType::Int64;
}

DataTypeTable::DataTypeTable() : DataTypeTable(tables::dataTypes) {}

DataTypeTable::DataTypeTable(std::string_view table) {
  for (std::string_view line : tables::linesOf(table)) {
    if (!line.empty()) add(parseLine(line));
  }
  builtinCount_ = types_.size();
}

// The pointer leads into types_, so adding or resetting user types may invalidate it.
const DataType* DataTypeTable::find(std::string_view name) const {
  const auto found = index_.find(name);
  return found == index_.end() ? nullptr : &types_[found->second];
}

void DataTypeTable::addUserType(const std::string& name, std::uint32_t size) {
  add(DataType{name, size, DataKind::Type, true, ""});
}

void DataTypeTable::resetUserTypes() {
  for (std::size_t i = builtinCount_; i < types_.size(); ++i) {
    // A user type that repeats a built-in name was never indexed, so the index still points at the
    // built-in entry; comparing positions keeps that entry findable. Names are read from types_,
    // so this must precede the resize.
    const auto found = index_.find(types_[i].name);
    if (found != index_.end() && found->second == i) index_.erase(found);
  }
  types_.resize(builtinCount_);
}

void DataTypeTable::add(DataType type) {
  // The first line of a name wins: a later one with the same name is never found.
  index_.emplace(type.name, types_.size());
  // Pushed after indexing, since the index takes the old length as the position and the move gives
  // the name away.
  types_.push_back(std::move(type));
}

}  // namespace tarn::frontend
