#include "data_section.h"

#include <array>
#include <cstring>
#include <limits>

#include "messages.h"
#include "numbers.h"
#include "text.h"

namespace tarn::assembler {
namespace {

static_assert(std::numeric_limits<long double>::digits == 64,
              "TBYTE data needs the x87 80-bit long double");

// Data beyond this (256 MiB) is a mistake, not a program's data.
constexpr uint64_t kMaxDataBytes = uint64_t{1} << 28;

struct MemberOffset {
  std::string_view name;
  uint32_t offset;
};

// Record types with a fixed layout: their zero bytes and member labels. Types without
// a label get member labels only; the ignored object types have neither.
struct RecordType {
  std::string_view word;
  uint32_t size;
  bool labelled;
  bool buffer;  // a RAM descriptor: buf2 also shows its capacity
  std::array<MemberOffset, 3> members;
};

constexpr MemberOffset kNone{};
constexpr MemberOffset kLoc{".loc", 0};
constexpr MemberOffset kLen{".len", 8};

constexpr RecordType kRecordTypes[] = {
    {"FORNEXT", 20, true, false, {{{".cnt", 0}, kNone, kNone}}},
    {"ARRAY", 84, true, false, {{kLoc, kLen, kNone}}},
    {"RAM", 28, true, true, {{kLoc, kLen, kNone}}},
    {"FILE", 28, true, true, {{kLoc, kLen, kNone}}},
    {"LIST", 28, true, true, {{kLoc, kLen, kNone}}},
    {"MEMORY", 28, true, true, {{kLoc, kLen, kNone}}},
    {"FILEDLG", 0, false, false, {{{".ONDIALOG", 68}, kNone, kNone}}},
    {"FONT", 0, false, false, {{{".HANDLE", 60}, kNone, kNone}}},
    {"MENU", 0, false, false, {{{".HANDLE", 20}, {".PARENT", 44}, kNone}}},
    {"WINDOW", 0, false, false, {{{".PARENT", 32}, {".STATUS", 56}, {".HANDLE", 40}}}},
    {"DATE", 0, false, false, {}},
    {"NODE", 0, false, false, {}},
    {"RECT", 0, false, false, {}},
    {"REGISTRY", 0, false, false, {}},
    {"SOCKET", 0, false, false, {}},
    {"SQLITE", 0, false, false, {}},
    {"TIMER", 0, false, false, {}},
    {"VARIANT", 0, false, false, {}},
};

// The buffer the runtime reads lines and records into also shows its capacity.
constexpr std::string_view kCapacityBuffer = "buf2";
constexpr MemberOffset kCapacity{".siz", 12};

std::string memberName(std::string_view item, const MemberOffset& member) {
  return std::string(item) + std::string(member.name);
}

const RecordType* findRecordType(std::string_view word) {
  for (const RecordType& type : kRecordTypes) {
    if (type.word == word) return &type;
  }
  return nullptr;
}

// Sizes of the numeric list types.
int numericItemSize(std::string_view word) {
  if (word == "DB" || word == "BYTE") return 1;
  if (word == "WORD") return 2;
  if (word == "DD" || word == "DWORD") return 4;
  return 0;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && UpperCase(a).view() == UpperCase(b).view();
}

void appendLittleEndian(std::vector<uint8_t>& bytes, uint64_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

template <class Real>
void appendReal(std::vector<uint8_t>& bytes, Real value, size_t size) {
  uint8_t image[sizeof(Real)];
  std::memcpy(image, &value, sizeof(Real));
  bytes.insert(bytes.end(), image, image + size);
}

// The value of a real-typed initialiser: "?", an integer or a real.
std::optional<long double> realValue(std::string_view text) {
  const UpperCase upper(text);
  if (upper.view() == "?") return 0.0L;
  const Number number = readNumber(upper);
  if (number.kind == Number::Kind::kInteger) return static_cast<long double>(number.integer);
  if (number.kind == Number::Kind::kReal) return number.real;
  return std::nullopt;
}

// One item of a numeric list (upper case, no DUP): "?" is 0, a real is stored as a
// 32-bit single whatever the item size, an integer in its low `size` bytes.
bool appendItem(std::vector<uint8_t>& bytes, std::string_view item, int size) {
  if (item == "?") {
    bytes.insert(bytes.end(), static_cast<size_t>(size), 0);
    return true;
  }
  const Number number = readNumber(item);
  if (number.kind == Number::Kind::kReal) {
    appendReal(bytes, static_cast<float>(number.real), 4);
    return true;
  }
  if (number.kind != Number::Kind::kInteger) return false;
  appendLittleEndian(bytes, static_cast<uint32_t>(number.integer), size);
  return true;
}

// "count DUP(value)": count copies of the value ("0" and "?" give zeros).
bool appendDuplicates(std::vector<uint8_t>& bytes, std::string_view item, int size) {
  const size_t open = item.find(" DUP(");
  const Number count = readNumber(item.substr(0, item.find(' ')));
  if (count.kind != Number::Kind::kInteger || count.integer < 0 || item.back() != ')') {
    return false;
  }
  std::vector<uint8_t> one;
  const std::string_view value = trim(item.substr(open + 5, item.size() - open - 6));
  if (!appendItem(one, value, size)) return false;
  if (bytes.size() + static_cast<uint64_t>(count.integer) * one.size() > kMaxDataBytes) {
    return false;
  }
  for (int32_t i = 0; i < count.integer; ++i) bytes.insert(bytes.end(), one.begin(), one.end());
  return true;
}

bool appendNumericItem(std::vector<uint8_t>& bytes, std::string_view item, int size) {
  if (item.find(" DUP(") != std::string_view::npos) return appendDuplicates(bytes, item, size);
  return appendItem(bytes, item, size);
}

}  // namespace

std::string_view DataSection::define(std::string_view line) {
  const auto [name, afterName] = splitFirstWord(line);
  const auto [typeWord, initialisers] = splitFirstWord(afterName);
  const UpperCase upperType(typeWord);
  const std::string_view type = upperType;
  const auto offset = static_cast<uint32_t>(module_.data.size());
  const NameId id = module_.intern(name);
  if (module_.isDefined(id)) return messages::kAlreadyDefined;
  if (const int itemSize = numericItemSize(type)) {
    const bool strings = itemSize == 1 && !initialisers.empty() && initialisers.front() == '"';
    const auto error =
        strings ? defineStrings(initialisers) : defineNumbers(initialisers, itemSize);
    if (!error.empty()) return error;
  } else if (type == "QWORD") {
    if (const auto error = defineReal(initialisers, 8); !error.empty()) return error;
  } else if (type == "TBYTE" || type == "REAL10") {
    if (const auto error = defineReal(initialisers, 10); !error.empty()) return error;
  } else if (const RecordType* record = findRecordType(type)) {
    module_.data.insert(module_.data.end(), record->size, 0);
    for (const MemberOffset& member : record->members) {
      if (!member.name.empty()) addLabel(memberName(name, member), offset + member.offset);
    }
    if (record->buffer && name == kCapacityBuffer) {
      addLabel(memberName(name, kCapacity), offset + kCapacity.offset);
    }
    if (!record->labelled) return {};
  } else if (const UserType* user = userTypes_.find(type)) {
    defineInstance(name, *user);
  } else {
    return messages::kUnknownType;
  }
  defineItem(name, id, offset);
  return {};
}

// Numeric list: upper-cased items separated by commas.
std::string_view DataSection::defineNumbers(std::string_view initialisers, int itemSize) {
  const UpperCase upper(initialisers);
  const std::string_view items = upper;
  const size_t start = module_.data.size();
  for (size_t from = 0;;) {
    const size_t comma = items.find(',', from);
    if (!appendNumericItem(module_.data, trim(items.substr(from, comma - from)), itemSize)) {
      module_.data.resize(start);
      return messages::kBadOperand;
    }
    if (comma == std::string_view::npos) return {};
    from = comma + 1;
  }
}

// Byte list led by a quoted string: strings (commas inside belong to them) and numbers.
std::string_view DataSection::defineStrings(std::string_view text) {
  std::vector<uint8_t> bytes;
  size_t at = 0;
  for (;;) {
    size_t end;  // where the separating comma is, if any
    if (text[at] == '"') {
      const size_t close = text.find('"', at + 1);
      if (close == std::string_view::npos) return messages::kBadOperand;
      bytes.insert(bytes.end(), text.begin() + static_cast<ptrdiff_t>(at) + 1,
                   text.begin() + static_cast<ptrdiff_t>(close));
      end = text.find_first_not_of(" \t", close + 1);
      if (end != std::string_view::npos && text[end] != ',') return messages::kBadOperand;
    } else {
      end = text.find(',', at);
      const UpperCase item(trim(text.substr(at, end - at)));
      if (!appendNumericItem(bytes, item, 1)) return messages::kBadOperand;
    }
    if (end == std::string_view::npos) break;
    at = text.find_first_not_of(" \t", end + 1);
    if (at == std::string_view::npos) return messages::kBadOperand;
  }
  module_.data.insert(module_.data.end(), bytes.begin(), bytes.end());
  return {};
}

std::string_view DataSection::defineReal(std::string_view initialiser, int size) {
  const auto value = realValue(trim(initialiser));
  if (!value) return messages::kBadOperand;
  if (size == 8) {
    appendReal(module_.data, static_cast<double>(*value), 8);
  } else {
    appendReal(module_.data, *value, 10);
  }
  return {};
}

// A copy of the type's template; its members become labels of this item.
void DataSection::defineInstance(std::string_view name, const UserType& type) {
  const auto offset = static_cast<uint32_t>(module_.data.size());
  module_.data.insert(module_.data.end(), type.bytes.begin(), type.bytes.end());
  for (const Member& member : type.members) {
    addLabel(std::string(name) + "." + member.name, offset + member.offset);
  }
  if (listener_) listener_(name, type.name);
}

void DataSection::defineItem(std::string_view name, NameId id, uint32_t offset) {
  module_.defineDataItem(id, offset);
  if (open_) open_->members.push_back({std::string(name), offset});
}

void DataSection::addLabel(std::string name, uint32_t offset) {
  module_.defineLabel(name, offset, kSectionData);
  if (!open_) return;
  open_->members.push_back({name, offset});
  open_->labels.push_back(std::move(name));
}

void DataSection::beginUserType(std::string_view name) {
  // Assigned, not emplaced: clang does not take the nested OpenType as default
  // constructible inside its enclosing class.
  open_ = OpenType{};
  open_->name = upperCase(name);
  open_->dataStart = module_.data.size();
  open_->symbolCount = module_.symbols().size();
  open_->relocationCount = module_.relocations.size();
}

// The block's data becomes the template: taken out of .data together with the symbols
// and labels its lines made (they would point into data that is reused).
void DataSection::endUserType() {
  if (!open_) return;
  OpenType block = std::move(*open_);
  open_.reset();
  UserType type;
  type.name = block.name;
  type.bytes.assign(module_.data.begin() + static_cast<ptrdiff_t>(block.dataStart),
                    module_.data.end());
  module_.data.resize(block.dataStart);
  const std::string prefix = block.name + ".";
  for (const Member& member : block.members) {
    std::string_view name = member.name;
    if (name.size() > prefix.size() && sameIgnoringCase(name.substr(0, prefix.size()), prefix)) {
      name.remove_prefix(prefix.size());
    }
    type.members.push_back(
        {std::string(name), member.offset - static_cast<uint32_t>(block.dataStart)});
  }
  if (module_.relocations.size() == block.relocationCount) {
    module_.truncateSymbols(block.symbolCount);
  }
  module_.removeLabels(block.labels);
  if (UserType* existing = userTypes_.find(block.name)) {
    *existing = std::move(type);
  } else {
    userTypes_.insert(block.name, std::move(type));
  }
}

void DataSection::reset() {
  userTypes_ = {};
  open_.reset();
}

}  // namespace tarn::assembler
