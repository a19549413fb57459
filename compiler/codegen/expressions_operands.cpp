// Loading one numeric operand: literals, variables of every numeric type, members of
// user types, variants, array elements, object properties and function calls.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "expressions_internal.h"
#include "frontend.h"
#include "messages.h"

namespace tarn::codegen {
namespace {

constexpr std::string_view kOperatorAhead = "^*/\\+-<>=";
// Objects whose properties read the object through ebx and twSrc.
using frontend::DataKind;
constexpr DataKind kSourceObjects[] = {DataKind::File, DataKind::Font, DataKind::Node,
                                       DataKind::Ram,  DataKind::Rect, DataKind::Window};
// Objects that stand for their HANDLE property when used without one.
constexpr DataKind kHandleObjects[] = {DataKind::Bitmap, DataKind::Font, DataKind::Menu,
                                       DataKind::Window};

template <std::size_t N>
bool listed(frontend::DataWord word, const DataKind (&kinds)[N]) {
  for (DataKind kind : kinds) {
    if (word == kind) return true;
  }
  return false;
}

// The value of a decimal integer literal (with an optional "-") that fits in 32 bits
// as a signed number.
std::optional<long long> smallInteger(const std::string& text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return value;
}

// The 32-bit pattern of a decimal integer of up to 32 bits (magnitude at most
// 4294967295): 4294967295 gives FFFFFFFFh, -1 as a LONG.
std::optional<std::uint32_t> integerBits(const std::string& text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < -0xFFFFFFFFLL || value > 0xFFFFFFFFLL) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

// A 32-bit pattern as the assembler reads it: "0" + hexadecimal digits + "h".
std::string hexadecimal(std::uint32_t bits) {
  char text[16];
  std::snprintf(text, sizeof text, "0%Xh", bits);
  return text;
}

}  // namespace

void ExpressionCompiler::Impl::setOperandType(const TypeRecord& record) {
  type = record;
  computed = false;
  wideLiteral.reset();
}

// Assigned field by field: the record's strings keep their room from operand to operand.
void ExpressionCompiler::Impl::setOperandType(const SymbolRecord& symbol) {
  type.type = symbol.type;
  type.size = symbol.size;
  type.kind = symbol.field3;
  computed = false;
  wideLiteral.reset();
}

void ExpressionCompiler::Impl::clearOperandType() {
  type.type = {};
  type.size = 0;
  type.kind = {};
  computed = false;
  wideLiteral.reset();
}

void ExpressionCompiler::Impl::loadOperand() {
  bool tokenRead = false;
  if (!integerContext && !noStringComparison && stringAhead(tokenRead)) {
    stringComparison();
    return;
  }
  if (!tokenRead) readOperandToken();
  const frontend::Token token = state.token;
  if (token.literal) fail(messages::notNumber(token.text));
  if (token.isNumber()) {
    settle();
    loadNumberLiteral(token.text, state.errorColumn);
    return;
  }
  if (token.text == "-") {
    // The minus folded into the number that follows it directly; the literal starts at
    // the minus.
    const std::size_t minus = state.errorColumn;
    frontend::readToken(state);
    if (!state.token.isNumber()) fail(messages::notNumber(state.token.text));
    settle();
    loadNumberLiteral("-" + state.token.text, minus);
    return;
  }
  if (!token.text.empty() && token.text.front() == '&') {
    settle();
    const std::string digits = token.text.substr(2);
    const bool valid = !digits.empty() && digits.size() <= 8 &&
                       digits.find_first_not_of("0123456789ABCDEFabcdef") == std::string::npos;
    if (!valid) fail(messages::expected(messages::kIntegerValue, token.text));
    loadInteger("0" + frontend::upperCase(digits) + "h", std::stoll(digits, nullptr, 16));
    return;
  }
  if (token.text.empty() || token.text == "@") {
    const char shown[] = {token.delimiter, 0};
    fail(messages::expected(messages::kValue, token.text.empty() ? shown : token.text));
  }
  if (token.text.front() >= '0' && token.text.front() <= '9') {
    fail(messages::expected(messages::kNumber, token.text));
  }
  loadNamedOperand(token.text);
}

// --- literals ------------------------------------------------------------------------------

void ExpressionCompiler::Impl::loadNumberLiteral(const std::string& text, std::size_t position) {
  if (const std::size_t point = text.find('.'); point != std::string::npos) {
    if (text.find('.', point + 1) != std::string::npos) {
      fail(messages::expected(messages::kNumber, text));
    }
    loadRealConstant(text, position);
  } else if (const auto value = smallInteger(text)) {
    loadInteger(text, *value);
  } else if (const auto bits = integerBits(text); bits && integerWanted && !fpuMode) {
    // Where an integer is wanted, the literal is its bit pattern (a real stored through
    // a 32-bit conversion would overflow). When an operator follows, the move to the FPU
    // takes its real value instead (moveToFpu).
    loadInteger(hexadecimal(*bits), static_cast<std::int32_t>(*bits));
    wideLiteral.emplace(text, position);
  } else {
    // Beyond 32 bits an integer is kept exactly as a ten-byte real.
    loadRealConstant(text + ".0", position);
  }
}

void ExpressionCompiler::Impl::loadInteger(const std::string& text, long long value) {
  clearOperandType();
  if (!fpuMode) {
    moveIntegerToEax(text, value);
    valueInEax = true;
    return;
  }
  if (value == 0) {
    emit(assembler::Mnemonic::kFldz);
  } else if (value == 1) {
    emit(assembler::Mnemonic::kFld1);
  } else {
    moveIntegerToEax(text, value);
    emit(code::kPushEax);
    emit(code::kFildDwordAtEsp);
    emit(code::kPopEax);
  }
  valueInEax = false;
}

// "mov eax,text": typed when the text is the value's decimal form (a hexadecimal or
// other spelling is kept as the line writes it).
void ExpressionCompiler::Impl::moveIntegerToEax(const std::string& text, long long value) {
  using assembler::Arg;
  if (value >= std::numeric_limits<std::int32_t>::min() &&
      value <= std::numeric_limits<std::int32_t>::max() && std::to_string(value) == text) {
    emit(assembler::Mnemonic::kMov, Arg::of(assembler::Reg::kEax),
         Arg::number(static_cast<std::int32_t>(value)));
  } else {
    assembler::emitInstruction(state.sink, "mov", "eax", text);
  }
}

void ExpressionCompiler::Impl::loadRealConstant(const std::string& text, std::size_t position) {
  std::string literal = text;
  const std::size_t point = literal.find('.');
  if (point == 0 || (point == 1 && literal.front() == '-')) literal.insert(point, "0");
  std::string name = uniqueName(frontend::names::kRealLiteral, position);
  if (auto known = constantTexts.find(name);
      known == constantTexts.end() || known->second != literal) {
    // The same place compiled again with another literal (a statement read twice)
    // gets a suffix rather than reusing that item.
    const std::string base = name;
    for (int suffix = 2; program.symbols.contains(name); ++suffix) {
      name = base + "_" + std::to_string(suffix);
    }
    frontend::declareDataItem(state, program, name, "TBYTE " + literal, 10);
    constantTexts[name] = literal;
  }
  emit(assembler::Mnemonic::kFld, assembler::Arg::symbol(name));
  clearOperandType();
  fpuMode = true;
  valueInEax = false;
}

bool addressedForValues(const SymbolRecord& object) {
  return !isArray(object) && listed(object.field3, kSourceObjects);
}

// --- named operands -----------------------------------------------------------------------

void ExpressionCompiler::Impl::loadNamedOperand(const std::string& name) {
  const SymbolRecord* symbol = program.symbols.find(name);
  if (!symbol) {
    if (runHook(hooks.numericBuiltin, frontend::upperCase(name))) {
      computed = false;
      return;
    }
    if (state.token.delimiter == '(') fail(messages::notDefined(name));
    frontend::declareImplicitly(state, program, name, state.token.cls);
    symbol = program.symbols.find(name);
  }
  const SymbolRecord& record = *symbol;
  if (frontend::isLabel(record)) fail(messages::notNumber(name));
  if (isProcedure(record)) {
    if (record.signature().returnType == BasicType::String)
      fail(std::string(messages::kTypeMismatch));
    if (!record.signature().isFunction() || !runHook(hooks.functionCall, record)) {
      fail(messages::notNumber(name));
    }
    computed = false;
    return;
  }
  if (isArray(record)) {
    if (state.token.delimiter == '(') {
      loadNumericElement(record);
    } else if (state.token.delimiter == '.') {
      loadObject(record);
    } else {
      fail(messages::notNumber(name));
    }
    return;
  }
  if (isUserType(record)) {
    loadMember(record);
    return;
  }
  if (record.type == BasicType::Variant && state.token.delimiter != '.') {
    settle();
    emit("lea ebx," + name);
    emit("call hVAR2");
    clearOperandType();
    fpuMode = true;
    valueInEax = false;
    return;
  }
  if (isNumeric(record.type.basic())) {
    settle();
    loadVariable(name, record);
    return;
  }
  if (state.token.delimiter == '.' || listed(record.field3, kHandleObjects)) {
    loadObject(record);
    return;
  }
  fail(messages::notNumber(name));
}

void ExpressionCompiler::Impl::loadVariable(const std::string& name, const SymbolRecord& symbol) {
  setOperandType(symbol);
  const TypeName& t = type.type;
  using assembler::Arg;
  using assembler::Mnemonic;
  using assembler::Reg;
  const Arg variable = Arg::symbol(name);
  bool onFpu = false;
  if (t == BasicType::Long) {
    const char next = peek();
    onFpu = fpuMode || isOneOf(next, kOperatorAhead);
    if (onFpu) {
      emit(Mnemonic::kFild, variable);
    } else {
      emit(Mnemonic::kMov, Arg::of(Reg::kEax), variable);
    }
  } else if (isFloating(t.basic())) {
    emit(Mnemonic::kFld, variable);
    onFpu = true;
  } else if (t == BasicType::Byte || t == BasicType::Word) {
    emit(Mnemonic::kMovzx, Arg::of(Reg::kEax), variable);
  } else if (t == BasicType::Short) {
    emit(Mnemonic::kMovsx, Arg::of(Reg::kEax), variable);
  } else if (t == BasicType::Dword) {
    emit(Mnemonic::kMov, Arg::of(Reg::kEax), variable);
  } else {  // INT64
    emit(Mnemonic::kLea, Arg::of(Reg::kEdi), variable);
    emit(code::kFildQwordAtEdi);
    onFpu = true;
  }
  valueInEax = !onFpu;
  if (onFpu) fpuMode = true;
}

const SymbolRecord& ExpressionCompiler::Impl::readMember(const SymbolRecord& variable) {
  if (state.token.delimiter != '.') fail(messages::expectedMember(nextTokenForError()));
  frontend::readToken(state);
  frontend::resolveTypeSuffix(state);
  const std::string member = state.token.text;
  if (member.empty()) fail(messages::expectedMember(member));
  const SymbolRecord* found = program.symbols.find(variable.name + "." + member);
  if (!found) fail(messages::notMember(member, variable.name));
  if (isUserType(*found)) fail(messages::expectedMember(nextTokenForError()));
  return *found;
}

void ExpressionCompiler::Impl::loadMember(const SymbolRecord& variable) {
  const SymbolRecord& member = readMember(variable);
  settle();
  if (!isNumeric(member.type.basic())) fail(messages::notNumber(member.name));
  loadVariable(member.name, member);
}

// A property of an object, compiled by the object families; the object is addressed
// through ebx, and through twSrc for the kinds whose properties read it there.
void ExpressionCompiler::Impl::loadObject(const SymbolRecord& object) {
  if (addressedForValues(object)) {
    emit("lea ebx," + object.name);
    emit("mov twSrc,ebx");
  }
  if (runHook(hooks.numericProperty, object)) {
    computed = false;
    return;
  }
  if (state.token.delimiter != '.') fail(messages::notNumber(object.name));
  fail(messages::notMember(nextTokenForError(), object.name));
}

}  // namespace tarn::codegen
