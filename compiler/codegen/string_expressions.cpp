// String expressions: operands of every kind into esi/ecx, concatenation through the
// rotating buffers twC0..twC2, the push form, literal constants and numbers as text.
#include "expressions_internal.h"
#include "frontend.h"
#include "messages.h"

namespace tarn::codegen {

using assembler::Arg;
using assembler::Mnemonic;
using assembler::Reg;
namespace {

constexpr int kMaxDepth = 16;
constexpr int kConcatenationBuffers = 3;

// The bytes of a literal: the lexer writes an escaped double quote as two.
std::string literalBytes(const std::string& text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bytes += text[i];
    if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') ++i;
  }
  return bytes;
}

// The data definition of a literal: its bytes in quotes and a 0 byte; a double quote
// is written as the byte 34.
std::string literalDefinition(const std::string& bytes) {
  std::string definition = "db \"";
  for (char c : bytes) definition += c == '"' ? std::string("\",34,\"") : std::string(1, c);
  return definition + "\",0";
}

// ecx becomes the smaller of `limit` and the length hLEN returned in eax.
void emitLengthLimit(ExpressionCompiler::Impl& x, std::uint32_t limit) {
  x.emit("mov ecx," + std::to_string(limit));
  x.emit(code::kCmpEcxEax);
  x.emit(code::kJleOverTwoBytes);
  x.emit(code::kMovEcxEax);
}

}  // namespace

std::string ExpressionCompiler::Impl::uniqueName(std::string_view kind,
                                                 std::size_t position) const {
  return frontend::names::numbered(kind, state.counters.sourceLines,
                                   static_cast<long long>(position));
}

std::string ExpressionCompiler::Impl::stringConstant(const std::string& text,
                                                     std::size_t position) {
  if (text.empty()) return "twNull";
  if (auto known = literalConstants.find(text); known != literalConstants.end()) {
    return known->second;
  }
  const std::string base = uniqueName(frontend::names::kTextLiteral, position);
  std::string name = base;
  for (int suffix = 2; program.symbols.contains(name); ++suffix) {
    name = base + "_" + std::to_string(suffix);
  }
  const std::string bytes = literalBytes(text);
  frontend::declareDataItem(state, program, name, literalDefinition(bytes),
                            static_cast<std::uint32_t>(bytes.size() + 1));
  literalConstants.emplace(text, name);
  return name;
}

// The block is the length rounded up to whole dwords; RtlMoveMemory copies the bytes.
void ExpressionCompiler::Impl::holdText() {
  emit("mov eax,ecx");
  emit("add eax,3");
  emit("and eax,0FFFFFFFCh");
  emit("sub esp,eax");
  emit("mov edi,esp");
  emit(code::kPushEax);  // the block's size
  emit(code::kPushEcx);  // the length
  emit(code::kPushEdi);  // the copy's address
  emit("invoke RtlMoveMemory,edi,esi,ecx");
}

void ExpressionCompiler::Impl::dropHeldText() {
  emit(code::kPopEdx);  // the block's size
  emit("add esp,edx");
}

// --- the expression --------------------------------------------------------------------

bool ExpressionCompiler::Impl::concatenationFollows() {
  const char c = peek();
  return c == '+' || c == '&';
}

void ExpressionCompiler::Impl::string(bool pushed) {
  if (atEnd()) fail(std::string(messages::kIncompleteStatement));
  if (++stringDepth > kMaxDepth) fail(std::string(messages::kSimplify));
  std::string buffer;  // the concatenation buffer of this depth, once one is needed
  int open = 0;        // parentheses opened before operands of this expression
  bool onStack = false;
  for (;;) {
    onStack = stringOperand(pushed && buffer.empty(), open);
    if (!concatenationFollows()) break;
    consume();
    if (atEnd()) fail(std::string(messages::kOperatorWithoutValue));
    if (buffer.empty()) {
      rotation = (rotation + 1) % kConcatenationBuffers;
      buffer = "twC" + std::to_string(rotation);
      invoke("bufinit", {Arg::address(buffer), Arg::number(59)});
      ++concatenations;
    }
    invoke("bufwrite", {Arg::of(Reg::kEsi), Arg::address(buffer), Arg::of(Reg::kEcx)});
  }
  if (open > 0) fail(messages::expected(")", nextTokenForError()));
  if (!buffer.empty()) {
    invoke("bufwrite", {Arg::of(Reg::kEsi), Arg::address(buffer), Arg::of(Reg::kEcx)});
    concatenations = 0;
  }
  if (pushed && !onStack) emit(code::kPushEcxEsi);
  --stringDepth;
  type = kStringValue;
  endExpression();
}

void ExpressionCompiler::Impl::closeParentheses(int& open) {
  while (open > 0 && peek() == ')') {
    consume();
    --open;
  }
}

// One operand into esi/ecx. With `pushed`, a literal or a variable that is not followed
// by a concatenation is pushed (length, then address) instead; returns true then.
bool ExpressionCompiler::Impl::stringOperand(bool pushed, int& open) {
  const std::size_t start = state.line.scan;
  const int depthBefore = state.token.parenDepth;
  readOperandToken();
  const frontend::Token token = state.token;
  // Parentheses the lexer skipped before the operand are closed after it.
  open += token.parenDepth - depthBefore - (token.delimiter == '(' ? 1 : 0);
  bool onStack = false;
  if (token.literal) {
    settle();
    closeParentheses(open);
    const std::size_t quote = state.line.text.find('"', start - 1) + 1;
    emit(Mnemonic::kLea, Arg::of(Reg::kEsi), Arg::symbol(stringConstant(token.text, quote)));
    const auto length = static_cast<std::int32_t>(literalBytes(token.text).size());
    onStack = pushed && !concatenationFollows();
    if (onStack) {
      emit(Mnemonic::kPush, Arg::number(length));
      emit(code::kPushEsi);
    } else {
      emit(Mnemonic::kMov, Arg::of(Reg::kEcx), Arg::number(length));
    }
  } else {
    onStack = namedStringOperand(token, pushed, open);
  }
  closeParentheses(open);
  return onStack;
}

bool ExpressionCompiler::Impl::namedStringOperand(const frontend::Token& token, bool pushed,
                                                  int& open) {
  const std::string& name = token.text;
  if (name.empty() || name == "@") {
    const char shown[] = {token.delimiter, 0};
    fail(messages::expected(messages::kString, name.empty() ? shown : name));
  }
  if (token.isNumber() || name == "-" || name.front() == '&' ||
      (name.front() >= '0' && name.front() <= '9')) {
    fail(messages::notString(name));
  }
  const SymbolRecord* symbol = program.symbols.find(name);
  if (!symbol) {
    if (runHook(hooks.stringBuiltin, frontend::upperCase(name))) return false;
    if (token.delimiter == '(') fail(messages::notDefined(name));
    frontend::declareImplicitly(state, program, name, token.cls);
    symbol = program.symbols.find(name);
  }
  const SymbolRecord& record = *symbol;
  if (frontend::isLabel(record)) fail(messages::notString(name));
  if (isProcedure(record)) {
    if (record.signature().returnType != BasicType::String) fail(messages::notString(name));
    if (concatenations > 0) warn(std::string(messages::kFunctionInConcatenation));
    if (!runHook(hooks.functionCall, record)) fail(messages::notFound(name));
    return false;
  }
  if (isArray(record)) {
    stringElement(record);
    return false;
  }
  if (isUserType(record)) {
    const SymbolRecord& member = readMember(record);
    settle();
    if (member.type != BasicType::String) fail(messages::notString(member.name));
    emit("lea esi," + member.name);
    emit("call hLEN");
    emitLengthLimit(*this, member.size);
    return false;
  }
  if (record.type == BasicType::Variant) {
    settle();
    emit("lea ebx," + name);
    emit("call hVAR1");
    return false;
  }
  if (token.delimiter == '.') {
    if (!isNumeric(record.type.basic())) {
      emit("lea ebx," + name);
      emit("mov twSrc,ebx");
      if (runHook(hooks.stringProperty, record)) return false;
      fail(messages::notMember(nextTokenForError(), name));
    }
    fail(messages::notString(name));
  }
  if (!isStringKind(record.field3)) fail(messages::notString(name));
  if (token.delimiter == '[') {
    // One character: the index counts from 1 and is not checked against the length.
    integerValue();
    if (!accept(']')) fail(std::string(messages::kMissingBracket));
    emit("mov esi," + name + ".loc");
    emit("add esi,eax");
    emit("dec esi");
    emit("mov ecx,1");
    return false;
  }
  settle();
  closeParentheses(open);
  if (pushed && !concatenationFollows()) {
    emit("push " + name + ".len");
    emit("push " + name + ".loc");
    return true;
  }
  emit("mov esi," + name + ".loc");
  emit("mov ecx," + name + ".len");
  return false;
}

void ExpressionCompiler::Impl::stringElement(const SymbolRecord& array) {
  const std::string& name = array.name;
  if (state.token.delimiter != '(') fail(messages::notString(name));
  const TypeName& t = array.type;
  if (isNumeric(t.basic())) fail(messages::notString(name));
  elementAddress(array);
  if (t == BasicType::String) {
    // A fixed-length byte string: up to its first 0 byte, at most the element size.
    emit("call hLEN");
    emit(code::kMovEcxEax);
    emitLengthLimit(*this, array.size);
  } else if (isStringType(t)) {
    emit("mov ecx,[esi+8]");
    emit("mov esi,[esi]");
  } else if (t == BasicType::Variant) {
    emit("mov ebx,esi");
    emit("call hVAR1");
  } else {
    emit("mov ebx,esi");
    emit("mov twSrc,ebx");
    if (!runHook(hooks.stringProperty, array)) fail(messages::notString(name));
  }
}

// --- looking ahead -----------------------------------------------------------------------

bool ExpressionCompiler::Impl::startsString() {
  const ScanMark before = mark();
  bool readPastToken = false;
  const bool result = !atEnd() && (readOperandToken(), tokenIsString(readPastToken));
  restore(before);
  return result;
}

bool ExpressionCompiler::Impl::stringAhead(bool& tokenRead) {
  tokenRead = false;
  const ScanMark before = mark();
  if (atEnd()) {
    restore(before);
    return false;
  }
  readOperandToken();
  bool readPastToken = false;
  const bool result = tokenIsString(readPastToken);
  if (result || readPastToken) {
    restore(before);
  } else {
    tokenRead = true;
  }
  return result;
}

bool ExpressionCompiler::Impl::tokenIsString(bool& readPastToken) {
  const frontend::Token& token = state.token;
  if (token.literal) return true;
  const std::string& name = token.text;
  if (token.cls != frontend::TokenClass::Text || name.empty() || name == "-" || name == "@" ||
      name.front() == '&') {
    return false;
  }
  const SymbolRecord* symbol = program.symbols.find(name);
  if (!symbol) {
    return name.back() == '$' ||
           (hooks.isStringBuiltin && hooks.isStringBuiltin(frontend::upperCase(name)));
  }
  const SymbolRecord& record = *symbol;
  if (frontend::isLabel(record)) return false;
  if (isProcedure(record)) return record.signature().returnType == BasicType::String;
  if (isArray(record)) return record.type == BasicType::String || isStringType(record.type);
  if (isUserType(record)) {
    if (token.delimiter != '.') return false;
    readPastToken = true;
    const std::string variable = name;
    frontend::readToken(state);
    frontend::resolveTypeSuffix(state);
    const auto member = program.symbols.find(variable + "." + state.token.text);
    return member && member->type == BasicType::String;
  }
  if (record.type == BasicType::Variant || isNumeric(record.type.basic())) return false;
  if (token.delimiter == '.') {
    readPastToken = true;
    frontend::readToken(state);
    return hooks.isStringProperty &&
           hooks.isStringProperty(record, frontend::upperCase(state.token.text));
  }
  return isStringKind(record.field3);
}

// --- numbers as text ---------------------------------------------------------------------

// The formatter hSTR$ takes the kind of number in ecx: 0 unsigned eax, 1 signed eax,
// 2 the FPU value. The kind follows the type of the last operand; a value an operator
// computed on the FPU is formatted as the floating value it is, so that 2 / x keeps
// its fraction whatever type x has.
void ExpressionCompiler::Impl::numberAsText() {
  nestedNumeric(false, false, true);
  const TypeName t = type.type;
  if ((computed && !valueInEax) || isFloating(t.basic()) || t == BasicType::Int64) {
    moveToFpu();
    emit(Mnemonic::kMov, Arg::of(Reg::kEcx), Arg::number(2));
  } else if (t == BasicType::Byte || t == BasicType::Word) {
    moveToEax();
    emit("xor ecx,ecx");
  } else if (t == BasicType::Dword) {
    moveToEaxWide();
    emit("xor ecx,ecx");
  } else {
    moveToEax();
    emit(Mnemonic::kMov, Arg::of(Reg::kEcx), Arg::number(1));
  }
  call("hSTR$");
  type = kStringValue;
}

// --- the public face --------------------------------------------------------------------

void ExpressionCompiler::compileString() {
  impl_->string(false);
}
void ExpressionCompiler::compileStringPushed() {
  impl_->string(true);
}
void ExpressionCompiler::compileNumberAsText() {
  impl_->numberAsText();
}
bool ExpressionCompiler::startsString() {
  return impl_->startsString();
}

}  // namespace tarn::codegen
