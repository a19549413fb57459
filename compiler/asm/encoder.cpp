#include "encoder.h"

#include <algorithm>
#include <array>
#include <string>

#include "messages.h"
#include "numbers.h"
#include "text.h"

namespace tarn::assembler {
namespace {

using Kind = Operand::Kind;
constexpr int kEsp = 4;
constexpr int kEbp = 5;

Operand makeOperand(Kind kind, int32_t value, int size) {
  Operand op;
  op.kind = kind;
  op.value = value;
  op.size = size;
  return op;
}

bool startsNumber(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-';
}

std::optional<Operand> immediateOperand(std::string_view upper) {
  const Number number = readNumber(upper);
  if (number.kind == Number::Kind::kInteger) {
    return makeOperand(Kind::kImmediate, number.integer, sizeClass(number.integer));
  }
  if (number.kind != Number::Kind::kReal) return std::nullopt;
  Operand op = makeOperand(Kind::kImmediate, 0, 10);
  op.real = true;
  return op;
}

// "ST" is st(0); "ST(n)" names the FPU stack register n.
std::optional<Operand> stackRegister(std::string_view upper) {
  if (upper == "ST") return makeOperand(Kind::kRegister, 0, 1);
  if (upper.size() == 5 && upper.substr(0, 3) == "ST(" && upper[3] >= '0' && upper[3] <= '7' &&
      upper[4] == ')') {
    return makeOperand(Kind::kRegister, upper[3] - '0', 1);
  }
  return std::nullopt;
}

// The characters a symbol operand cannot hold, by table: every operand is scanned.
constexpr std::array<bool, 256> kNotInNames = [] {
  std::array<bool, 256> table{};
  for (char c : std::string_view(" \t,\"[]")) table[static_cast<unsigned char>(c)] = true;
  return table;
}();

bool isNameCharacter(char c) {
  return !kNotInNames[static_cast<unsigned char>(c)];
}

// The fields that an instruction's last byte gets from its operands. That byte is the
// ModRM byte (mod in bits 6-7, reg in 3-5, r/m in 0-2) whose mod and fixed bits the table
// presets, or, in the one-byte "opcode + register" forms and the FPU's "st(n)" forms, an
// opcode whose low three bits take a register in the r/m place. (No form takes a SIB
// byte: "[esp]" is refused before.)
struct ModRm {
  int mod = 0;
  int reg = 0;
  int rm = 0;
};

// The only way operand fields enter an opcode: each is added to the field the table
// presets (the tables use that sum, e.g. OUT's DF + dx as reg gives EF), and each sum
// must fit its field, so that nothing carries into the next field or the opcode.
Opcode withModRm(Opcode opcode, ModRm fields) {
  const int shift = 8 * (opcode.length - 1);
  const uint32_t preset = (opcode.value >> shift) & 0xFF;
  const int mod = static_cast<int>(preset >> 6) + fields.mod;
  const int reg = static_cast<int>(preset >> 3 & 7) + fields.reg;
  const int rm = static_cast<int>(preset & 7) + fields.rm;
  const auto fits = [](int value, int limit) { return value >= 0 && value <= limit; };
  if (!fits(fields.mod, 3) || !fits(fields.reg, 7) || !fits(fields.rm, 7) || !fits(mod, 3) ||
      !fits(reg, 7) || !fits(rm, 7)) {
    throw InternalFault("an operand field overflows the instruction table's byte");
  }
  const auto last = static_cast<uint32_t>(mod << 6 | reg << 3 | rm);
  opcode.value = (opcode.value & ~(0xFFu << shift)) | last << shift;
  return opcode;
}

// The two-operand form of destination and source, if the encoder has one.
std::optional<TwoOperandForm> twoOperandForm(const Operand& destination, const Operand& source) {
  using Form = TwoOperandForm;
  switch (destination.kind) {
    case Kind::kRegister:
      switch (source.kind) {
        case Kind::kSymbol:
          return Form::kRegisterSymbol;
        case Kind::kImmediate:
          return Form::kRegisterImmediate;
        case Kind::kRegister:
          return Form::kRegisterRegister;
        case Kind::kMemory:
          return Form::kRegisterMemory;
      }
      break;
    case Kind::kSymbol:
      if (source.kind == Kind::kImmediate) return Form::kSymbolImmediate;
      if (source.kind == Kind::kRegister) return Form::kSymbolRegister;
      break;
    case Kind::kMemory:
      if (source.kind == Kind::kRegister) return Form::kMemoryRegister;
      break;
    case Kind::kImmediate:
      break;
  }
  return std::nullopt;
}

uint32_t firstByte(Opcode opcode) {
  return opcode.value & 0xFF;
}
bool isPushImmediate(Opcode opcode) {
  return opcode.length == 1 && opcode.value == 0x68;
}

// "/" picks the accumulator side; "," the size alternative (1-based).
std::optional<Opcode> select(const FormEncoding& form, bool accumulator, int alternative) {
  const SizedOpcodes& sized = form.accumulator && accumulator ? *form.accumulator : form.general;
  if (sized.count == 1) return sized.alternatives[0];
  if (alternative > sized.count) return std::nullopt;
  return sized.alternatives[alternative - 1];
}

// FPU instructions choose their size alternative by the memory size of a symbol:
// 32-bit, 80-bit, otherwise 64-bit.
int fpuAlternative(const Operand& op) {
  if (op.kind != Kind::kSymbol) return 1;
  if (op.declaredSize == 4) return 2;
  if (op.declaredSize == 10) return 3;
  return 1;
}

// Other instructions take the 8-bit alternative for 8-bit operands (the extending
// moves look at their source).
int sizeAlternative(int size) {
  return size == 1 ? 2 : 1;
}

bool isRegister(const Operand& op, int number) {
  return op.kind == Kind::kRegister && op.value == number;
}

// The field of the encoding line an operand pair reads. A pair without a form of its
// own reads the field of its source kind (three further on for a symbol destination),
// so that a mnemonic without that field is an unknown opcode before the pair is refused.
int tableField(const Operand& destination, const Operand& source) {
  if (const auto form = twoOperandForm(destination, source)) return static_cast<int>(*form);
  const int bySource = static_cast<int>(source.kind);
  return destination.kind == Kind::kSymbol ? bySource + 3 : bySource;
}

}  // namespace

MnemonicTraits traitsOf(std::string_view mnemonic) {
  if (mnemonic.empty()) return {};
  return {.fpu = mnemonic.front() == 'F',
          .transfer = mnemonic == "CALL" || mnemonic.front() == 'J',
          .bitTest = mnemonic.starts_with("BT"),
          .extending = mnemonic.back() == 'X'};
}

Encoder::Encoder(const InstructionSet& instructions, ObjectModule& module,
                 const SymbolTableView* symbols)
    : instructions_(instructions), module_(module), symbols_(symbols) {}

std::optional<Operand> Encoder::classify(std::string_view text, bool fpu) const {
  if (text.empty()) return std::nullopt;
  if (const auto reg = instructions_.findRegister(text)) {
    return makeOperand(Kind::kRegister, reg->number, reg->size);
  }
  if (startsNumber(text.front())) return immediateOperand(UpperCase(text));
  if (text.front() == '[') return classifyMemory(text);
  if (fpu && text.size() <= 5) {
    if (const auto reg = stackRegister(UpperCase(text))) return reg;
  }
  for (char c : text) {
    if (!isNameCharacter(c)) return std::nullopt;
  }
  return symbolOperand(text);
}

// "[" + a 32-bit register + optional signed displacement + "]".
std::optional<Operand> Encoder::classifyMemory(std::string_view text) const {
  if (text.size() < 5 || text.back() != ']') return std::nullopt;
  const auto base = instructions_.findRegister(text.substr(1, 3));
  if (!base || base->size != 4) return std::nullopt;
  Operand op = makeOperand(Kind::kMemory, base->number, 4);
  const std::string_view displacement = text.substr(4, text.size() - 5);
  if (displacement.empty()) return op;
  const Number number = readNumber(UpperCase(displacement));
  const bool signedNumber = displacement[0] == '+' || displacement[0] == '-';
  if (number.kind != Number::Kind::kInteger || !signedNumber) return std::nullopt;
  op.displacement = number.integer;
  return op;
}

Operand Encoder::symbolOperand(std::string_view name) const {
  ++symbolOperands_;
  Operand op = makeOperand(Kind::kSymbol, 0, 4);
  op.name = name;
  return op;
}

Operand Encoder::withSize(Operand op) const {
  if (op.kind != Kind::kSymbol) return op;
  if (!op.sizeKnown) {
    if (symbols_ == nullptr) return op;
    if (const auto size = symbols_->declaredSize(op.name)) op.declaredSize = *size;
  }
  op.size = op.declaredSize == 1 || op.declaredSize == 2 ? op.declaredSize : 4;
  return op;
}

std::optional<Operand> Encoder::classify(const Arg& argument) const {
  constexpr int kSizeByGroup[] = {4, 2, 1};
  const auto number = static_cast<int>(argument.reg);
  switch (argument.kind) {
    case Arg::Kind::kRegister:
      return makeOperand(Kind::kRegister, number % 8, kSizeByGroup[number / 8]);
    case Arg::Kind::kImmediate:
      return makeOperand(Kind::kImmediate, argument.value, sizeClass(argument.value));
    case Arg::Kind::kSymbol: {
      // A name reads as a name on a line of its own too.
      const std::string_view name = argument.name;
      if (name.empty() || startsNumber(name.front()) || name.front() == '[' ||
          !std::all_of(name.begin(), name.end(), isNameCharacter)) {
        return std::nullopt;
      }
      Operand op = symbolOperand(name);
      if (argument.declaredSize != 0) {
        op.declaredSize = argument.declaredSize;
        op.sizeKnown = true;
      }
      return op;
    }
    case Arg::Kind::kMemory: {
      if (number >= 8) return std::nullopt;
      Operand op = makeOperand(Kind::kMemory, number, 4);
      op.displacement = argument.value;
      return op;
    }
    case Arg::Kind::kNone:
    case Arg::Kind::kAddress:
      break;
  }
  return std::nullopt;
}

std::string_view Encoder::encodeZero(std::string_view mnemonic) {
  const Instruction* instruction = instructions_.find(0, mnemonic);
  if (!instruction) return messages::kUnknownOpcode;
  return encodeZero(*instruction);
}

std::string_view Encoder::encodeZero(const Instruction& instruction) {
  const auto opcode = select(instruction.forms[0], false, 1);
  if (!opcode) return messages::kUnknownOpcode;
  emitOpcode(*opcode, 4);
  return {};
}

std::string_view Encoder::encodeOne(std::string_view mnemonic, std::string_view operand) {
  const Instruction* instruction = instructions_.find(1, mnemonic);
  if (!instruction) return messages::kUnknownOpcode;
  const MnemonicTraits traits = traitsOf(mnemonic);
  const auto op = classify(operand, traits.fpu);
  if (!op) return messages::kBadOperand;
  return encodeOne(*instruction, traits, *op);
}

std::string_view Encoder::encodeOne(const Instruction& instruction, MnemonicTraits traits,
                                    Operand op) {
  const FormEncoding& form = instruction.forms[static_cast<int>(op.kind)];
  // A call or jump target's size matters only where its form has size alternatives.
  if (!traits.transfer || form.general.count > 1) op = withSize(op);
  const int alternative = traits.fpu ? fpuAlternative(op) : sizeAlternative(op.size);
  const auto opcode = select(form, isRegister(op, 0), alternative);
  if (!opcode) return messages::kUnknownOpcode;
  return encodeOneForm(traits, *opcode, op);
}

std::string_view Encoder::encodeOneForm(MnemonicTraits traits, Opcode opcode, const Operand& op) {
  const int size = isPushImmediate(opcode) ? 4 : op.size;
  switch (op.kind) {
    case Kind::kImmediate:
      if (op.real) return messages::kBadOperand;
      emitOpcode(opcode, size, traits.fpu);
      emitImmediate(op.value, size);
      return {};
    case Kind::kRegister:
      emitOpcode(withModRm(opcode, {.rm = op.value}), size, traits.fpu);
      return {};
    case Kind::kMemory:
      return emitMemoryForm(opcode, op, traits.fpu ? 4 : size);
    case Kind::kSymbol: {
      const auto start = static_cast<uint32_t>(module_.text.size());
      // A call or jump target is code: the size a procedure symbol records (its number
      // of parameters) is no operand size.
      emitOpcode(opcode, traits.transfer ? 4 : size, traits.fpu);
      referenceSymbol(traits, op.name, start);
      return {};
    }
  }
  return messages::kBadOperand;
}

// Calls and jumps reach their target relatively; "@F" names the next "@@:" label after
// the offset where the instruction starts.
void Encoder::referenceSymbol(MnemonicTraits traits, std::string_view name, uint32_t start) {
  if (!traits.transfer) {
    module_.referenceAbsolute(name, codeAddress_);
    return;
  }
  if (name == "@F" || name == "@f") {
    anonymousLabel_ = start;
    module_.referenceRelative(anonymousLabel());
    return;
  }
  module_.referenceRelative(name);
}

std::string_view Encoder::encodeTwo(std::string_view mnemonic, std::string_view destination,
                                    std::string_view source) {
  const Instruction* instruction = instructions_.find(2, mnemonic);
  if (!instruction) return messages::kUnknownOpcode;
  const MnemonicTraits traits = traitsOf(mnemonic);
  const auto src = classify(source, traits.fpu);
  const auto dst = src ? classify(destination, traits.fpu) : std::nullopt;
  if (!dst) return messages::kBadOperand;
  return encodeTwo(*instruction, traits, *dst, *src);
}

std::string_view Encoder::encodeTwo(const Instruction& instruction, MnemonicTraits traits,
                                    Operand dst, Operand src) {
  if (dst.kind == Kind::kImmediate) return messages::kNumberNotDestination;
  const bool accumulator = isRegister(dst, 0) || isRegister(src, 0);
  if (traits.fpu) {
    const auto opcode = select(instruction.forms[0], accumulator, 1);
    if (!opcode) return messages::kUnknownOpcode;
    return encodeFpuPair(*opcode, dst, src);
  }
  const auto form = twoOperandForm(dst, src);
  const bool extending = traits.extending;
  // The operand size comes from a register source, else from the destination; an
  // extending move also reads its source's size.
  if (extending) src = withSize(src);
  if (extending || src.kind != Kind::kRegister) dst = withSize(dst);
  const int size = src.kind == Kind::kRegister ? src.size : dst.size;
  const int alternative = sizeAlternative(extending ? src.size : size);
  const auto opcode = select(instruction.forms[tableField(dst, src)], accumulator, alternative);
  if (!opcode) return messages::kUnknownOpcode;
  if (!form) return messages::kBadOperand;
  const int operandSize = isPushImmediate(*opcode) ? 4 : extending ? dst.size : size;
  return encodeTwoForm(traits, *form, *opcode, dst, src, operandSize);
}

// The FPU takes register pairs "st(0),st(n)" only: the opcode gets n added.
std::string_view Encoder::encodeFpuPair(Opcode opcode, const Operand& destination,
                                        const Operand& source) {
  if (!isRegister(destination, 0) || source.kind != Kind::kRegister) {
    return messages::kBadOperand;
  }
  emitOpcode(withModRm(opcode, {.rm = source.value}), 4, true);
  return {};
}

std::string_view Encoder::encodeTwoForm(MnemonicTraits traits, TwoOperandForm form, Opcode opcode,
                                        const Operand& destination, const Operand& source,
                                        int operandSize) {
  using Form = TwoOperandForm;
  switch (form) {
    case Form::kRegisterSymbol:
      // With a ModRM byte the register is its reg field; a one-byte opcode (the
      // accumulator's moffs form) takes it in its low bits.
      emitOpcode(withModRm(opcode, opcode.length > 1 ? ModRm{.reg = destination.value}
                                                     : ModRm{.rm = destination.value}),
                 operandSize);
      module_.referenceAbsolute(source.name, codeAddress_);
      return {};
    case Form::kRegisterImmediate:  // the shift group takes a 1-byte count
      if (source.real) return messages::kBadOperand;
      opcode = withModRm(opcode, {.rm = destination.value});
      if (firstByte(opcode) == 0xC1) {
        if (source.value == 1) opcode.value = (opcode.value & ~0xFFu) | 0xD1;
        emitOpcode(opcode, operandSize);
        if (source.value != 1) emitImmediate(source.value, 1);
        return {};
      }
      emitOpcode(opcode, operandSize);
      emitImmediate(source.value, operandSize);
      return {};
    case Form::kRegisterRegister: {  // BT names its operands the other way round
      const bool bitTest = traits.bitTest;
      const int reg = bitTest ? source.value : destination.value;
      const int rm = bitTest ? destination.value : source.value;
      emitOpcode(withModRm(opcode, {.reg = reg, .rm = rm}), operandSize);
      return {};
    }
    case Form::kRegisterMemory:
      return emitMemoryForm(withModRm(opcode, {.reg = destination.value}), source, operandSize);
    case Form::kSymbolImmediate:
      if (source.real) return messages::kBadOperand;
      emitOpcode(opcode, operandSize);
      module_.referenceAbsolute(destination.name, codeAddress_);
      emitImmediate(source.value, firstByte(opcode) == 0xC1 ? 1 : operandSize);
      return {};
    case Form::kSymbolRegister:
      emitOpcode(withModRm(opcode, {.reg = source.value}), operandSize);
      module_.referenceAbsolute(destination.name, codeAddress_);
      return {};
    case Form::kMemoryRegister:
      return emitMemoryForm(withModRm(opcode, {.reg = source.value}), destination, operandSize);
  }
  return messages::kBadOperand;
}

// ModRM memory forms without SIB: [base] (mod 0), [base+disp8] (mod 1), [base+disp32]
// (mod 2). ESP would need a SIB byte; EBP without displacement would mean disp32 alone,
// so it takes disp8 0.
std::string_view Encoder::emitMemoryForm(Opcode opcode, const Operand& memory, int operandSize) {
  if (memory.value == kEsp) return messages::kBadOperand;
  const int32_t displacement = memory.displacement;
  if (displacement == 0 && memory.value != kEbp) {
    emitOpcode(withModRm(opcode, {.rm = memory.value}), operandSize);
  } else if (displacement >= -128 && displacement <= 127) {
    emitOpcode(withModRm(opcode, {.mod = 1, .rm = memory.value}), operandSize);
    emitImmediate(displacement, 1);
  } else {
    emitOpcode(withModRm(opcode, {.mod = 2, .rm = memory.value}), operandSize);
    emitImmediate(displacement, 4);
  }
  return {};
}

// x87 instructions have no operand-size variants: they never take the 0x66 prefix.
void Encoder::emitOpcode(Opcode opcode, int operandSize, bool fpu) {
  if (operandSize == 2 && !fpu) module_.text.push_back(0x66);
  emitLittleEndian(opcode.value, opcode.length);
}

void Encoder::emitImmediate(int32_t value, int size) {
  emitLittleEndian(static_cast<uint32_t>(value), size);
}

void Encoder::emitLittleEndian(uint32_t value, int size) {
  for (int i = 0; i < size; ++i) module_.text.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace tarn::assembler
