#include "encoder.h"

#include <string>

#include "messages.h"
#include "numbers.h"
#include "text.h"

namespace tarn::assembler {
namespace {

using Kind = Operand::Kind;
constexpr int kEsp = 4;
constexpr int kEbp = 5;

bool isFpu(std::string_view mnemonic) {
  return !mnemonic.empty() && mnemonic.front() == 'F';
}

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

// Calls and jumps: their symbol operand is a relative code reference.
bool isTransfer(std::string_view mnemonic) {
  return mnemonic == "CALL" || mnemonic.front() == 'J';
}

bool isNameCharacter(char c) {
  return c != ' ' && c != '\t' && c != ',' && c != '"' && c != '[' && c != ']';
}

Opcode addToLastByte(Opcode opcode, int amount) {
  const int shift = 8 * (opcode.length - 1);
  const uint32_t last = ((opcode.value >> shift) + static_cast<uint32_t>(amount)) & 0xFF;
  opcode.value = (opcode.value & ~(0xFFu << shift)) | last << shift;
  return opcode;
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

// The destination kinds each source kind may be combined with. A base-memory
// destination takes no immediate: the immediate field encodes registers only.
bool isEncodableCombination(Kind destination, Kind source) {
  if (destination == Kind::kRegister) return true;
  if (destination == Kind::kMemory) return source == Kind::kRegister;
  return source == Kind::kImmediate || source == Kind::kRegister;
}

}  // namespace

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
  Operand op = makeOperand(Kind::kSymbol, 0, 4);
  op.name = name;
  if (symbols_) {
    if (const auto size = symbols_->declaredSize(name)) op.declaredSize = *size;
  }
  op.size = op.declaredSize == 1 || op.declaredSize == 2 ? op.declaredSize : 4;
  return op;
}

std::string_view Encoder::encodeZero(std::string_view mnemonic) {
  const Instruction* instruction = instructions_.find(0, mnemonic);
  if (!instruction) return messages::kUnknownOpcode;
  const auto opcode = select(instruction->forms[0], false, 1);
  if (!opcode) return messages::kUnknownOpcode;
  emitOpcode(*opcode, 4);
  return {};
}

std::string_view Encoder::encodeOne(std::string_view mnemonic, std::string_view operand) {
  const Instruction* instruction = instructions_.find(1, mnemonic);
  if (!instruction) return messages::kUnknownOpcode;
  const bool fpu = isFpu(mnemonic);
  const auto op = classify(operand, fpu);
  if (!op) return messages::kBadOperand;
  const int alternative = fpu ? fpuAlternative(*op) : sizeAlternative(op->size);
  const FormEncoding& form = instruction->forms[static_cast<int>(op->kind)];
  const auto opcode = select(form, isRegister(*op, 0), alternative);
  if (!opcode) return messages::kUnknownOpcode;
  return encodeOneForm(mnemonic, *opcode, *op, fpu);
}

std::string_view Encoder::encodeOneForm(std::string_view mnemonic, Opcode opcode, const Operand& op,
                                        bool fpu) {
  const int size = isPushImmediate(opcode) ? 4 : op.size;
  switch (op.kind) {
    case Kind::kImmediate:
      if (op.real) return messages::kBadOperand;
      emitOpcode(opcode, size, fpu);
      emitImmediate(op.value, size);
      return {};
    case Kind::kRegister:
      emitOpcode(addToLastByte(opcode, op.value), size, fpu);
      return {};
    case Kind::kMemory:
      return emitMemoryForm(opcode, op, fpu ? 4 : size);
    case Kind::kSymbol: {
      const auto start = static_cast<uint32_t>(module_.text.size());
      // A call or jump target is code: the size a procedure symbol records (its number
      // of parameters) is no operand size.
      emitOpcode(opcode, isTransfer(mnemonic) ? 4 : size, fpu);
      referenceSymbol(mnemonic, op.name, start);
      return {};
    }
  }
  return messages::kBadOperand;
}

// Calls and jumps reach their target relatively; "@F" names the next "@@:" label after
// the offset where the instruction starts.
void Encoder::referenceSymbol(std::string_view mnemonic, std::string_view name, uint32_t start) {
  if (!isTransfer(mnemonic)) {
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
  const bool fpu = isFpu(mnemonic);
  const auto src = classify(source, fpu);
  const auto dst = src ? classify(destination, fpu) : std::nullopt;
  if (!dst) return messages::kBadOperand;
  if (dst->kind == Kind::kImmediate) return messages::kNumberNotDestination;
  const bool accumulator = isRegister(*dst, 0) || isRegister(*src, 0);
  if (fpu) {
    const auto opcode = select(instruction->forms[0], accumulator, 1);
    if (!opcode) return messages::kUnknownOpcode;
    return encodeFpuPair(*opcode, *dst, *src);
  }
  int form = static_cast<int>(src->kind);
  if (dst->kind == Kind::kMemory && src->kind == Kind::kRegister) form = 6;
  if (dst->kind == Kind::kSymbol) form += 3;
  const bool extending = mnemonic.back() == 'X';
  const int size = src->kind == Kind::kRegister ? src->size : dst->size;
  const int alternative = sizeAlternative(extending ? src->size : size);
  const auto opcode = select(instruction->forms[form], accumulator, alternative);
  if (!opcode) return messages::kUnknownOpcode;
  if (!isEncodableCombination(dst->kind, src->kind)) return messages::kBadOperand;
  const int operandSize = isPushImmediate(*opcode) ? 4 : extending ? dst->size : size;
  return encodeTwoForm(mnemonic, form + 1, *opcode, *dst, *src, operandSize);
}

// The FPU takes register pairs "st(0),st(n)" only: the opcode gets n added.
std::string_view Encoder::encodeFpuPair(Opcode opcode, const Operand& destination,
                                        const Operand& source) {
  if (!isRegister(destination, 0) || source.kind != Kind::kRegister) {
    return messages::kBadOperand;
  }
  emitOpcode(addToLastByte(opcode, source.value), 4, true);
  return {};
}

std::string_view Encoder::encodeTwoForm(std::string_view mnemonic, int form, Opcode opcode,
                                        const Operand& destination, const Operand& source,
                                        int operandSize) {
  switch (form) {
    case 1:  // register <- symbol
      emitOpcode(addToLastByte(opcode, destination.value * (opcode.length > 1 ? 8 : 1)),
                 operandSize);
      module_.referenceAbsolute(source.name, codeAddress_);
      return {};
    case 2:  // register <- immediate; the shift group takes a 1-byte count
      if (source.real) return messages::kBadOperand;
      opcode = addToLastByte(opcode, destination.value);
      if (firstByte(opcode) == 0xC1) {
        if (source.value == 1) opcode.value = (opcode.value & ~0xFFu) | 0xD1;
        emitOpcode(opcode, operandSize);
        if (source.value != 1) emitImmediate(source.value, 1);
        return {};
      }
      emitOpcode(opcode, operandSize);
      emitImmediate(source.value, operandSize);
      return {};
    case 3: {  // register <- register; BT names its operands the other way round
      const bool bitTest = mnemonic.substr(0, 2) == "BT";
      const int reg = bitTest ? source.value : destination.value;
      const int rm = bitTest ? destination.value : source.value;
      emitOpcode(addToLastByte(opcode, reg * 8 + rm), operandSize);
      return {};
    }
    case 4:  // register <- base memory
      return emitMemoryForm(addToLastByte(opcode, destination.value * 8), source, operandSize);
    case 5:  // symbol <- immediate
      if (source.real) return messages::kBadOperand;
      emitOpcode(opcode, operandSize);
      module_.referenceAbsolute(destination.name, codeAddress_);
      emitImmediate(source.value, firstByte(opcode) == 0xC1 ? 1 : operandSize);
      return {};
    case 6:  // symbol <- register
      emitOpcode(addToLastByte(opcode, source.value * 8), operandSize);
      module_.referenceAbsolute(destination.name, codeAddress_);
      return {};
    case 7:  // base memory <- register
      return emitMemoryForm(addToLastByte(opcode, source.value * 8), destination, operandSize);
  }
  return messages::kBadOperand;
}

// ModRM memory forms without SIB: [base], [base+disp8], [base+disp32]. ESP would need
// a SIB byte; EBP without displacement would mean disp32 alone, so it takes disp8 0.
std::string_view Encoder::emitMemoryForm(Opcode opcode, const Operand& memory, int operandSize) {
  if (memory.value == kEsp) return messages::kBadOperand;
  opcode = addToLastByte(opcode, memory.value);
  const int32_t displacement = memory.displacement;
  if (displacement == 0 && memory.value != kEbp) {
    emitOpcode(opcode, operandSize);
  } else if (displacement >= -128 && displacement <= 127) {
    emitOpcode(addToLastByte(opcode, 64), operandSize);
    emitImmediate(displacement, 1);
  } else {
    emitOpcode(addToLastByte(opcode, 128), operandSize);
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
