// The instruction encoder: classifies the operands of an instruction line, picks the
// encoding from the instruction tables and appends the machine code to .text, with a
// relocation or fixup for every symbol it references.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "assembler.h"
#include "instruction_set.h"
#include "object_module.h"

namespace tarn::assembler {

struct Operand {
  enum class Kind { kSymbol, kImmediate, kRegister, kMemory };
  Kind kind = Kind::kSymbol;
  int32_t value = 0;         // register number, immediate, or base register number
  int size = 4;              // operand size in bytes: 1, 2 or 4
  bool real = false;         // an immediate with a "." (no instruction takes one)
  int32_t displacement = 0;  // kMemory
  std::string_view name;     // kSymbol
  // kSymbol: the size field of the compiler's symbol table, looked up (withSize) only
  // where the encoding depends on it; until then size and declaredSize are 4.
  int declaredSize = 4;
  bool sizeKnown = false;  // kSymbol: declaredSize came with the operand
};

// What the encoding of an instruction reads from its mnemonic besides the table entry.
struct MnemonicTraits {
  bool fpu = false;        // "F...": FPU register and memory-size rules, no 0x66 prefix
  bool transfer = false;   // CALL and the jumps: a symbol is a relative code reference
  bool bitTest = false;    // "BT...": a register pair names its operands the other way
  bool extending = false;  // "...X" (MOVZX, MOVSX): the source's size picks the form
};
// The traits of an upper-case mnemonic.
MnemonicTraits traitsOf(std::string_view mnemonic);

// The operand forms of two-operand instructions, in the order of the seven fields of
// an encoding line: destination <- source.
enum class TwoOperandForm {
  kRegisterSymbol,
  kRegisterImmediate,
  kRegisterRegister,
  kRegisterMemory,  // memory through a base register
  kSymbolImmediate,
  kSymbolRegister,
  kMemoryRegister,
};

class Encoder {
 public:
  Encoder(const InstructionSet& instructions, ObjectModule& module, const SymbolTableView* symbols);

  // Each returns the error message, or an empty view when the line was encoded.
  // `mnemonic` is upper case; operand texts are trimmed and keep their case.
  std::string_view encodeZero(std::string_view mnemonic);
  std::string_view encodeOne(std::string_view mnemonic, std::string_view operand);
  std::string_view encodeTwo(std::string_view mnemonic, std::string_view destination,
                             std::string_view source);
  // The same for a table entry found before and operands classified before.
  std::string_view encodeZero(const Instruction& instruction);
  std::string_view encodeOne(const Instruction& instruction, MnemonicTraits traits, Operand op);
  std::string_view encodeTwo(const Instruction& instruction, MnemonicTraits traits,
                             Operand destination, Operand source);

  // Classifies an operand; nullopt when it cannot be classified. FPU mode (the
  // mnemonic begins with "F") reads "ST" and "ST(n)" as registers. A symbol's declared
  // size is not looked up yet.
  std::optional<Operand> classify(std::string_view text, bool fpu) const;
  // The operand a typed argument stands for; nullopt for an argument no instruction
  // takes (none, ADDR, a memory operand through a register of 8 or 16 bits).
  std::optional<Operand> classify(const Arg& argument) const;

  // The label that "@@:" defines: the one the latest "@F" reference named.
  std::string anonymousLabel() const { return ownLabel('A', anonymousLabel_); }
  void setCodeAddressMode(bool on) { codeAddress_ = on; }
  // How many symbol operands were classified so far: a line that classified none
  // encodes the same wherever it stands.
  uint64_t symbolOperands() const { return symbolOperands_; }
  void reset() {
    anonymousLabel_ = 0;
    codeAddress_ = false;
  }

 private:
  std::optional<Operand> classifyMemory(std::string_view text) const;
  Operand symbolOperand(std::string_view name) const;
  // A symbol operand with its declared size and the operand size that follows from it.
  Operand withSize(Operand op) const;
  std::string_view encodeOneForm(MnemonicTraits traits, Opcode opcode, const Operand& op);
  std::string_view encodeFpuPair(Opcode opcode, const Operand& destination, const Operand& source);
  std::string_view encodeTwoForm(MnemonicTraits traits, TwoOperandForm form, Opcode opcode,
                                 const Operand& destination, const Operand& source,
                                 int operandSize);
  std::string_view emitMemoryForm(Opcode opcode, const Operand& memory, int operandSize);
  void emitOpcode(Opcode opcode, int operandSize, bool fpu = false);
  void emitImmediate(int32_t value, int size);
  void emitLittleEndian(uint32_t value, int size);
  void referenceSymbol(MnemonicTraits traits, std::string_view name, uint32_t start);

  const InstructionSet& instructions_;
  ObjectModule& module_;
  const SymbolTableView* symbols_;
  uint32_t anonymousLabel_ = 0;
  bool codeAddress_ = false;
  mutable uint64_t symbolOperands_ = 0;
};

}  // namespace tarn::assembler
