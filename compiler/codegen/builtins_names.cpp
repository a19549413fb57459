// The numeric functions whose argument is a name rather than a value: the size, type
// or address of a variable and the bounds of an array.
//
// Decisions:
// - SIZEOF of a variable is the size its declaration recorded (for an array, one
//   element; for a string, its descriptor); of a type name, the type's size.
// - VARPTR of an array element is the element's address, of a member of a user type
//   the member's; an array name alone gives its descriptor's address.
// - VARTYPE and VARPTR of a name never declared declare it, as any other use would.
#include <optional>
#include <string>

#include "builtins_table.h"
#include "expressions_internal.h"
#include "frontend.h"
#include "messages.h"

namespace tarn::codegen::builtins {
namespace {

const SymbolRecord* findSymbol(Call& call, const std::string& name) {
  return call.expressions.program().symbols.find(name);
}

// The record of a variable, declared now when the program has not declared it.
SymbolRecord variable(Call& call, const std::string& name) {
  if (auto symbol = findSymbol(call, name)) return *symbol;
  frontend::CompileState& state = call.expressions.state();
  return frontend::declareImplicitly(state, call.expressions.program(), name, state.token.cls);
}

int typeCode(const TypeName& type) {
  if (type == BasicType::String) return 2;
  if (isFloating(type.basic())) return 1;
  if (type == BasicType::Variant) return 3;
  return 0;
}

void bound(Call& call, int table) {
  call.beginArgument();
  const std::string name = call.readName();
  const auto array = findSymbol(call, name);
  if (!array || !isArray(*array)) {
    frontend::fail(call.expressions.state(), messages::notArray(name));
  }
  const bool dimension = call.moreArguments();
  if (dimension) call.expressions.compileInteger();
  call.emit("lea ebx," + name);
  call.emit("add ebx," + std::to_string(table));
  if (!dimension) call.emit("mov eax,1");
  call.emit(code::kLoadEaxFromEbxTable);
}

}  // namespace

void sizeOf(Call& call) {
  call.beginArgument();
  const std::string name = call.readName();
  const auto symbol = findSymbol(call, name);
  if (symbol && !isProcedure(*symbol) && !frontend::isLabel(*symbol)) {
    call.emit("mov eax," + std::to_string(symbol->size));
    return;
  }
  // A type word such as DWORD is also a word of the assembly language: its "v" goes.
  const std::string written =
      name.substr(protectionPrefix(call.expressions.state(), frontend::upperCase(name)));
  const frontend::DataType* type =
      call.expressions.program().types.find(frontend::upperCase(written));
  if (type == nullptr) frontend::fail(call.expressions.state(), messages::sizeUnknown(written));
  call.emit("mov eax," + std::to_string(type->size));
}

void variablePointer(Call& call) {
  call.beginArgument();
  const std::string name = call.readName();
  const SymbolRecord record = variable(call, name);
  frontend::CompileState& state = call.expressions.state();
  if (isArray(record) && state.token.delimiter == '(') {
    call.expressions.elementAddress(record);
    call.emit("mov eax,esi");
    return;
  }
  if (isUserType(record) && state.token.delimiter == '.') {
    frontend::readToken(state);
    frontend::resolveTypeSuffix(state);
    const std::string member = state.token.text;
    if (!findSymbol(call, name + "." + member))
      frontend::fail(state, messages::notMember(member, name));
    call.emit("lea eax," + name + "." + member);
    return;
  }
  call.emit("lea eax," + name);
}

void objectPointer(Call& call) {
  call.beginArgument();
  const std::string name = call.readName();
  if (!findSymbol(call, name)) frontend::fail(call.expressions.state(), messages::notDefined(name));
  call.emit("lea eax," + name);
}

void variableType(Call& call) {
  call.beginArgument();
  const SymbolRecord record = variable(call, call.readName());
  call.emit("mov eax," + std::to_string(typeCode(record.type)));
}

void lowerBound(Call& call) {
  bound(call, code::kArrayLowerBounds);
}
void upperBound(Call& call) {
  bound(call, code::kArrayUpperBounds);
}

}  // namespace tarn::codegen::builtins
