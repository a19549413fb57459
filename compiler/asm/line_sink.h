// The one seam between code generation and the assembler.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace tarn::assembler {

// Receives the generated assembly text as it is produced. `text` is one line, or
// several lines separated by CR LF or LF (the .DATA template is handed over whole).
// The real sink is the Assembler; tests plug in a recording sink.
//
// The typed entry points each stand for exactly one line of text. By default they
// format that line and hand it to emit(), so that a sink that reads text (a test's
// recording sink, the listing, a sink that watches the lines) sees the very lines it
// saw before; the compiler's own assembler takes them without going through text.
class LineSink {
 public:
  virtual ~LineSink() = default;
  virtual void emit(std::string_view text) = 0;

  // "db b1,b2,...": bytes in decimal.
  virtual void emitBytes(std::span<const uint8_t> bytes) { emit(bytesLine(bytes)); }
  // "dw n": a 16-bit word in decimal.
  virtual void emitWord(uint16_t value) { emit("dw " + std::to_string(value)); }
  // "mnemonic", "mnemonic first" or "mnemonic first,second": an instruction of the
  // processor (no directive, no label), its operands without blanks around them.
  virtual void emitInstruction(std::string_view mnemonic, std::string_view first = {},
                               std::string_view second = {}) {
    emit(instructionLine(mnemonic, first, second));
  }

  static std::string bytesLine(std::span<const uint8_t> bytes) {
    std::string line = "db ";
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (i > 0) line += ',';
      line += std::to_string(bytes[i]);
    }
    return line;
  }
  static std::string instructionLine(std::string_view mnemonic, std::string_view first,
                                     std::string_view second) {
    std::string line(mnemonic);
    if (!first.empty()) line.append(" ").append(first);
    if (!second.empty()) line.append(",").append(second);
    return line;
  }
};

// The typed entry points for the code generator's call sites, which hold a sink that
// may be null (no pass is generating).
inline void emitBytes(LineSink* sink, std::initializer_list<uint8_t> bytes) {
  if (sink != nullptr) sink->emitBytes(std::span<const uint8_t>(bytes.begin(), bytes.size()));
}
inline void emitWord(LineSink* sink, uint16_t value) {
  if (sink != nullptr) sink->emitWord(value);
}
inline void emitInstruction(LineSink* sink, std::string_view mnemonic, std::string_view first = {},
                            std::string_view second = {}) {
  if (sink != nullptr) sink->emitInstruction(mnemonic, first, second);
}

}  // namespace tarn::assembler
