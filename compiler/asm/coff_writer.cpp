/*
 * Turns a finished object module into the bytes of a COFF file. The sizes of the module's buffers
 * give every file offset first; these are patched into a copy of the fixed header image, and the
 * parts then go out in one forward pass without seeking back. That works only while the order of
 * the writes matches the order used in the offset sums: header, .text, its relocations, .data,
 * directives, symbols, string table. All output passes through one buffering writer, whose last
 * bytes reach the stream when it is destroyed.
 */
#include "coff_writer.h"

#include <cstring>
#include <memory>
#include <ostream>

#include "tables.h"

namespace tarn::assembler {
namespace {

// The file header takes 20 bytes and each of the four section headers 40, so 20 + 4 * 40 = 180.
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
// Two 16-bit fields share these four bytes: the relocation count and, above it, the line number
// count. A 32-bit store of a count up to 0xFFFF therefore also sets the line number count to 0.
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

// Streams the file: small records gather in a buffer, the section buffers go out as
// they are, so the file is never held twice in memory.
class FileWriter {
 public:
  explicit FileWriter(std::ostream& out) : out_(out), buffer_(new uint8_t[kBufferSize]) {}
  ~FileWriter() { flush(); }

  void bytes(const void* data, size_t size) {
    // Flushing first keeps the output in order, since a large block bypasses the buffer and must
    // not overtake smaller records still waiting in it.
    if (used_ + size > kBufferSize) flush();
    if (size >= kBufferSize) {
      out_.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    } else {
      std::memcpy(buffer_.get() + used_, data, size);
      used_ += size;
    }
  }
  // Writes the low `size` bytes, lowest first. The room check reserves 4 bytes whatever the size,
  // so `size` must not exceed 4.
  void number(uint32_t value, int size) {
    if (used_ + 4 > kBufferSize) flush();
    uint8_t* out = buffer_.get() + used_;
    for (int i = 0; i < size; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
    used_ += static_cast<size_t>(size);
  }
  // A relocation record: address, symbol index, type.
  void relocation(uint32_t address, uint32_t symbol, uint16_t type) {
    if (used_ + kRelocationSize > kBufferSize) flush();
    uint8_t* out = buffer_.get() + used_;
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(address >> (8 * i));
    for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<uint8_t>(symbol >> (8 * i));
    out[8] = static_cast<uint8_t>(type);
    out[9] = static_cast<uint8_t>(type >> 8);
    used_ += kRelocationSize;
  }
  void flush() {
    out_.write(reinterpret_cast<const char*>(buffer_.get()), static_cast<std::streamsize>(used_));
    used_ = 0;
  }

 private:
  static constexpr size_t kBufferSize = 1 << 16;
  std::ostream& out_;
  std::unique_ptr<uint8_t[]> buffer_;
  size_t used_ = 0;
};

void writeRelocation(FileWriter& file, uint32_t address, uint32_t symbol, uint16_t type) {
  file.relocation(address, symbol, type);
}

// Symbol records, then the string table that holds their long names: its size first,
// each name followed by a 0 byte.
void writeSymbols(FileWriter& file, const ObjectModule& module) {
  // String table offsets count from the table's start, including its own 4-byte size field, so the
  // first long name lies at 4. If that name has 14 characters, the next one lies at 4 + 14 + 1 =
  // 19.
  uint32_t offset = 4;
  for (const CoffSymbol& symbol : module.symbols()) {
    const std::string_view text = module.nameText(symbol.name);
    uint8_t name[kMaxShortName] = {};
    if (text.size() <= kMaxShortName) {
      if (!text.empty()) std::memcpy(name, text.data(), text.size());
    } else {
      // The first four name bytes stay 0, which marks the other four as a string table offset. A
      // name of exactly 8 characters fills the field with no 0 byte after it.
      for (int i = 0; i < 4; ++i) name[4 + i] = static_cast<uint8_t>(offset >> (8 * i));
      offset += static_cast<uint32_t>(text.size()) + 1;
    }
    file.bytes(name, kMaxShortName);
    file.number(symbol.value, 4);
    file.number(static_cast<uint16_t>(symbol.section), 2);
    file.number(symbol.type, 2);
    file.number(symbol.storageClass, 1);
    file.number(0, 1);
  }
  // After the loop `offset` is the size of the whole table, 4 when no name is long. The second
  // pass must visit the symbols in the same order and skip the same short names, or the stored
  // offsets would point at wrong text.
  file.number(offset, 4);
  for (const CoffSymbol& symbol : module.symbols()) {
    const std::string_view text = module.nameText(symbol.name);
    if (text.size() <= kMaxShortName) continue;
    file.bytes(text.data(), text.size());
    file.number(0, 1);
  }
}

}  // namespace

std::vector<uint8_t> readHexBytes(std::string_view text) {
  std::vector<uint8_t> bytes;
  // The first digit of a pair waits here, -1 meaning none. White space leaves it untouched, so "4
  // C" gives 0x4C just as "4C" does; a digit still waiting at the end makes the result empty.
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
  // Decoded once, on the first call. The writer patches its own copy, so values from one module
  // never reach the next.
  static const std::vector<uint8_t> image = readHexBytes(tables::coffHeader);
  return image;
}

void writeObjectFile(ObjectModule& module, std::ostream& out) {
  std::vector<uint8_t> header = headerTemplate();
  // Keeps every fixed field offset below within the image, whatever length the table decodes to.
  header.resize(kHeaderSize);
  // The padding must come before the size is taken, so that the section size and all later offsets
  // include it. It goes at the end, so relocation offsets stay valid.
  if (module.text.size() % 2 != 0) module.text.push_back(0);
  const auto t = static_cast<uint32_t>(module.text.size());
  const auto d = static_cast<uint32_t>(module.data.size());
  const uint32_t b = 0;
  const auto n = static_cast<uint32_t>(module.relocations.size());
  const bool overflow = n >= kRelocationOverflow;
  // With 65535 relocations the extra record makes 65536, or 655360 bytes; the count field then
  // holds 0xFFFF and the first record's address field holds 65536.
  const uint32_t relocationBytes = (n + (overflow ? 1 : 0)) * kRelocationSize;
  // For example, 6 bytes of code, 2 relocations, 5 bytes of data and 15 of directives put .data at
  // 180 + 6 + 20 = 206 and the symbols at 206 + 5 + 16 = 227.
  const uint32_t dataStart = kHeaderSize + t + relocationBytes;
  const auto directiveSize = static_cast<uint32_t>(module.directive.size());
  // The final 0 byte of the directives is written but not counted.
  const uint32_t symbolStart = dataStart + d + (directiveSize > 0 ? directiveSize + 1 : 0);

  put32(header, kPointerToSymbolTable, symbolStart);
  put32(header, kNumberOfSymbols, static_cast<uint32_t>(module.symbols().size()));
  put32(header, kText + kSizeOfRawData, t);
  put32(header, kText + kPointerToRawData, kHeaderSize);
  put32(header, kText + kPointerToRelocations, kHeaderSize + t);
  if (overflow) {
    put32(header, kText + kNumberOfRelocations, kRelocationOverflow);
    put32(header, kText + kCharacteristics,
          get32(header, kText + kCharacteristics) | kOverflowFlag);
  } else {
    put32(header, kText + kNumberOfRelocations, n);
  }
  // This field receives the summed sizes of the sections before it, not the section's own size.
  put32(header, kData + kVirtualSize, t);
  put32(header, kData + kSizeOfRawData, d);
  put32(header, kData + kPointerToRawData, dataStart);
  put32(header, kBss + kVirtualSize, t + d);
  put32(header, kBss + kSizeOfRawData, b);
  put32(header, kDirectives + kVirtualSize, t + d + b);
  put32(header, kDirectives + kSizeOfRawData, directiveSize);
  put32(header, kDirectives + kPointerToRawData, dataStart + d);

  FileWriter file(out);
  file.bytes(header.data(), header.size());
  file.bytes(module.text.data(), module.text.size());
  // The overflow record counts itself, as the readers of the format expect.
  if (overflow) writeRelocation(file, n + 1, 0, 0);
  module.relocations.forEach([&](const Relocation& relocation) {
    writeRelocation(file, relocation.offset, relocation.symbolIndex, relocation.type);
  });
  file.bytes(module.data.data(), module.data.size());
  if (directiveSize > 0) {
    file.bytes(module.directive.data(), directiveSize);
    file.number(0, 1);
  }
  writeSymbols(file, module);
}

}  // namespace tarn::assembler
