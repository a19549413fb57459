#include "coff_writer.h"

#include <cstring>
#include <string>

#include "tables.h"

namespace tarn::assembler {
namespace {

constexpr uint32_t kHeaderSize = 180;
constexpr uint32_t kRelocationSize = 10;
constexpr uint32_t kMaxShortName = 8;
// NumberOfRelocations holds at most 0xFFFE; beyond, the count moves into a first record.
constexpr uint32_t kRelocationOverflow = 0xFFFF;
constexpr uint32_t kOverflowFlag = 0x01000000;

// Field offsets in the header image.
constexpr size_t kPointerToSymbolTable = 8;
constexpr size_t kNumberOfSymbols = 12;
constexpr size_t kText = 20;
constexpr size_t kData = 60;
constexpr size_t kBss = 100;
constexpr size_t kDirectives = 140;
// ... within a section header
constexpr size_t kVirtualSize = 8;
constexpr size_t kSizeOfRawData = 16;
constexpr size_t kPointerToRawData = 20;
constexpr size_t kPointerToRelocations = 24;
constexpr size_t kNumberOfRelocations = 32;
constexpr size_t kCharacteristics = 36;

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

void put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t get32(const std::vector<uint8_t>& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | bytes[at + i];
  return value;
}

void append(std::vector<uint8_t>& bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void appendRelocation(std::vector<uint8_t>& file, uint32_t address, uint32_t symbol,
                      uint16_t type) {
  append(file, address, 4);
  append(file, symbol, 4);
  append(file, type, 2);
}

// Symbol records and the string table that holds their long names.
void appendSymbols(std::vector<uint8_t>& file, const std::vector<CoffSymbol>& symbols) {
  std::string strings(4, '\0');
  for (const CoffSymbol& symbol : symbols) {
    uint8_t name[kMaxShortName] = {};
    if (symbol.name.size() <= kMaxShortName) {
      std::memcpy(name, symbol.name.data(), symbol.name.size());
    } else {
      const auto offset = static_cast<uint32_t>(strings.size());
      for (int i = 0; i < 4; ++i) name[4 + i] = static_cast<uint8_t>(offset >> (8 * i));
      strings += symbol.name;
      strings += '\0';
    }
    file.insert(file.end(), name, name + kMaxShortName);
    append(file, symbol.value, 4);
    append(file, static_cast<uint16_t>(symbol.section), 2);
    append(file, symbol.type, 2);
    append(file, symbol.storageClass, 1);
    append(file, 0, 1);
  }
  const auto length = static_cast<uint32_t>(strings.size());
  for (int i = 0; i < 4; ++i) strings[i] = static_cast<char>(length >> (8 * i));
  file.insert(file.end(), strings.begin(), strings.end());
}

}  // namespace

std::vector<uint8_t> readHexBytes(std::string_view text) {
  std::vector<uint8_t> bytes;
  int high = -1;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    const int digit = hexDigit(c);
    if (digit < 0) return {};
    if (high < 0) {
      high = digit;
    } else {
      bytes.push_back(static_cast<uint8_t>(high << 4 | digit));
      high = -1;
    }
  }
  if (high >= 0) return {};
  return bytes;
}

const std::vector<uint8_t>& headerTemplate() {
  static const std::vector<uint8_t> image = readHexBytes(tables::tarn_res7);
  return image;
}

std::vector<uint8_t> buildObjectFile(ObjectModule& module) {
  std::vector<uint8_t> file = headerTemplate();
  file.resize(kHeaderSize);
  if (module.text.size() % 2 != 0) module.text.push_back(0);
  const auto t = static_cast<uint32_t>(module.text.size());
  const auto d = static_cast<uint32_t>(module.data.size());
  const uint32_t b = 0;
  const auto n = static_cast<uint32_t>(module.relocations.size());
  const bool overflow = n >= kRelocationOverflow;
  const uint32_t relocationBytes = (n + (overflow ? 1 : 0)) * kRelocationSize;
  const uint32_t dataStart = kHeaderSize + t + relocationBytes;
  const auto directiveSize = static_cast<uint32_t>(module.directive.size());

  put32(file, kText + kSizeOfRawData, t);
  put32(file, kText + kPointerToRawData, kHeaderSize);
  put32(file, kText + kPointerToRelocations, kHeaderSize + t);
  if (overflow) {
    put32(file, kText + kNumberOfRelocations, kRelocationOverflow);
    put32(file, kText + kCharacteristics, get32(file, kText + kCharacteristics) | kOverflowFlag);
  } else {
    put32(file, kText + kNumberOfRelocations, n);
  }
  put32(file, kData + kVirtualSize, t);
  put32(file, kData + kSizeOfRawData, d);
  put32(file, kData + kPointerToRawData, dataStart);
  put32(file, kBss + kVirtualSize, t + d);
  put32(file, kBss + kSizeOfRawData, b);
  put32(file, kDirectives + kVirtualSize, t + d + b);
  put32(file, kDirectives + kSizeOfRawData, directiveSize);
  put32(file, kDirectives + kPointerToRawData, dataStart + d);

  file.insert(file.end(), module.text.begin(), module.text.end());
  // The overflow record counts itself, as the readers of the format expect.
  if (overflow) appendRelocation(file, n + 1, 0, 0);
  for (const Relocation& relocation : module.relocations) {
    appendRelocation(file, relocation.offset, relocation.symbolIndex, relocation.type);
  }
  file.insert(file.end(), module.data.begin(), module.data.end());
  if (directiveSize > 0) {  // the final 0 byte is written but not counted
    file.insert(file.end(), module.directive.begin(), module.directive.end());
    file.push_back(0);
  }
  put32(file, kPointerToSymbolTable, static_cast<uint32_t>(file.size()));
  put32(file, kNumberOfSymbols, static_cast<uint32_t>(module.symbols().size()));
  appendSymbols(file, module.symbols());
  return file;
}

}  // namespace tarn::assembler
