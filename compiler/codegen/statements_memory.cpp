// Memory and port statements: copying and filling memory, port output, the processor
// stack, clearing an array or buffer, and writing through an address (BYREF, BYREF$).
#include <iterator>
#include <string>
#include <string_view>

#include "messages.h"
#include "statements_common.h"
#include "statements_simple.h"

namespace tarn::codegen {
namespace {

using stmt::Target;

// MEMCPY destination, source, count; MEMSET destination, value, count.
void memoryBlock(frontend::CompileState& state, Template name) {
  ExpressionCompiler& x = expressions(state);
  constexpr std::string_view kScratch[] = {"tw1", "tw2", "tw3"};
  for (std::size_t k = 0; k < std::size(kScratch); ++k) {
    if (k > 0) stmt::expectComma(state);
    x.compileInteger();
    emit(state, "mov " + std::string(kScratch[k]) + ",eax");
  }
  stmt::invoke(state, name);
}

// OUT, OUTW port, value.
void portOutput(frontend::CompileState& state, std::string_view instruction) {
  ExpressionCompiler& x = expressions(state);
  x.compileInteger();
  emit(state, "mov edx,eax");
  stmt::expectComma(state);
  x.compileInteger();
  emit(state, instruction);
}

// PUSH, POP v: a variable of 4 or 2 bytes on the processor stack.
void stackVariable(frontend::CompileState& state, std::string_view instruction) {
  const Target target = stmt::readDeclaredTarget(state);
  const SymbolRecord& v = target.symbol;
  if (target.element || target.wholeArray) {
    frontend::fail(state, messages::notSupportedFor(messages::kArray));
  }
  if (v.size != 4 && v.size != 2) frontend::fail(state, messages::notSupportedFor(v.type.text()));
  if (instruction == "pop") stmt::checkChangeable(state, target);
  emit(state, std::string(instruction) + " " + v.name);
}

// INITARRAY sets every data byte of an array or buffer variable to 0.
void initArray(frontend::CompileState& state) {
  const Target target = stmt::readDeclaredTarget(state);
  const SymbolRecord& v = target.symbol;
  if (!target.wholeArray && !isStringKind(v.field3)) {
    frontend::fail(state, messages::expected(messages::kArray, v.name));
  }
  emit(state, "invoke hMEMSET," + v.name + ".loc," + v.name + ".len,0");
}

// BYREF address, value: the 32-bit value stored at the address.
void byRef(frontend::CompileState& state) {
  ExpressionCompiler& x = expressions(state);
  x.compileInteger();
  emit(state, code::kPushEax);  // the address
  stmt::expectComma(state);
  x.compileInteger();
  emit(state, code::kPopEdx);
  emit(state, "mov [edx],eax");
}

// BYREF$ address, text: the text and a 0 byte stored at the address, which must have
// room for them.
void byRefText(frontend::CompileState& state) {
  ExpressionCompiler& x = expressions(state);
  x.compileInteger();
  emit(state, code::kPushEax);  // the address
  stmt::expectComma(state);
  x.compileString();
  emit(state, "pop edi");
  emit(state, code::kPushEdiEcx);
  stmt::invoke(state, Template::BlockCopy);
  emit(state, code::kPopEcxEdi);
  emit(state, code::kStoreZeroAtEdiEcx);
}

}  // namespace

void registerMemoryStatements(frontend::StatementTable& table) {
  table.keywords["MEMCPY"] = [](frontend::CompileState& state) {
    memoryBlock(state, Template::CopyMemory);
  };
  table.keywords["MEMSET"] = [](frontend::CompileState& state) {
    memoryBlock(state, Template::FillMemory);
  };
  table.keywords["OUT"] = [](frontend::CompileState& state) { portOutput(state, "out dx,al"); };
  table.keywords["OUTW"] = [](frontend::CompileState& state) { portOutput(state, "out dx,ax"); };
  table.keywords["PUSH"] = [](frontend::CompileState& state) { stackVariable(state, "push"); };
  table.keywords["POP"] = [](frontend::CompileState& state) { stackVariable(state, "pop"); };
  table.keywords["INITARRAY"] = initArray;
  table.keywords["BYREF"] = byRef;
  table.keywords["BYREF$"] = byRefText;
}

}  // namespace tarn::codegen
