// EXIT, GOTO, GOSUB, RETURN and the END of the program.
#include <string>

#include "control_flow.h"
#include "control_flow_reading.h"
#include "frontend.h"
#include "messages.h"

namespace tarn::codegen {

using frontend::CompileState;
using frontend::emit;
using frontend::fail;
using frontend::Template;

namespace {

// The data record of the socket library, declared when a program uses sockets.
constexpr const char* kSocketData = "WSAStart";

}  // namespace

void ControlFlow::exitStatement(CompileState& state, const FlowForms& forms) {
  const std::string word = flow::readKeyword(state);
  std::string target;
  if (word == "DO") {
    if (!dos_.empty()) target = names::derived(names::kExit, dos_.back());
  } else if (word == "WHILE") {
    if (!whiles_.empty()) target = names::derived(names::kExit, whiles_.back());
  } else if (word == "FOR") {
    if (!fors_.empty()) target = names::derived(names::kExit, fors_.back().body);
  } else if (word == "IF" || word == "RUNONCE") {
    target = ifEndLabel();  // a single-line IF has no end label to leave to
  } else if (word == "SELECT") {
    if (!selects_.empty()) target = selects_.back().endLabel;
  } else if (const FlowForms::ExitForm* form = forms.exit(word)) {
    requireOutsideUse(state);
    if (blocks_.depth(form->inside) == 0) fail(state, messages::cannotExit(word));
    return form->handler(state);
  } else {
    fail(state, std::string(messages::kExitWhat));
  }
  if (target.empty()) fail(state, messages::cannotExit(word));
  assembler::emitOp(state.sink, assembler::Mnemonic::kJmp, assembler::Arg::symbol(target));
}

void ControlFlow::requireOutsideUse(CompileState& state) const {
  if (blocks_.depth(Nesting::Use) > 0) fail(state, std::string(messages::kInvalidInUse));
}

void ControlFlow::gotoStatement(CompileState& state) {
  jumpToTarget(state, "jmp ");
}

void ControlFlow::gosubStatement(CompileState& state) {
  jumpToTarget(state, "call ");
}

// The target is a label name or a line number, which names the label "L" + number.
void ControlFlow::jumpToTarget(CompileState& state, const std::string& instruction) {
  frontend::readToken(state);
  const frontend::Token& token = state.token;
  std::string label = token.text;
  if (token.cls == frontend::TokenClass::Integer) {
    label.insert(0, "L");
  } else if (!flow::isName(token)) {
    fail(state, messages::expected(messages::kLabel, token.text));
  } else if (frontend::isReservedWord(frontend::upperCase(label))) {
    fail(state, messages::reserved(label));
  }
  referenceLabel(label);
  emit(state, instruction + label);
}

void ControlFlow::returnStatement(CompileState& state) {
  requireOutsideUse(state);
  assembler::emitOp(state.sink, assembler::Mnemonic::kRet);
}

// END ends the process wherever it runs, also inside a GOSUB routine or a procedure,
// where a "ret" would only return to the caller, and inside an open block: blocks left
// open are found when the source ends, so that IF done THEN END compiles.
void ControlFlow::endProgram(CompileState& state) {
  frontend::Declarations& program = expressions_.program();
  if (program.symbols.contains(kSocketData)) {
    emit(state, code::kPushEax);
    emit(state, "call WSACleanup");
    emit(state, code::kPopEax);
  }
  emit(state, code::kXorEaxEax);  // exit code 0
  emit(state, program.commands.invoke(Template::Exit));
}

void ControlFlow::referenceLabel(const std::string& label) {
  if (referenced_.insert(label).second) references_.push_back(label);
}

void ControlFlow::declareData(CompileState& state, const std::string& name,
                              const std::string& definition, std::uint32_t size) {
  frontend::declareDataItem(state, expressions_.program(), name, definition, size);
}

}  // namespace tarn::codegen
