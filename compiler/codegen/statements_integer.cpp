// Statements that change a variable in place: the integer arithmetic IADD ... ISHR
// (without the FPU), INC and DEC, SWAP and BYTESWAP.
//
// The integer statements work on integer variables of every size (the register that
// matches: al, ax or eax) except IMUL, IDIV and IMOD, which divide edx:eax and so take
// 32-bit variables only. Every statement here refuses the variable of an open FOR loop,
// which changes only through its STEP. SWAP also exchanges two array elements of the
// same 2- or 4-byte type.
#include <string>
#include <string_view>

#include "frontend.h"
#include "messages.h"
#include "statements_common.h"
#include "statements_simple.h"

namespace tarn::codegen {
namespace {

using stmt::Target;

// The named integer variable an integer statement changes (no array element).
Target readIntegerVariable(frontend::CompileState& state) {
  const Target target = stmt::readDeclaredTarget(state);
  const TypeName& type = target.symbol.type;
  if (target.element || target.wholeArray) {
    frontend::fail(state, messages::notSupportedFor(messages::kArray));
  }
  if (!isNumeric(type.basic()))
    frontend::fail(state, messages::expected(messages::kNumber, type.text()));
  if (!isInteger(type.basic()) || type == BasicType::Int64) {
    frontend::fail(state, messages::notSupportedFor(type.text()));
  }
  stmt::checkChangeable(state, target);
  return target;
}

// IADD, ISUB, IAND, IOR, IXOR v, e: the instruction of the keyword without its "I".
void combine(frontend::CompileState& state, std::string_view instruction) {
  const Target target = readIntegerVariable(state);
  stmt::expectComma(state);
  expressions(state).compileInteger();
  emit(state, std::string(instruction) + " " + target.symbol.name + "," +
                  stmt::integerRegister(target.symbol.type.basic()));
}

// IMUL, IDIV, IMOD v, e: edx:eax by ecx; the product or quotient (eax) or the
// remainder (edx) goes back.
void divide(frontend::CompileState& state, std::string_view keyword) {
  const Target target = readIntegerVariable(state);
  const std::string& name = target.symbol.name;
  if (target.symbol.size != 4)
    frontend::fail(state, messages::notSupportedFor(target.symbol.type.text()));
  stmt::expectComma(state);
  expressions(state).compileInteger();
  emit(state, "mov ecx,eax");
  emit(state, "mov eax," + name);
  if (keyword == "IMUL") {
    emit(state, "xor edx,edx");
    emit(state, "imul ecx");
  } else {
    emit(state, "cdq");  // the dividend's sign into edx
    emit(state, "idiv ecx");
  }
  emit(state, "mov " + name + (keyword == "IMOD" ? ",edx" : ",eax"));
}

// ISHL, ISHR v, n: the count is an integer literal.
void shift(frontend::CompileState& state, std::string_view instruction) {
  const Target target = readIntegerVariable(state);
  stmt::expectComma(state);
  frontend::readToken(state);
  if (state.token.cls != frontend::TokenClass::Integer) {
    frontend::fail(state, messages::expected(messages::kIntegerValue, state.token.text));
  }
  emit(state, std::string(instruction) + " " + target.symbol.name + "," + state.token.text);
}

// INC and DEC of a floating or INT64 variable, or of an array element: the value on the
// FPU, one or the amount added or taken away, and the store of an assignment.
void stepOnFpu(frontend::CompileState& state, const Target& target, const stmt::Rewind& variable,
               bool up) {
  ExpressionCompiler& x = expressions(state);
  if (target.element) emit(state, code::kPushEsi);  // the element waits for its value
  stmt::rewind(state, variable);
  x.compileToFpu();
  if (x.accept(',')) {
    x.compileToFpu();
  } else {
    emit(state, "fld1");
  }
  emit(state, up ? "fadd" : "fsub");
  x.setPlace(Place::Fpu);
  x.setTypeRecord(kReal10Value);
  x.storeValue(target.symbol, target.element);
}

void step(frontend::CompileState& state, bool up) {
  const stmt::Rewind variable = stmt::markPosition(state);
  const auto target = stmt::readTarget(state);
  if (!target) frontend::fail(state, std::string(messages::kSourceOperandNotFound));
  const TypeName type =
      target->wholeArray ? TypeName(std::string(messages::kArray)) : target->symbol.type;
  if (!isNumeric(type.basic()))
    frontend::fail(state, messages::expected(messages::kNumber, type.text()));
  stmt::checkChangeable(state, *target);
  if (target->element || !isInteger(type.basic()) || type == BasicType::Int64) {
    return stepOnFpu(state, *target, variable, up);
  }
  const std::string& name = target->symbol.name;
  ExpressionCompiler& x = expressions(state);
  if (!x.accept(',')) {
    emit(state, (up ? "inc " : "dec ") + name);
    return;
  }
  x.compileInteger();
  emit(state, (up ? "add " : "sub ") + name + "," + stmt::integerRegister(type.basic()));
}

// One side of a SWAP: its address is pushed when it is an array element.
Target readSwapped(frontend::CompileState& state) {
  const Target target = stmt::readDeclaredTarget(state);
  if (target.wholeArray) frontend::fail(state, messages::notSupportedFor(messages::kArray));
  stmt::checkChangeable(state, target);
  if (target.element) emit(state, code::kPushEsi);
  return target;
}

// SWAP a, b: two variables (or array elements) of one type of 4 or 2 bytes.
void swap(frontend::CompileState& state) {
  const Target first = readSwapped(state);
  stmt::expectComma(state);
  const Target second = readSwapped(state);
  const SymbolRecord& a = first.symbol;
  const SymbolRecord& b = second.symbol;
  if (a.type != b.type) frontend::fail(state, std::string(messages::kTypeMismatch));
  if (a.size != 4 && a.size != 2) frontend::fail(state, messages::notSupportedFor(a.type.text()));
  if (!first.element && !second.element) {
    emit(state, "push " + a.name);
    emit(state, "push " + b.name);
    emit(state, "pop " + a.name);
    emit(state, "pop " + b.name);
    return;
  }
  // Elements are exchanged through registers of their size.
  if (second.element) emit(state, "pop edi");
  if (first.element) emit(state, "pop esi");
  const std::string left = first.element ? "[esi]" : a.name;
  const std::string right = second.element ? "[edi]" : b.name;
  const bool word = a.size == 2;
  const std::string ra = word ? "ax" : "eax";
  const std::string rd = word ? "dx" : "edx";
  emit(state, "mov " + ra + "," + left);
  emit(state, "mov " + rd + "," + right);
  emit(state, "mov " + left + "," + rd);
  emit(state, "mov " + right + "," + ra);
}

// BYTESWAP v: the byte order of a 32-bit variable reversed.
void byteSwap(frontend::CompileState& state) {
  const Target target = stmt::readDeclaredTarget(state);
  const SymbolRecord& v = target.symbol;
  if (target.element || target.wholeArray || v.field3 != frontend::DataKind::Dword) {
    frontend::fail(state, std::string(messages::kTypeMismatch));
  }
  stmt::checkChangeable(state, target);
  emit(state, "mov eax," + v.name);
  emit(state, "bswap eax");
  emit(state, "mov " + v.name + ",eax");
}

constexpr std::string_view kCombining[] = {"ADD", "SUB", "AND", "OR", "XOR"};
constexpr std::string_view kDividing[] = {"IMUL", "IDIV", "IMOD"};
constexpr std::string_view kShifting[] = {"SHL", "SHR"};

}  // namespace

void registerIntegerStatements(frontend::StatementTable& table) {
  for (std::string_view instruction : kCombining) {
    table.keywords["I" + std::string(instruction)] = [instruction](frontend::CompileState& state) {
      combine(state, instruction);
    };
  }
  for (std::string_view keyword : kDividing) {
    table.keywords[std::string(keyword)] = [keyword](frontend::CompileState& state) {
      divide(state, keyword);
    };
  }
  for (std::string_view instruction : kShifting) {
    table.keywords["I" + std::string(instruction)] = [instruction](frontend::CompileState& state) {
      shift(state, instruction);
    };
  }
  table.keywords["INC"] = [](frontend::CompileState& state) { step(state, true); };
  table.keywords["DEC"] = [](frontend::CompileState& state) { step(state, false); };
  table.keywords["SWAP"] = swap;
  table.keywords["BYTESWAP"] = byteSwap;
}

}  // namespace tarn::codegen
