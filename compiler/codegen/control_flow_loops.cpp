// WHILE/WEND, DO/LOOP and FOR/NEXT, and the protection of the FOR loop variable.
#include <array>
#include <optional>
#include <string>

#include "control_flow.h"
#include "control_flow_reading.h"
#include "frontend.h"
#include "messages.h"

namespace tarn::codegen {

using assembler::Arg;
using assembler::Mnemonic;
using assembler::Reg;
using frontend::CompileState;
using frontend::emit;
using frontend::fail;

namespace {

// Integer loop variables and the register their loop works in; every other numeric type
// makes a floating loop.
struct IntegerLoop {
  frontend::BasicType type;
  // The part of eax as wide as the variable, so that the add and cmp in emitNext work on operands
  // of equal size.
  std::string_view reg;
};
using frontend::BasicType;
constexpr std::array<IntegerLoop, 5> kIntegerLoops{{{BasicType::Byte, "al"},
                                                    {BasicType::Word, "ax"},
                                                    {BasicType::Short, "ax"},
                                                    {BasicType::Long, "eax"},
                                                    {BasicType::Dword, "eax"}}};

const IntegerLoop* integerLoop(BasicType type) {
  for (const IntegerLoop& loop : kIntegerLoops) {
    if (loop.type == type) return &loop;
  }
  return nullptr;
}

// Int64 loops run on the FPU: a value does not fit in eax, while the 80-bit format holds every
// 64-bit integer exactly.
bool floatingLoop(BasicType type) {
  return isFloating(type) || type == BasicType::Int64;
}

}  // namespace

// The loop label comes before the condition, so that the jump in endWhile evaluates it again on
// each pass. The conditional block opened here stays open until endWhile.
void ControlFlow::whileStatement(CompileState& state) {
  blocks_.push(BlockCode::While);
  blocks_.enter(Nesting::While);
  whiles_.push_back(lineLabel(state, names::kWhileLoop));
  assembler::emitLabel(state.sink, whiles_.back());
  emitIfCondition(state, expressions_.compileCondition());
}

void ControlFlow::wendStatement(CompileState& state) {
  endWhile(state, messages::kDanglingWend);
}

// Ends the innermost WHILE; the caller supplies the error text for a mismatch. The jump back must
// stand inside the conditional block, since a false condition has to fall past it to the exit
// label, which is also the target of EXIT WHILE.
void ControlFlow::endWhile(CompileState& state, std::string_view dangling) {
  if (blocks_.pop() != BlockCode::While) fail(state, std::string(dangling));
  const std::string label = whiles_.back();
  assembler::emitOp(state.sink, Mnemonic::kJmp, Arg::symbol(label));
  assembler::emitEndIf(state.sink);
  assembler::emitLabel(state.sink, names::derived(names::kExit, label));
  blocks_.leave(Nesting::While);
  whiles_.pop_back();
}

void ControlFlow::doStatement(CompileState& state) {
  blocks_.push(BlockCode::Do);
  blocks_.enter(Nesting::Do);
  dos_.push_back(lineLabel(state, names::kDoLoop));
  assembler::emitLabel(state.sink, dos_.back());
}

void ControlFlow::loopStatement(CompileState& state) {
  if (blocks_.pop() != BlockCode::Do) fail(state, messages::dangling("DO"));
  const std::string label = dos_.back();
  const std::string word = flow::readKeyword(state);
  if (word.empty()) {
    assembler::emitOp(state.sink, Mnemonic::kJmp, Arg::symbol(label));
  } else if (word == "UNTIL") {
    // The jump back belongs to the false condition, so the answer of compileCondition is inverted:
    // UNTIL x yields "eax" and tests "!eax", while UNTIL NOT x yields "!eax" and tests "eax".
    const std::string condition = expressions_.compileCondition();
    emitIfCondition(state, condition == "eax" ? "!eax" : "eax");
    assembler::emitOp(state.sink, Mnemonic::kJmp, Arg::symbol(label));
    assembler::emitEndIf(state.sink);
  } else {
    fail(state, messages::expected("UNTIL", word));
  }
  assembler::emitLabel(state.sink, names::derived(names::kExit, label));
  blocks_.leave(Nesting::Do);
  dos_.pop_back();
}

// Rejects the variable of an open FOR, compared by name. A loop is in fors_ only from the end of
// forStatement until nextStatement, so storing its own start value and step is not affected.
void ControlFlow::checkLoopVariable(CompileState& state, const std::string& name) const {
  for (const ForLevel& level : fors_) {
    if (level.variable.name == name) fail(state, messages::needStep(name));
  }
}

void ControlFlow::forStatement(CompileState& state) {
  blocks_.push(BlockCode::For);
  blocks_.enter(Nesting::For);
  // The running number gives each FOR a control block of its own, so nested loops cannot overwrite
  // each other's values. The limit or pass count lies at offset 0 and the step at offset 10, which
  // leaves room for an 80-bit real in each.
  const std::string control = names::numbered(names::kForControl, ++forCount_);
  declareData(state, control, "FORNEXT <>", 20);
  const std::string body = expressions_.uniqueName(names::kForBody, state.line.scan);
  ForLevel level = readLoopVariable(state);
  level.control = control;
  level.body = body;
  compileForStart(state, level);
  const std::string word = flow::readKeyword(state);
  if (word != "TO") fail(state, messages::expected("TO", word));
  if (level.form == ForForm::Floating) {
    expressions_.compileToFpu();
  } else {
    expressions_.compileInteger();
    emit(state, code::kPopEdx);  // the start value
  }
  assembler::emitOp(state.sink, Mnemonic::kLea, Arg::of(Reg::kEdi), Arg::symbol(level.control));
  if (level.form == ForForm::Integer && flow::atStatementEnd(state)) {
    // Counting form: the control block holds the passes still to run.
    level.form = ForForm::Counting;
    // Limit minus start is the number of passes after the first: FOR i = 1 TO 3 stores 2. A start
    // above the limit, as in 3 TO 1, gives -2 and jumps past the loop on the flags of this
    // subtraction.
    assembler::emitOp(state.sink, Mnemonic::kSub, Arg::of(Reg::kEax), Arg::of(Reg::kEdx));
    assembler::emitOp(state.sink, Mnemonic::kJl,
                      Arg::symbol(names::derived(names::kExit, level.body)));
    emit(state, code::kStoreEaxAtEdi);
  } else {
    emit(state, level.form == ForForm::Floating ? code::kFstpTbyteAtEdi
                                                : code::kStoreEaxAtEdi);  // the limit
    compileForStep(state, level);
  }
  assembler::emitLabel(state.sink, level.body);
  fors_.push_back(std::move(level));  // from here on the variable is protected
}

ControlFlow::ForLevel ControlFlow::readLoopVariable(CompileState& state) {
  frontend::readToken(state);
  if (!flow::isName(state.token)) {
    fail(state, messages::expected(messages::kUserName, state.token.text));
  }
  frontend::resolveSuffix(state);
  const std::string name = state.token.text;
  auto& program = expressions_.program();
  const frontend::SymbolRecord* found = program.symbols.find(name);
  const frontend::SymbolRecord variable =
      found ? *found : frontend::declareImplicitly(state, program, name, state.token.cls);
  ForLevel level;
  level.variable = variable;
  if (const IntegerLoop* loop = integerLoop(variable.type.basic())) {
    level.form = ForForm::Integer;
    level.reg = loop->reg;
  } else if (floatingLoop(variable.type.basic())) {
    level.form = ForForm::Floating;
  } else {
    fail(state, messages::notNumber(name));
  }
  // An array of numbers passes the type test above, so its kind is checked separately.
  if (variable.kind == frontend::SymbolKind::Array) fail(state, messages::notNumber(name));
  // An "=" directly after the name arrives as the token's delimiter; acceptChar finds one that
  // follows blanks.
  if (state.token.delimiter != '=' && !flow::acceptChar(state, '=')) {
    fail(state, messages::expected("=", flow::readKeyword(state)));
  }
  return level;
}

// The start value is stored into the variable; the floating loop keeps a copy on the
// FPU for the first test.
void ControlFlow::compileForStart(CompileState& state, const ForLevel& level) {
  if (level.form == ForForm::Floating) {
    expressions_.compileToFpu();
    emit(state, "fld st(0)");
  } else {
    expressions_.compileInteger();
    // Kept on the stack because compiling the limit reuses eax; forStatement pops it into edx.
    emit(state, code::kPushEax);
  }
  checkLoopVariable(state, level.variable.name);  // an enclosing FOR's variable
  expressions_.storeVariable(level.variable);
}

void ControlFlow::compileForStep(CompileState& state, ForLevel& level) {
  const bool floating = level.form == ForForm::Floating;
  if (flow::atStatementEnd(state)) {
    emit(state, "fld1");  // an integer loop without STEP counts instead
  } else {
    const std::string word = flow::readKeyword(state);
    if (word != "STEP") fail(state, messages::expected("STEP", word));
    // A leading minus fixes the direction at compile time: for STEP -2 the 2 is compiled, then
    // negated by emitted code, and the loop goes on while the limit is less than or equal to the
    // variable.
    const bool down = flow::acceptChar(state, '-');
    if (floating) {
      expressions_.compileToFpu();
    } else {
      expressions_.compileInteger();
    }
    if (down) {
      emit(state, floating ? "fchs" : "neg eax");
      level.loopBack = Mnemonic::kJle;
    }
  }
  // Compiling the step may have changed edi, and the first test reads the limit through it without
  // passing the lea in emitNext.
  emit(state, "lea edi," + level.control);
  if (floating) {
    emit(state, code::kFstpTbyteAtEdi10);
    // The first test skips the addition of the step, so a start already past the limit runs no
    // pass. The copy of the start value from compileForStart is still on the FPU for it.
    emit(state, "jmp NXT0" + level.body);
  } else {
    emit(state, "mov [edi+10],eax");
    emit(state, "jmp NXT1" + level.body);
  }
}

void ControlFlow::nextStatement(CompileState& state) {
  if (blocks_.top() != BlockCode::For) fail(state, std::string(messages::kNextWithoutFor));
  blocks_.pop();
  blocks_.leave(Nesting::For);
  const ForLevel level = std::move(fors_.back());
  fors_.pop_back();  // the step may now store into the variable
  // A variable name after NEXT is skipped, not compared: NEXT closes the innermost FOR whatever
  // name follows.
  frontend::skipRestOfStatement(state);
  emitNext(state, level);
}

void ControlFlow::emitNext(CompileState& state, const ForLevel& level) {
  const std::string& v = level.variable.name;
  switch (level.form) {
    case ForForm::Counting:
      assembler::emitOp(state.sink, Mnemonic::kInc, Arg::symbol(v));
      // The dec must come last, since the branch after the switch tests its flags.
      assembler::emitOp(state.sink, Mnemonic::kDec, Arg::symbol(level.control));
      break;
    case ForForm::Integer:
      emit(state, "lea edi," + level.control);
      emit(state, "mov eax,[edi+10]");
      emit(state, "add " + v + "," + level.reg);
      emit(state, names::derived(names::kNextInteger, level.body) + ":");
      emit(state, "mov eax,[edi]");
      emit(state, "cmp " + level.reg + "," + v);
      break;
    case ForForm::Floating:
      emit(state, "lea edi," + level.control);
      // Empties the FPU stack, so that values left there by the body cannot pile up over the
      // passes.
      emit(state, "finit");
      emit(state, code::kFldTbyteAtEdi10);  // the step
      expressions_.loadVariable(level.variable);
      emit(state, "fadd");
      // One copy goes into the variable and the other stays for the comparison, the same stack the
      // first test finds on entry.
      emit(state, "fld st(0)");
      expressions_.storeVariable(level.variable);
      emit(state, "lea edi," + level.control);
      emit(state, names::derived(names::kNextReal, level.body) + ":");
      emit(state, code::kFldTbyteAtEdi);  // the limit
      emit(state, "call hSGN");
      emit(state, "or eax,eax");
      break;
  }
  assembler::emitOp(state.sink, level.loopBack, Arg::symbol(level.body));
  assembler::emitLabel(state.sink, names::derived(names::kExit, level.body));
}

}  // namespace tarn::codegen
