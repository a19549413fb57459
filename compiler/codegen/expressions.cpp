// Numeric expressions: the operator-precedence loop, the operator codes and the
// public face of the expression compiler.
//
// Two modes: in integer mode a single operand is loaded into eax; every operator
// switches to FPU mode, where operands are pushed onto the FPU stack and combined
// there. A comparison puts its result, 0 or 1, back into eax.
#include <array>
#include <string_view>
#include <utility>

#include "expressions_internal.h"
#include "messages.h"
#include "text.h"

namespace tarn::codegen {
namespace {

// An operator's binding strength is its position here (lower binds tighter).
constexpr std::string_view kPrecedence = "^*/\\SHLSHRMODINV+-<=<>=NOTANDORXOR";
constexpr std::string_view kArithmetic = "^*/\\+-";
constexpr std::string_view kRelational = "<>=";
// Characters that end an expression (besides ")" and the statement end).
constexpr std::string_view kSeparators = ":;,.";
constexpr std::array<std::string_view, 7> kOperatorWords{"SHL", "SHR", "MOD", "INV",
                                                         "AND", "OR",  "XOR"};
constexpr std::string_view kOperatorInitials = "SMIAOX";
constexpr int kMaxDepth = 16;

// Twice the position in kPrecedence; the unary minus binds between ^ and *.
int rank(std::string_view op) {
  if (op == "NEG") return 3;
  const std::size_t position = kPrecedence.find(op);
  if (position == std::string_view::npos) return 1000;
  return 2 * static_cast<int>(position + 1);
}

// Whether the operator on top of the stack is emitted before `next` is pushed.
bool popsBefore(const Operator& top, const Operator& next, bool equalPrecedence) {
  if (rank(top.text) <= rank(next.text)) return true;
  if (!equalPrecedence) return false;
  return (next.text == "*" && (top.text == "/" || top.text == "\\")) ||
         (next.text == "+" && top.text == "-");
}

// One line of an operator's code: an instruction by id (with a routine's name when it
// is a call), or a line of text.
struct OperatorLine {
  assembler::Mnemonic mnemonic = assembler::Mnemonic::kCount;  // kCount: `text` is the line
  std::string_view text;

  constexpr OperatorLine(assembler::Mnemonic instruction) : mnemonic(instruction) {}
  constexpr OperatorLine(const char* line) : text(line) {}
  constexpr OperatorLine(const code::Line& line) : text(line.text()) {}
  static constexpr OperatorLine call(std::string_view routine) {
    OperatorLine line(assembler::Mnemonic::kCall);
    line.text = routine;
    return line;
  }
};

using assembler::Mnemonic;

// The code of each FPU operator: left operand in st(1), right in st(0).
const std::vector<std::pair<std::string_view, std::vector<OperatorLine>>> kOperatorCode{
    {"^", {OperatorLine::call("hXEXPY")}},
    {"*", {Mnemonic::kFmul}},
    {"/", {Mnemonic::kFdiv}},
    {"\\", {code::kIntegerDivide, OperatorLine::call("hINT")}},
    {"SHL", {Mnemonic::kFxch, "fscale", Mnemonic::kFxch, "fistp twT0"}},
    {"SHR", {Mnemonic::kFchs, Mnemonic::kFxch, "fscale", Mnemonic::kFxch, "fistp twT0"}},
    {"MOD", {Mnemonic::kFxch, "fprem", Mnemonic::kFxch, "fistp twT0"}},
    {"INV", {Mnemonic::kFxch, code::kIntegerDivide, OperatorLine::call("hINT")}},
    {"+", {Mnemonic::kFadd}},
    {"-", {Mnemonic::kFsub}},
    {"NOT", {OperatorLine::call("hNOT")}},
    {"AND", {OperatorLine::call("hAND")}},
    {"OR", {OperatorLine::call("hOR")}},
    {"XOR", {OperatorLine::call("hXOR")}},
    {"NEG", {Mnemonic::kFchs}},
};

// The set instruction of each relational operator, after a comparison that returned
// the sign of right - left.
const std::vector<std::pair<std::string_view, Mnemonic>> kSetInstruction{
    {"=", Mnemonic::kSetz}, {"<>", Mnemonic::kSetnz}, {"<", Mnemonic::kSetg},
    {">", Mnemonic::kSetl}, {"<=", Mnemonic::kSetge}, {">=", Mnemonic::kSetle},
};

bool isRelational(std::string_view op) {
  return isOneOf(op.front(), kRelational);
}

}  // namespace

void ExpressionCompiler::Impl::emit(std::string_view line) {
  if (mayChangeEdi(line)) ++ediChanges;
  frontend::emit(state, line);
}

void ExpressionCompiler::Impl::emit(const code::Line& line) {
  if (mayChangeEdi(line)) ++ediChanges;
  frontend::emit(state, line);
}

void ExpressionCompiler::Impl::emit(assembler::Mnemonic mnemonic, assembler::Arg first,
                                    assembler::Arg second) {
  if (mayChangeEdi(mnemonic, first)) ++ediChanges;
  assembler::emitOp(state.sink, mnemonic, first, second);
}

void ExpressionCompiler::Impl::invoke(std::string_view procedure,
                                      std::initializer_list<assembler::Arg> arguments) {
  ++ediChanges;
  assembler::emitInvoke(state.sink, procedure, arguments);
}

void ExpressionCompiler::Impl::fail(std::string text) {
  frontend::fail(state, std::move(text));
}

void ExpressionCompiler::Impl::warn(const std::string& text) {
  if (state.reporter != nullptr) state.reporter->warning(state, text);
}

// --- the expression loop ---------------------------------------------------------------

Place ExpressionCompiler::Impl::numeric(bool startInFpu) {
  if (atEnd()) fail(std::string(messages::kIncompleteStatement));
  if (++depth > kMaxDepth) fail(std::string(messages::kSimplify));
  const std::size_t base = operators.size();
  const std::size_t parenBase = parens.size();
  fpuMode = startInFpu;
  valueInEax = false;
  wideLiteral.reset();
  for (;;) {
    readPrefixes();
    const bool levelOnFpu = fpuMode;
    loadOperand();
    // An operand that compiles expressions of its own (a call's arguments, stored into
    // the parameters) leaves this level's mode as it was: a result in eax stays there.
    fpuMode = levelOnFpu || !valueInEax;
    if (fpuMode && valueInEax) moveToFpu();
    while (peek() == ')' && parens.size() > parenBase) {
      consume();
      popOperatorsTo(parens.back());
      parens.pop_back();
    }
    const char next = peek();
    if (next == 0 || next == ')' || isOneOf(next, kSeparators)) break;
    const std::optional<Operator> op = readOperator();
    if (!op) break;
    if (atEnd()) fail(std::string(messages::kOperatorWithoutValue));
    const std::size_t floor = parens.size() > parenBase ? parens.back() : base;
    while (operators.size() > floor && popsBefore(operators.back(), *op, state.options.equalPrec)) {
      const Operator top = operators.back();
      operators.pop_back();
      emitOperator(top);
    }
    pushOperator(*op);
  }
  if (parens.size() > parenBase) fail(messages::expected(")", nextTokenForError()));
  popOperatorsTo(base);
  --depth;
  wideLiteral.reset();
  if (type.type.empty()) type = valueInEax ? kLongValue : kDoubleValue;
  endExpression();
  return valueInEax ? Place::Eax : Place::Fpu;
}

Place ExpressionCompiler::Impl::nestedNumeric(bool startInFpu, bool integer, bool noStrings,
                                              bool wanted) {
  const bool outerFpu = fpuMode;
  const bool outerInteger = integerContext;
  const bool outerNoStrings = noStringComparison;
  const bool outerWanted = integerWanted;
  integerContext = integer;
  noStringComparison = noStrings;
  integerWanted = wanted;
  const Place place = numeric(startInFpu);
  integerContext = outerInteger;
  noStringComparison = outerNoStrings;
  integerWanted = outerWanted;
  fpuMode = outerFpu;
  return place;
}

void ExpressionCompiler::Impl::integerValue() {
  nestedNumeric(false, true, true, true);
  moveToEax();
}

// "(", NOT and a unary minus before an operand.
void ExpressionCompiler::Impl::readPrefixes() {
  for (;;) {
    const char c = peek();
    if (c == '(') {
      consume();
      parens.push_back(operators.size());
    } else if (assembler::upperCaseOf(c) == 'N' && atWord("NOT", " (", true)) {
      pushOperator({"NOT"});
    } else if (c == '-') {
      // A minus directly before a number belongs to the number.
      const frontend::LineState& line = state.line;
      const char after = line.scan < line.statementEnd ? line.text[line.scan] : 0;
      if ((after >= '0' && after <= '9') || after == '.') return;
      consume();
      pushOperator({"NEG"});
    } else {
      return;
    }
  }
}

std::optional<Operator> ExpressionCompiler::Impl::readOperator() {
  const char c = peek();
  if (isOneOf(c, kArithmetic)) {
    consume();
    return Operator{kArithmetic.substr(kArithmetic.find(c), 1)};
  }
  if (isOneOf(c, kRelational)) {
    if (integerContext) return std::nullopt;
    frontend::LineState& line = state.line;
    const std::size_t start = line.scan - 1;
    while (line.scan <= line.statementEnd && isOneOf(line.text[line.scan - 1], kRelational)) {
      consume();
    }
    const std::string_view text = std::string_view(line.text).substr(start, line.scan - 1 - start);
    for (const auto& [known, instruction] : kSetInstruction) {
      if (known == text) return Operator{known};
    }
    return Operator{text};  // reported when it is emitted
  }
  // Most operands are followed by a symbol or nothing: the words are tried only after
  // a letter one of them starts with.
  if (!isOneOf(assembler::upperCaseOf(c), kOperatorInitials)) {
    return std::nullopt;
  }
  for (std::string_view word : kOperatorWords) {
    if (atWord(word, " ", true)) return Operator{word};
  }
  return std::nullopt;
}

void ExpressionCompiler::Impl::pushOperator(Operator op) {
  if (op.numeric) {
    fpuMode = true;
    if (valueInEax) moveToFpu();
  }
  operators.push_back(std::move(op));
}

void ExpressionCompiler::Impl::popOperatorsTo(std::size_t height) {
  while (operators.size() > height) {
    const Operator top = operators.back();
    operators.pop_back();
    emitOperator(top);
  }
}

void ExpressionCompiler::Impl::emitOperator(const Operator& op) {
  computed = true;
  if (!op.numeric) {
    call("hMEMCMP");
    if (op.heldText) dropHeldText();
    emitRelational(op.text);
    return;
  }
  fpuMode = true;
  if (valueInEax) moveToFpu();
  if (isRelational(op.text)) {
    call("hSGN");
    emitRelational(op.text);
    return;
  }
  for (const auto& [text, lines] : kOperatorCode) {
    // The first characters first: most entries differ there.
    if (text.front() != op.text.front() || text != op.text) continue;
    for (const OperatorLine& line : lines) {
      if (line.mnemonic == Mnemonic::kCount) {
        emit(line.text);
      } else {
        emit(line.mnemonic,
             line.text.empty() ? assembler::Arg{} : assembler::Arg::symbol(line.text));
      }
    }
    return;
  }
}

// The sign of a comparison in eax becomes 1 (true) or 0 (false).
void ExpressionCompiler::Impl::emitRelational(std::string_view op) {
  std::optional<Mnemonic> set;
  for (const auto& [text, instruction] : kSetInstruction) {
    if (text == op) set = instruction;
  }
  if (!set) fail(messages::unexpectedRelational(op));
  emit(code::kOrEaxEax);
  emit(*set, assembler::Arg::of(assembler::Reg::kAl));
  emit(code::kSignExtendAl);
  fpuMode = false;
  valueInEax = true;
  type = {};
}

// Two strings compared through hMEMCMP: each is pushed as length and address. When the
// right one calls a user function, which may reuse the left one's storage (a function's
// result is the same buffer on every call), the left one is held as a copy.
void ExpressionCompiler::Impl::stringComparison() {
  string(false);
  const char c = peek();
  if (!isOneOf(c, kRelational)) {
    fail(std::string(messages::kMissingRelational));
  }
  Operator op{readOperator()->text, false};
  op.heldText = userCallAhead();
  if (op.heldText) {
    holdText();
  } else {
    emit(code::kPushEcxEsi);
  }
  operators.push_back(op);
  string(false);
  emit(code::kPushEcxEsi);
  operators.pop_back();
  emitOperator(op);
}

// --- the public face ---------------------------------------------------------------------

ExpressionCompiler::ExpressionCompiler(frontend::CompileState& state,
                                       frontend::Declarations& program)
    : impl_(std::make_unique<Impl>(*this, state, program)) {
  impl_->hooks.isStringBuiltin = [](const std::string& name) {
    return !name.empty() && name.back() == '$';
  };
}

ExpressionCompiler::~ExpressionCompiler() = default;

OperandHooks& ExpressionCompiler::hooks() {
  return impl_->hooks;
}
frontend::CompileState& ExpressionCompiler::state() {
  return impl_->state;
}
frontend::Declarations& ExpressionCompiler::program() {
  return impl_->program;
}

void ExpressionCompiler::beginStatement() {
  Impl& x = *impl_;
  x.fpuMode = false;
  x.valueInEax = false;
  x.computed = false;
  x.operators.clear();
  x.parens.clear();
  x.depth = 0;
  x.stringDepth = 0;
  x.concatenations = 0;
  x.integerContext = false;
  x.noStringComparison = false;
}

// String comparisons belong to conditions; elsewhere a string operand is an error.
Place ExpressionCompiler::compileNumeric() {
  return impl_->nestedNumeric(false, false, true);
}

Place ExpressionCompiler::compileNumericFor(const TypeName& type) {
  return impl_->nestedNumeric(false, false, true, wantsBitPattern(type.basic()));
}

void ExpressionCompiler::compileToFpu() {
  impl_->nestedNumeric(true, false, true);
  impl_->moveToFpu();
}

void ExpressionCompiler::compileInteger() {
  impl_->integerValue();
}

std::string ExpressionCompiler::compileCondition() {
  Impl& x = *impl_;
  const bool negated = x.atWord("NOT", " ", true);
  x.nestedNumeric(false, false, false);
  if (!x.valueInEax) {
    // The 32-bit form whatever the type: a condition is true when it rounds to non-zero.
    x.emit(code::kPushEax);
    x.emit(code::kFistpDwordAtEsp);
    x.emit(code::kPopEax);
    x.valueInEax = true;
  }
  return negated ? "!eax" : "eax";
}

Place ExpressionCompiler::place() const {
  return impl_->valueInEax ? Place::Eax : Place::Fpu;
}

void ExpressionCompiler::setPlace(Place place) {
  impl_->valueInEax = place == Place::Eax;
  impl_->wideLiteral.reset();
  if (place == Place::Fpu) impl_->fpuMode = true;
  impl_->computed = false;
}

void ExpressionCompiler::setTypeRecord(const TypeRecord& record) {
  impl_->type = record;
}

void ExpressionCompiler::moveToFpu() {
  impl_->moveToFpu();
}
void ExpressionCompiler::moveToEax() {
  impl_->moveToEax();
}
void ExpressionCompiler::moveToEaxWide() {
  impl_->moveToEaxWide();
}

bool ExpressionCompiler::atStatementEnd() {
  return impl_->atEnd();
}
bool ExpressionCompiler::accept(char c) {
  return impl_->accept(c);
}
bool ExpressionCompiler::atKeyword(std::string_view upperWord) {
  return impl_->atWord(upperWord, " ", false);
}

void ExpressionCompiler::elementAddress(const frontend::SymbolRecord& array) {
  impl_->elementAddress(array);
}

bool ExpressionCompiler::userCallAhead() {
  return impl_->userCallAhead();
}

bool ExpressionCompiler::userCallInLaterArguments() const {
  return impl_->userCallInLaterArguments();
}

void ExpressionCompiler::holdText() {
  impl_->holdText();
}

void ExpressionCompiler::dropHeldText() {
  impl_->dropHeldText();
}

void ExpressionCompiler::copyText(std::size_t position) {
  const std::string copy = uniqueName(frontend::names::kKeptArgument, position);
  frontend::declareDataItem(impl_->state, impl_->program, copy, "RAM <>", 28);
  impl_->emit("invoke bufassign,esi,ADDR " + copy + ",ecx");
}

std::string ExpressionCompiler::uniqueName(std::string_view kind, std::size_t position) const {
  return impl_->uniqueName(kind, position);
}

std::string ExpressionCompiler::stringConstant(const std::string& text, std::size_t position) {
  return impl_->stringConstant(text, position);
}

}  // namespace tarn::codegen
