// The register table and the three instruction tables, parsed once from the embedded
// table compiler/tables/instruction_set.txt.
//
// Table format (four sections separated by a line "#"):
// - Section 1: a header line that never matches, the registers in three groups of
//   eight in encoding order (32-, 16- and 8-bit), then the other reserved words of the
//   assembly language (the front end prefixes BASIC names found here with "v").
// - Sections 2, 3 and 4: the zero-, one- and two-operand instruction tables, entries of
//   two lines: the upper-case mnemonic, then its encoding. Zero-operand encodings are
//   one opcode text; one-operand encodings hold four fields separated by ";" (symbol,
//   immediate, register, memory through a base register); two-operand encodings hold
//   seven (register <- symbol, register <- immediate, register <- register,
//   register <- base memory, symbol <- immediate, symbol <- register,
//   base memory <- register).
// - A field is empty (form not available), or holds alternatives: "A/B" takes A when
//   the accumulator is involved (the first operand, or a register second operand, is
//   register 0), and each side may list size alternatives "default,8-bit" (for FPU
//   instructions "64-bit,32-bit,80-bit" memory).
// - An opcode text is 2 to 8 hexadecimal digits read as one number whose bytes are
//   emitted least significant first; a ModRM byte is the last byte and comes preset.
//
// The pseudo-instruction FLDSW (the FPU STATUS assignment) has no processor
// counterpart: the status word cannot be loaded. It assembles to FNCLEX followed by
// FNSTSW of its operand, which clears the exception flags (the usual purpose of
// setting the status) and leaves the status actually in force in the operand.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "name_map.h"

namespace tarn::assembler {

struct Opcode {
  uint32_t value = 0;  // bytes, least significant first
  uint8_t length = 0;  // 1 to 4
};

// The size alternatives of one side of a field.
struct SizedOpcodes {
  std::array<std::optional<Opcode>, 3> alternatives;
  uint8_t count = 0;  // number of alternatives written (1 when the field has no ",")
};

// One operand form of an instruction.
struct FormEncoding {
  std::optional<SizedOpcodes> accumulator;  // the side before "/"
  SizedOpcodes general;
  bool available() const { return general.count > 0; }
};

struct Instruction {
  std::vector<FormEncoding> forms;  // 1, 4 or 7
};

struct Register {
  int number;  // 0-7 in encoding order
  int size;    // bytes
};

class InstructionSet {
 public:
  // The embedded tables, parsed on first use.
  static const InstructionSet& builtIn();
  explicit InstructionSet(std::string_view table);
  // The packed mnemonics point into the set's own tables.
  InstructionSet(const InstructionSet&) = delete;
  InstructionSet& operator=(const InstructionSet&) = delete;

  // A register by its name, in any case.
  std::optional<Register> findRegister(std::string_view name) const {
    if (name.empty() || name.size() > 3) return std::nullopt;
    uint32_t packed = 0;
    for (char c : name) {
      packed = packed << 8 | static_cast<uint8_t>(c >= 'a' && c <= 'z' ? c - 32 : c);
    }
    for (size_t i = registerSlot(packed);; i = (i + 1) % registers_.size()) {
      if (registers_[i].packed == packed) return registers_[i].reg;
      if (registers_[i].packed == 0) return std::nullopt;
    }
  }
  // The entry of the zero-, one- or two-operand table, or null.
  const Instruction* find(int operands, std::string_view mnemonic) const {
    if (mnemonic.empty() || mnemonic.size() > sizeof(uint64_t)) {
      return tables_[operands].find(mnemonic);
    }
    const ShortMnemonics& table = short_[operands];
    const uint64_t packed = packMnemonic(mnemonic);
    for (size_t i = mnemonicSlot(packed, table.mask);; i = (i + 1) & table.mask) {
      const ShortMnemonic& slot = table.slots[i];
      if (slot.instruction == nullptr) return nullptr;
      if (slot.packed == packed && slot.length == mnemonic.size()) return slot.instruction;
    }
  }

  // Every word of section 1 after the header, and the mnemonics of each table in order.
  const std::vector<std::string>& reservedWords() const { return reserved_; }
  const std::vector<std::string>& mnemonics(int operands) const { return order_[operands]; }
  // Lines of the table that could not be read (empty for a sound table).
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  void readRegisters(const std::vector<std::string_view>& lines);
  void readInstructions(int operands, const std::vector<std::string_view>& lines);
  std::optional<FormEncoding> readField(std::string_view field);
  std::optional<SizedOpcodes> readSizes(std::string_view side);

  // Register names are at most 3 characters: each is kept as its upper-case characters
  // packed into one number, in a small open-addressing table (every operand of every
  // instruction is looked up here first).
  struct RegisterSlot {
    uint32_t packed = 0;  // 0: empty
    Register reg{};
  };
  static size_t registerSlot(uint32_t packed) { return (packed * 0x9E3779B1u) >> 26; }
  void addRegister(uint32_t packed, Register reg);

  // Mnemonics of up to 8 characters (all of the tables') are also kept packed into one
  // number, found by one multiplication and a compare of numbers.
  struct ShortMnemonic {
    uint64_t packed = 0;
    size_t length = 0;
    const Instruction* instruction = nullptr;  // null: empty
  };
  struct ShortMnemonics {
    std::vector<ShortMnemonic> slots;
    size_t mask = 0;
  };
  static uint64_t packMnemonic(std::string_view mnemonic) {
    uint64_t packed = 0;
    for (size_t i = 0; i < mnemonic.size(); ++i) {
      packed |= static_cast<uint64_t>(static_cast<uint8_t>(mnemonic[i])) << (8 * i);
    }
    return packed;
  }
  static size_t mnemonicSlot(uint64_t packed, size_t mask) {
    return static_cast<size_t>((packed * 0x9E3779B97F4A7C15u) >> 40) & mask;
  }
  void packMnemonics(int operands);
  std::array<ShortMnemonics, 3> short_;
  std::array<RegisterSlot, 64> registers_{};
  std::array<NameTable<Instruction>, 3> tables_;
  std::array<std::vector<std::string>, 3> order_;
  std::vector<std::string> reserved_;
  std::vector<std::string> problems_;
};

// Splits a text at `separator` (no trimming).
std::vector<std::string_view> splitAt(std::string_view text, char separator);

}  // namespace tarn::assembler
