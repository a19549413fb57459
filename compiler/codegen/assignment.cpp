// Assignment statements: the destination (variable, member of a user-type variable or
// array element), the value compiled for its type, and the store.
#include "codegen.h"
#include "expressions_internal.h"
#include "lexer.h"
#include "messages.h"
#include "reader.h"

namespace tarn::codegen {
namespace {

constexpr std::size_t kBlockCopyTemplate = 87;  // copies ecx bytes from esi to edi
constexpr int kVariantSize = 16;

// Where a value goes: a named variable (or member), or an array element whose address
// was pushed before the value was compiled.
struct Destination {
  bool element = false;
  std::string name;
  TypeRecord type;
};

enum class Move { ToEax, ToEaxWide, ToFpu };

// The store of each numeric type into a variable (the name follows the text) and into
// an element addressed by esi.
struct NumericStore {
  std::string_view type;
  Move move;
  std::vector<std::string_view> variable;  // "@" stands for the name
  std::string_view element;
};
const NumericStore kNumericStores[] = {
    {"DWORD", Move::ToEaxWide, {"mov @,eax"}, "mov [esi],eax"},
    {"BYTE", Move::ToEax, {"mov @,al"}, "dw 1672"},
    {"WORD", Move::ToEax, {"mov @,ax"}, "db 102,137,6"},
    {"SHORT", Move::ToEax, {"mov @,ax"}, "db 102,137,6"},
    {"SINGLE", Move::ToFpu, {"fstp @"}, "dw 7897"},
    {"DOUBLE", Move::ToFpu, {"fstp @"}, "dw 7901"},
    {"REAL10", Move::ToFpu, {"fstp @"}, "dw 16091"},
    {"INT64", Move::ToFpu, {"lea edi,@", "dw 16351"}, "dw 16095"},
    {"LONG", Move::ToEax, {"mov @,eax"}, "mov [esi],eax"},
};

std::string withName(std::string_view line, const std::string& name) {
  std::string text(line);
  if (const std::size_t at = text.find('@'); at != std::string::npos) text.replace(at, 1, name);
  return text;
}

// A STRING array element or STRING member is a fixed-length byte string, not a RAM.
bool isFixedString(const Destination& destination) {
  return destination.type.type == "STRING" &&
         (destination.element || destination.type.kind != "RAM");
}

// A destination that takes a string: a RAM (string variable, memory or list object,
// element of a RAM array) or fixed-length bytes.
bool holdsText(const Destination& destination) {
  if (isFixedString(destination)) return true;
  return isStringKind(destination.element ? destination.type.type : destination.type.kind);
}

}  // namespace

void ExpressionCompiler::Impl::assignment(const SymbolRecord& target) {
  if (frontend::isLabel(target)) fail(std::string(messages::kDuplicateLabel));
  Destination destination{false, target.name, typeOf(target)};
  if (isArray(target)) {
    if (state.token.delimiter != '(') fail(messages::expected("(", nextTokenForError()));
    elementAddress(target);
    emit("db 86");  // push esi: the element address waits for the value
    destination.element = true;
  } else if (isUserType(target)) {
    const SymbolRecord member = readMember(target);
    destination = {false, member.name, typeOf(member)};
  } else if (state.token.delimiter == '.' && !isNumericType(target.type)) {
    if (runHook(hooks.objectStatement, target)) return;
    fail(messages::notMember(nextTokenForError(), target.name));
  }
  if (!accept('=')) fail(messages::expected("=", nextTokenForError()));
  if (!destination.element && hooks.checkStoreTarget) {
    hooks.checkStoreTarget(state, destination.name);
  }
  const std::string& t = destination.type.type;
  if (t == "VARIANT") {
    storeVariant(destination.element, destination.name);
  } else if (holdsText(destination)) {
    string(false);
    if (state.options.escapeChars) emit("call hESCAPE");
    storeString(destination.element, destination.name, destination.type);
  } else if (isNumericType(t)) {
    nestedNumeric(false, false, true, wantsBitPattern(t));
    storeNumber(destination.element, destination.name, t);
  } else {
    fail(messages::notFound(t));
  }
}

void ExpressionCompiler::Impl::storeNumber(bool element, const std::string& name,
                                           const std::string& t) {
  if (!element && t == "LONG") {
    if (valueInEax) {
      emit("mov " + name + ",eax");
    } else {
      assembler::emitInstruction(state.sink, "fistp", name);
    }
    return;
  }
  if (element) emit("pop esi");
  for (const NumericStore& store : kNumericStores) {
    if (store.type != t) continue;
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
    } else {
      for (std::string_view line : store.variable) emit(withName(line, name));
    }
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
      emit("invoke bufassign,esi,ADDR " + name + ",ecx");
    }
    return;
  }
  // The text is copied into the fixed-length bytes, cut to their size; a shorter text
  // ends with a 0 byte.
  const std::string size = destinationType.size;
  emit(element ? "pop edi" : "lea edi," + name);
  emit("mov eax," + size);
  emit("dw 51259");  // cmp ecx,eax
  emit("dw 638");    // jle over the next instruction
  emit("dw 51339");  // mov ecx,eax
  emit("dw 20823");  // push edi, push ecx
  emit(program.commands.invoke(kBlockCopyTemplate));
  emit("dw 24409");  // pop ecx, pop edi
  emit("mov eax," + size);
  emit("dw 51259");       // cmp ecx,eax
  emit("db 125,4");       // jge over the next instruction
  emit("db 198,4,15,0");  // mov byte [edi+ecx],0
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
    emit(program.commands.invoke(kBlockCopyTemplate));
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
    store = "db 221,95,8";  // fstp qword [edi+8]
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
  if (!state.token.literal && symbol && symbol->type == "VARIANT") {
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
  impl_->loadVariable(variable.name, typeOf(variable));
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

void registerAssignment(frontend::StatementTable& table) {
  table.assignment = [](frontend::CompileState& state) { expressions(state).compileAssignment(); };
  table.declaredName = [](frontend::CompileState& state, const frontend::SymbolRecord& target) {
    expressions(state).compileAssignment(target);
  };
}

}  // namespace tarn::codegen
