// Assignment statements: the destination (variable, member of a user-type variable or
// array element), the value compiled for its type, and the store.
#include "codegen.h"
#include "expressions_internal.h"
#include "frontend.h"
#include "messages.h"

namespace tarn::codegen {
namespace {

constexpr int kVariantSize = 16;

// Where a value goes: a named variable (or member), or an array element whose address
// was pushed before the value was compiled.
struct Destination {
  bool element = false;
  std::string name;
  TypeRecord type;
};

enum class Move { ToEax, ToEaxWide, ToFpu };

using assembler::Arg;
using assembler::Mnemonic;
using assembler::Reg;

// The instruction that stores into a variable: "mnemonic name,register" ("fstp name"
// without a register; "lea edi,name" with the register first, before INT64's store
// through edi).
struct VariableStore {
  Mnemonic mnemonic;
  std::optional<Reg> reg;
  bool registerFirst;
};

// The store of each numeric type into a variable and into an element addressed by esi.
struct NumericStore {
  BasicType type;
  Move move;
  VariableStore variable;
  std::string_view afterVariable;  // a line after the variable's store, if any
  std::string_view element;
};
constexpr VariableStore movFrom(Reg reg) {
  return {Mnemonic::kMov, reg, false};
}
constexpr VariableStore kFstpInto{Mnemonic::kFstp, std::nullopt, false};
constexpr VariableStore kLeaEdi{Mnemonic::kLea, Reg::kEdi, true};

const NumericStore kNumericStores[] = {
    {BasicType::Dword, Move::ToEaxWide, movFrom(Reg::kEax), {}, "mov [esi],eax"},
    {BasicType::Byte, Move::ToEax, movFrom(Reg::kAl), {}, code::kStoreAlAtEsi},
    {BasicType::Word, Move::ToEax, movFrom(Reg::kAx), {}, code::kStoreAxAtEsi},
    {BasicType::Short, Move::ToEax, movFrom(Reg::kAx), {}, code::kStoreAxAtEsi},
    {BasicType::Single, Move::ToFpu, kFstpInto, {}, code::kFstpDwordAtEsi},
    {BasicType::Double, Move::ToFpu, kFstpInto, {}, code::kFstpQwordAtEsi},
    {BasicType::Real10, Move::ToFpu, kFstpInto, {}, code::kFstpTbyteAtEsi},
    {BasicType::Int64, Move::ToFpu, kLeaEdi, code::kFistpQwordAtEdi, code::kFistpQwordAtEsi},
    {BasicType::Long, Move::ToEax, movFrom(Reg::kEax), {}, "mov [esi],eax"},
};

// A STRING array element or STRING member is a fixed-length byte string, not a RAM.
bool isFixedString(const Destination& destination) {
  return destination.type.type == BasicType::String &&
         (destination.element || destination.type.kind != frontend::DataKind::Ram);
}

// A destination that takes a string: a RAM (string variable, memory or list object,
// element of a RAM array) or fixed-length bytes.
bool holdsText(const Destination& destination) {
  if (isFixedString(destination)) return true;
  return destination.element ? isStringType(destination.type.type)
                             : isStringKind(destination.type.kind);
}

}  // namespace

void ExpressionCompiler::Impl::assignment(const SymbolRecord& target) {
  if (frontend::isLabel(target)) fail(std::string(messages::kDuplicateLabel));
  Destination destination{false, target.name, typeOf(target)};
  if (isArray(target)) {
    if (state.token.delimiter != '(') fail(messages::expected("(", nextTokenForError()));
    elementAddress(target);
    emit(code::kPushEsi);  // the element address waits for the value
    destination.element = true;
  } else if (isUserType(target)) {
    const SymbolRecord& member = readMember(target);
    destination = {false, member.name, typeOf(member)};
  } else if (state.token.delimiter == '.' && !isNumeric(target.type.basic())) {
    fail(messages::notMember(nextTokenForError(), target.name));
  }
  if (!accept('=')) fail(messages::expected("=", nextTokenForError()));
  if (!destination.element && hooks.checkStoreTarget) {
    hooks.checkStoreTarget(state, destination.name);
  }
  const TypeName& t = destination.type.type;
  if (t == BasicType::Variant) {
    storeVariant(destination.element, destination.name);
  } else if (holdsText(destination)) {
    string(false);
    if (state.options.escapeChars) emit("call hESCAPE");
    storeString(destination.element, destination.name, destination.type);
  } else if (isNumeric(t.basic())) {
    nestedNumeric(false, false, true, wantsBitPattern(t.basic()));
    storeNumber(destination.element, destination.name, t);
  } else {
    fail(messages::notFound(t.text()));
  }
}

void ExpressionCompiler::Impl::storeNumber(bool element, const std::string& name,
                                           const TypeName& t) {
  if (!element && t == BasicType::Long) {
    if (valueInEax) {
      assembler::emitOp(state.sink, Mnemonic::kMov, Arg::symbol(name), Arg::of(Reg::kEax));
    } else {
      assembler::emitOp(state.sink, Mnemonic::kFistp, Arg::symbol(name));
    }
    return;
  }
  if (element) emit("pop esi");
  for (const NumericStore& store : kNumericStores) {
    if (t != store.type) continue;
    switch (store.move) {
      case Move::ToEax:
        moveToEax();
        break;
      case Move::ToEaxWide:
        moveToEaxWide();
        break;
      case Move::ToFpu:
        moveToFpu();
        break;
    }
    if (element) {
      emit(store.element);
      return;
    }
    const VariableStore& into = store.variable;
    const Arg variable = Arg::symbol(name);
    if (!into.reg) {
      emit(into.mnemonic, variable);
    } else if (into.registerFirst) {
      emit(into.mnemonic, Arg::of(*into.reg), variable);
    } else {
      emit(into.mnemonic, variable, Arg::of(*into.reg));
    }
    if (!store.afterVariable.empty()) emit(store.afterVariable);
    return;
  }
}

void ExpressionCompiler::Impl::storeString(bool element, const std::string& name,
                                           const TypeRecord& destinationType) {
  if (!isFixedString({element, name, destinationType})) {
    if (element) {
      emit("pop edi");
      emit("invoke bufassign,esi,edi,ecx");
    } else {
      invoke("bufassign", {Arg::of(Reg::kEsi), Arg::address(name), Arg::of(Reg::kEcx)});
    }
    return;
  }
  // The text is copied into the fixed-length bytes, cut to their size; a shorter text
  // ends with a 0 byte.
  const std::string size = std::to_string(destinationType.size);
  emit(element ? "pop edi" : "lea edi," + name);
  emit("mov eax," + size);
  emit(code::kCmpEcxEax);
  emit(code::kJleOverTwoBytes);
  emit(code::kMovEcxEax);
  emit(code::kPushEdiEcx);
  emit(program.commands.invoke(Template::BlockCopy));
  emit(code::kPopEcxEdi);
  emit("mov eax," + size);
  emit(code::kCmpEcxEax);
  emit(code::kJgeOverFourBytes);
  emit(code::kStoreZeroAtEdiEcx);
}

// A variant takes a copy of another variant, a string (its address, type 30) or a
// number (type 3 from eax, type 5 as a double from the FPU).
void ExpressionCompiler::Impl::storeVariant(bool element, const std::string& name) {
  auto addressDestination = [&] { emit(element ? "pop edi" : "lea edi," + name); };
  if (const auto source = singleVariant()) {
    if (isArray(*source)) {
      readOperandToken();
      elementAddress(*source);
      emit("mov ebx,esi");
    } else {
      readOperandToken();
      settle();
      emit("lea ebx," + source->name);
    }
    addressDestination();
    emit("mov esi,ebx");
    emit("mov ecx," + std::to_string(kVariantSize));
    emit(program.commands.invoke(Template::BlockCopy));
    endExpression();
    return;
  }
  std::string code;
  std::string store;
  if (startsString()) {
    string(false);
    code = "30";
    store = "mov [edi+8],esi";
  } else if (nestedNumeric(false, false, true) == Place::Eax) {
    code = "3";
    store = "mov [edi+8],eax";
  } else {
    code = "5";
    store = code::kFstpQwordAtEdi8;
  }
  addressDestination();
  emit("push " + code);
  emit(store);
  emit("pop [edi]");
}

// The symbol of a VARIANT variable or element that is the whole right-hand side.
const SymbolRecord* ExpressionCompiler::Impl::singleVariant() {
  const ScanMark before = mark();
  const SymbolRecord* found = nullptr;
  readOperandToken();
  const auto symbol = program.symbols.find(state.token.text);
  if (!state.token.literal && symbol && symbol->type == BasicType::Variant) {
    if (!isArray(*symbol)) {
      settle();
      if (atEnd()) found = symbol;
    } else if (state.token.delimiter == '(' && skipParenthesised() && atEnd()) {
      found = symbol;
    }
  }
  restore(before);
  return found;
}

// Moves past the text up to the ")" that closes an already opened "(".
bool ExpressionCompiler::Impl::skipParenthesised() {
  frontend::LineState& line = state.line;
  int open = 1;
  bool quoted = false;
  while (line.scan <= line.statementEnd && open > 0) {
    const char c = line.text[line.scan - 1];
    ++line.scan;
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '(') ++open;
    if (c == ')') --open;
  }
  return open == 0;
}

// --- the public face ----------------------------------------------------------------------

void ExpressionCompiler::compileAssignment() {
  Impl& x = *impl_;
  const frontend::Token target = x.state.token;
  // A word that is no statement must be an assignment before it is declared.
  if (target.delimiter != '=' && x.peek() != '=') {
    x.fail(messages::expected("=", x.nextTokenForError()));
  }
  const SymbolRecord record =
      frontend::declareImplicitly(x.state, x.program, target.text, target.cls);
  x.assignment(record);
}

void ExpressionCompiler::compileAssignment(const frontend::SymbolRecord& target) {
  impl_->assignment(target);
}

void ExpressionCompiler::storeValue(const frontend::SymbolRecord& target, bool element) {
  const Destination destination{element, target.name, typeOf(target)};
  if (holdsText(destination)) {
    impl_->storeString(element, target.name, destination.type);
  } else {
    impl_->storeNumber(element, target.name, target.type);
  }
}

void ExpressionCompiler::loadVariable(const frontend::SymbolRecord& variable) {
  impl_->loadVariable(variable.name, variable);
}

void ExpressionCompiler::storeVariable(const frontend::SymbolRecord& variable) {
  impl_->storeNumber(false, variable.name, variable.type);
}

void ExpressionCompiler::emitRelation(const std::string& op) {
  impl_->emitRelational(op);
}

void ExpressionCompiler::emit(std::string_view line) {
  impl_->emit(line);
}

void ExpressionCompiler::emit(const code::Line& line) {
  impl_->emit(line);
}

void ExpressionCompiler::call(std::string_view routine) {
  impl_->call(routine);
}

void registerAssignment(frontend::StatementTable& table) {
  table.addStep(frontend::Hook::Assignment, "assignment",
                [](frontend::CompileState& state) { expressions(state).compileAssignment(); });
  table.addNameStep("assignment",
                    [](frontend::CompileState& state, const frontend::SymbolRecord& target) {
                      expressions(state).compileAssignment(target);
                      return true;
                    });
}

}  // namespace tarn::codegen
