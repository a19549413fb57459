// Code addresses and threads: CODEPTR, CALLBACK, CREATETHREAD and WAITTHREAD as
// operands, the WAITTHREAD statement, and THREAD blocks with EXIT THREAD.
#include "codegen.h"
#include "frontend.h"
#include "messages.h"
#include "procedures_internal.h"

namespace tarn::codegen::procedures {
namespace {

using frontend::fail;

void expect(CompileState& state, ExpressionCompiler& expressions, char c) {
  if (expressions.accept(c)) return;
  frontend::readToken(state);
  fail(state, tarn::messages::expected(std::string(1, c), state.token.text));
}

// The flag of a THREAD block: "T" + its end label without "twIF".
std::string threadFlag(const std::string& endLabel) {
  return frontend::names::companion(frontend::names::kThreadFlag, endLabel);
}

}  // namespace

// The code address of a procedure; a name not declared yet must become a user
// procedure before the source ends.
std::string Procedures::codeAddressOf(CompileState& state, const std::string& name) {
  const SymbolRecord* symbol = program_->symbols.lookup(name);
  if (symbol == nullptr) {
    controlFlow(state).referenceLabel(name);
    return frontend::names::procedureEntry(name);
  }
  if (!isProcedure(*symbol)) fail(state, tarn::messages::expected("SUB", name));
  const Signature signature = signatureOf(*symbol);
  if (signature.isUserProcedure() && calledUserProcedures_.insert(name).second) {
    calledInOrder_.push_back(name);
  }
  return signature.entryLabel();
}

// lea eax,label with the assembler told that a code address is taken.
void Procedures::loadCodeAddress(CompileState& state, const std::string& label) {
  if (state.assembler != nullptr) state.assembler->setCodeAddressMode(true);
  codegen::expressions(state).emit("lea eax," + label);
  if (state.assembler != nullptr) state.assembler->setCodeAddressMode(false);
}

bool Procedures::addressOperand(ExpressionCompiler& expressions, const std::string& upperName) {
  const bool address = upperName == "CODEPTR" || upperName == "CALLBACK";
  const bool create = upperName == "CREATETHREAD";
  if (!address && !create && upperName != "WAITTHREAD") return false;
  CompileState& state = expressions.state();
  expect(state, expressions, '(');
  if (upperName == "WAITTHREAD") {
    expressions.compileInteger();
    expressions.emit(code::kPushEax);  // the thread handle
    expressions.emit("call tWAIT1");
  } else {
    frontend::readToken(state);
    frontend::resolveTypeSuffix(state);
    const std::string name = state.token.text;
    if (name.empty() || state.token.literal) fail(state, tarn::messages::expected("SUB", name));
    loadCodeAddress(state, codeAddressOf(state, name));
    if (create) {
      expressions.emit(code::kPushEax);  // the procedure
      if (expressions.accept(',')) {
        expressions.compileInteger();
        // A user procedure reads its argument from its first parameter.
        const SymbolRecord* procedure = program_->symbols.lookup(name);
        const Signature signature = procedure ? signatureOf(*procedure) : Signature{};
        if (signature.isUserProcedure() && !signature.parameters.empty()) {
          const SymbolRecord* first = program_->symbols.lookup(signature.parameters[0].name);
          if (first != nullptr && isNumeric(first->type.basic())) expressions.storeVariable(*first);
        }
      } else {
        expressions.emit(code::kXorEaxEax);  // no argument
      }
      expressions.emit(code::kPushEax);  // the argument
      expressions.emit("call tCREATE");
    }
  }
  expect(state, expressions, ')');
  expressions.setTypeRecord(kLongValue);
  expressions.setPlace(Place::Eax);
  return true;
}

void Procedures::waitThreadStatement(CompileState& state) {
  ExpressionCompiler& expressions = codegen::expressions(state);
  expressions.compileInteger();
  expressions.emit(code::kPushEax);
  expressions.emit("call tWAIT");
}

void Procedures::threadStatement(CompileState& state) {
  const std::string endLabel = controlFlow(state).openIfBlock(state);
  const std::string flag = threadFlag(endLabel);
  frontend::declareDataItem(state, *program_, flag, "dd 1", 4);
  threadBlocks_.insert(endLabel);
  frontend::emit(state, "mov eax," + flag);
  frontend::emit(state, ".IF eax");
}

void Procedures::endThread(CompileState& state) {
  ControlFlow& flow = controlFlow(state);
  if (threadBlocks_.count(flow.ifEndLabel()) == 0) fail(state, tarn::messages::dangling("THREAD"));
  flow.closeIfBlock(state, "THREAD");
}

// EXIT THREAD clears the block's flag, so that it does not run again, and leaves it as
// EXIT IF does.
void Procedures::exitThread(CompileState& state) {
  const std::string endLabel = controlFlow(state).ifEndLabel();
  if (threadBlocks_.count(endLabel) == 0) fail(state, tarn::messages::cannotExit("THREAD"));
  frontend::emit(state, "mov " + threadFlag(endLabel) + ",0");
  frontend::emit(state, "jmp " + endLabel);
}

}  // namespace tarn::codegen::procedures
