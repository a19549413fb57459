// The one seam between code generation and the assembler.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

namespace tarn::assembler {

// The typed lines' vocabulary: registers, mnemonics and operands already classified,
// each with the exact text it stands for in a line.

// The registers, in the order of the instruction tables: the 32-bit registers in
// encoding order, then the 16-bit and the 8-bit ones (ORDER: kRegisterNames).
enum class Reg : uint8_t {
  kEax,
  kEcx,
  kEdx,
  kEbx,
  kEsp,
  kEbp,
  kEsi,
  kEdi,
  kAx,
  kCx,
  kDx,
  kBx,
  kSp,
  kBp,
  kSi,
  kDi,
  kAl,
  kCl,
  kDl,
  kBl,
  kAh,
  kCh,
  kDh,
  kBh
};
inline constexpr std::string_view kRegisterNames[] = {
    "eax", "ecx", "edx", "ebx", "esp", "ebp", "esi", "edi", "ax", "cx", "dx", "bx",
    "sp",  "bp",  "si",  "di",  "al",  "cl",  "dl",  "bl",  "ah", "ch", "dh", "bh"};

// The mnemonics the code generator hands over by id (ORDER: kMnemonicNames). The
// assembler looks each up once in the zero-, one- and two-operand tables.
enum class Mnemonic : uint8_t {
  kMov,
  kMovzx,
  kMovsx,
  kLea,
  kAdd,
  kSub,
  kAnd,
  kOr,
  kXor,
  kCmp,
  kTest,
  kImul,
  kIdiv,
  kInc,
  kDec,
  kNeg,
  kNot,
  kShl,
  kShr,
  kSar,
  kCdq,
  kPush,
  kPop,
  kCall,
  kRet,
  kJmp,
  kJz,
  kJnz,
  kJe,
  kJne,
  kJl,
  kJle,
  kJg,
  kJge,
  kJb,
  kJbe,
  kJa,
  kJae,
  kSete,
  kSetne,
  kSetl,
  kSetle,
  kSetz,
  kSetnz,
  kSetg,
  kSetge,
  kSetb,
  kSetbe,
  kSeta,
  kSetae,
  kFld,
  kFild,
  kFst,
  kFstp,
  kFist,
  kFistp,
  kFadd,
  kFsub,
  kFsubr,
  kFmul,
  kFdiv,
  kFdivr,
  kFchs,
  kFabs,
  kFldz,
  kFld1,
  kFxch,
  kFcomp,
  kFnstsw,
  kFwait,
  kCount
};
inline constexpr std::string_view kMnemonicNames[] = {
    "mov",  "movzx", "movsx", "lea",   "add",  "sub",   "and",  "or",    "xor",    "cmp",
    "test", "imul",  "idiv",  "inc",   "dec",  "neg",   "not",  "shl",   "shr",    "sar",
    "cdq",  "push",  "pop",   "call",  "ret",  "jmp",   "jz",   "jnz",   "je",     "jne",
    "jl",   "jle",   "jg",    "jge",   "jb",   "jbe",   "ja",   "jae",   "sete",   "setne",
    "setl", "setle", "setz",  "setnz", "setg", "setge", "setb", "setbe", "seta",   "setae",
    "fld",  "fild",  "fst",   "fstp",  "fist", "fistp", "fadd", "fsub",  "fsubr",  "fmul",
    "fdiv", "fdivr", "fchs",  "fabs",  "fldz", "fld1",  "fxch", "fcomp", "fnstsw", "fwait"};
static_assert(std::size(kMnemonicNames) == static_cast<size_t>(Mnemonic::kCount));

// An operand whose kind the code generator knows: it is not read back from text.
struct Arg {
  enum class Kind : uint8_t {
    kNone,
    kRegister,   // reg
    kImmediate,  // value, written in decimal
    kSymbol,     // name: a variable, label or routine
    kMemory,     // [reg], [reg+value], [reg-value]
    kAddress,    // "ADDR name": only as an INVOKE argument
  };
  Kind kind = Kind::kNone;
  Reg reg = Reg::kEax;
  // kSymbol: the size field of the name's symbol record when the caller holds it; 0
  // when not, and the assembler asks its symbol table (sizes pick the 8-bit, 16-bit and
  // FPU memory forms).
  uint8_t declaredSize = 0;
  int32_t value = 0;
  std::string_view name;

  static constexpr Arg of(Reg reg) { return make(Kind::kRegister, reg, 0, 0, {}); }
  static constexpr Arg number(int32_t value) {
    return make(Kind::kImmediate, Reg::kEax, 0, value, {});
  }
  static constexpr Arg symbol(std::string_view name, uint8_t declaredSize = 0) {
    return make(Kind::kSymbol, Reg::kEax, declaredSize, 0, name);
  }
  static constexpr Arg memory(Reg base, int32_t displacement = 0) {
    return make(Kind::kMemory, base, 0, displacement, {});
  }
  static constexpr Arg address(std::string_view name) {
    return make(Kind::kAddress, Reg::kEax, 0, 0, name);
  }

  bool present() const { return kind != Kind::kNone; }
  // The operand as a line writes it: "eax", "-5", "a1", "[ebx+4]", "ADDR s1".
  void appendText(std::string& line) const {
    switch (kind) {
      case Kind::kNone:
        return;
      case Kind::kRegister:
        line += kRegisterNames[static_cast<size_t>(reg)];
        return;
      case Kind::kImmediate:
        line += std::to_string(value);
        return;
      case Kind::kSymbol:
        line += name;
        return;
      case Kind::kMemory:
        line += '[';
        line += kRegisterNames[static_cast<size_t>(reg)];
        if (value > 0) line += '+';
        if (value != 0) line += std::to_string(value);
        line += ']';
        return;
      case Kind::kAddress:
        line.append("ADDR ").append(name);
        return;
    }
  }

 private:
  static constexpr Arg make(Kind kind, Reg reg, uint8_t declaredSize, int32_t value,
                            std::string_view name) {
    Arg arg;
    arg.kind = kind;
    arg.reg = reg;
    arg.declaredSize = declaredSize;
    arg.value = value;
    arg.name = name;
    return arg;
  }
};

// The sections a typed line switches to.
enum class SectionSwitch : uint8_t { kCode, kData };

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

  // An instruction by its mnemonic id and typed operands: "mnemonic first,second".
  virtual void emitOp(Mnemonic mnemonic, Arg first = {}, Arg second = {}) {
    emit(opLine(mnemonic, first, second));
  }
  // "name:": a code label.
  virtual void emitLabel(std::string_view name) { emit(std::string(name) + ":"); }
  // ".CODE" or ".DATA".
  virtual void emitSection(SectionSwitch section) {
    emit(section == SectionSwitch::kCode ? ".CODE" : ".DATA");
  }
  // "invoke procedure,argument,...": the arguments are pushed last first, then the
  // procedure is called.
  virtual void emitInvoke(std::string_view procedure, std::span<const Arg> arguments) {
    emit(invokeLine(procedure, arguments));
  }
  // ".DATA", "name kind initialisers" (without the blank and initialisers when there
  // are none) and ".CODE": a data item defined from code. Three lines, not one.
  virtual void emitData(std::string_view name, std::string_view kind,
                        std::string_view initialisers) {
    emit(".DATA");
    emit(dataLine(name, kind, initialisers));
    emit(".CODE");
  }
  // ".IF condition" (".IF !condition" when negated), ".ELSE" and ".ENDIF": the block
  // runs when the condition is not zero (zero when negated).
  virtual void emitIf(Arg condition, bool negated = false) { emit(ifLine(condition, negated)); }
  virtual void emitElse() { emit(".ELSE"); }
  virtual void emitEndIf() { emit(".ENDIF"); }

  static std::string opLine(Mnemonic mnemonic, Arg first, Arg second) {
    std::string line(kMnemonicNames[static_cast<size_t>(mnemonic)]);
    if (first.present()) {
      line += ' ';
      first.appendText(line);
    }
    if (second.present()) {
      line += ',';
      second.appendText(line);
    }
    return line;
  }
  static std::string invokeLine(std::string_view procedure, std::span<const Arg> arguments) {
    std::string line = "invoke ";
    line += procedure;
    for (const Arg& argument : arguments) {
      line += ',';
      argument.appendText(line);
    }
    return line;
  }
  static std::string dataLine(std::string_view name, std::string_view kind,
                              std::string_view initialisers) {
    std::string line;
    appendDataLine(line, name, kind, initialisers);
    return line;
  }
  static void appendDataLine(std::string& line, std::string_view name, std::string_view kind,
                             std::string_view initialisers) {
    line.append(name).append(" ").append(kind);
    if (!initialisers.empty()) line.append(" ").append(initialisers);
  }
  static std::string ifLine(Arg condition, bool negated) {
    std::string line = negated ? ".IF !" : ".IF ";
    condition.appendText(line);
    return line;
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
inline void emitOp(LineSink* sink, Mnemonic mnemonic, Arg first = {}, Arg second = {}) {
  if (sink != nullptr) sink->emitOp(mnemonic, first, second);
}
inline void emitLabel(LineSink* sink, std::string_view name) {
  if (sink != nullptr) sink->emitLabel(name);
}
inline void emitSection(LineSink* sink, SectionSwitch section) {
  if (sink != nullptr) sink->emitSection(section);
}
inline void emitInvoke(LineSink* sink, std::string_view procedure,
                       std::initializer_list<Arg> arguments) {
  if (sink != nullptr) sink->emitInvoke(procedure, {arguments.begin(), arguments.size()});
}
inline void emitData(LineSink* sink, std::string_view name, std::string_view kind,
                     std::string_view initialisers) {
  if (sink != nullptr) sink->emitData(name, kind, initialisers);
}
inline void emitIf(LineSink* sink, Arg condition, bool negated = false) {
  if (sink != nullptr) sink->emitIf(condition, negated);
}
inline void emitElse(LineSink* sink) {
  if (sink != nullptr) sink->emitElse();
}
inline void emitEndIf(LineSink* sink) {
  if (sink != nullptr) sink->emitEndIf();
}

}  // namespace tarn::assembler
