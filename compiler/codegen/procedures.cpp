// What a procedure symbol says, and the registration of the procedures family.
#include "procedures.h"

#include "codegen.h"
#include "frontend.h"
#include "procedures_internal.h"

namespace tarn::codegen {
namespace procedures {

// The calls and the bodies both take their label from here, so the two must keep agreeing. With
// stack parameters of four dwords, a procedure named Proc becomes "_Proc@16", or "_Proc" when it
// is cdecl.
std::string Signature::entryLabel() const {
  if (isUserProcedure()) return frontend::names::procedureEntry(name);
  if (hasStackParameters()) {
    return "_" + name + (cdecl ? "" : "@" + std::to_string(4 * argumentDwords()));
  }
  return name;
}

Signature signatureOf(const SymbolRecord& symbol) {
  return {symbol.signature(), symbol.name};
}

// Drops what the previous pass left behind. The called set and the ordered list must be emptied
// together: a name is appended to the list only when its insertion into the set is new, so a stale
// set would hide calls from checkCalledProcedures.
void Procedures::beginPass(CompileState& state) {
  open_.reset();
  calledUserProcedures_.clear();
  calledInOrder_.clear();
  loadedLibraries_.clear();
  threadBlocks_.clear();
  OperandHooks& hooks = codegen::expressions(state).hooks();
  // Captures a bare pointer, so the family must outlive these hooks; the handlers registered in
  // the statement table share its ownership.
  hooks.functionCall = [this](ExpressionCompiler& expressions, const SymbolRecord& function) {
    return functionOperand(expressions, function);
  };
  hooks.procedureAddress = [this](ExpressionCompiler& expressions, const std::string& name) {
    loadCodeAddress(expressions.state(), codeAddressOf(expressions.state(), name));
  };
}

}  // namespace procedures

void registerProcedures(frontend::StatementTable& table, FlowForms& forms, OperandSteps& operands,
                        std::shared_ptr<frontend::Declarations> program) {
  using frontend::CompileState;
  using procedures::Procedures;
  // One object serves all the handlers, because they work on shared state: SUB or FUNCTION opens
  // the procedure that RESULT, EXIT and END later read.
  auto family = std::make_shared<Procedures>(program);
  auto bind = [family](void (Procedures::*handler)(CompileState&)) {
    return [family, handler](CompileState& state) { ((*family).*handler)(state); };
  };
  // The flag tells the shared handler which keyword it serves, so that END SUB cannot close a
  // FUNCTION.
  auto bindKind = [family](void (Procedures::*handler)(CompileState&, bool), bool function) {
    return
        [family, handler, function](CompileState& state) { ((*family).*handler)(state, function); };
  };

  auto& keywords = table.keywords;
  keywords["SUB"] = bindKind(&Procedures::procedureStatement, false);
  keywords["FUNCTION"] = bindKind(&Procedures::procedureStatement, true);
  keywords["CALL"] = bind(&Procedures::callStatement);
  keywords["RESULT"] = bind(&Procedures::resultStatement);
  keywords["RETVAL"] = bind(&Procedures::retvalStatement);
  keywords["WAITTHREAD"] = bind(&Procedures::waitThreadStatement);
  keywords["THREAD"] = bind(&Procedures::threadStatement);

  forms.addEnd("SUB", bindKind(&Procedures::endProcedure, false));
  forms.addEnd("FUNCTION", bindKind(&Procedures::endProcedure, true));
  forms.addEnd("THREAD", bind(&Procedures::endThread));
  forms.addExit("SUB", Nesting::Sub, bindKind(&Procedures::exitProcedure, false));
  forms.addExit("FUNCTION", Nesting::Function, bindKind(&Procedures::exitProcedure, true));
  // A thread block counts as an IF block in the nesting, so an open IF satisfies this entry
  // without proving that a thread block is open.
  forms.addExit("THREAD", Nesting::If, bind(&Procedures::exitThread));

  // A procedure name starting a statement is a call; other names go on as before.
  table.addNameStep("procedures",
                    [family](CompileState& state, const frontend::SymbolRecord& name) {
                      // Returning before anything is read or emitted leaves the statement
                      // untouched for the next step.
                      if (!isProcedure(name)) return false;
                      family->namedCall(state, name);
                      return true;
                    });
  // The name given here must also stand in the operand order, or arrange raises its fault.
  operands.numericBuiltin.add(
      "procedures", [family](ExpressionCompiler& expressions, const std::string& upperName) {
        return family->addressOperand(expressions, upperName);
      });
  // A call may precede the body it refers to, so a missing body is looked for in this separate
  // step and not at the call.
  table.addStep(frontend::Hook::CheckReferences, "procedures",
                [family](CompileState& state) { family->checkCalledProcedures(state); });
  table.addStep(frontend::Hook::BeginPass, "procedures",
                [family](CompileState& state) { family->beginPass(state); });
  // The family holds the declarations, so the declarations' hook holds the family only
  // weakly: a strong reference both ways would keep both alive after the compile.
  program->bindLibraryFunction = [weakFamily = std::weak_ptr<Procedures>(family)](
                                     CompileState& state, const frontend::SymbolRecord& function,
                                     const std::string& library, const std::string& exportedName) {
    // The locked pointer keeps the family alive during the binding; once the family is gone, the
    // hook does nothing.
    if (const auto family = weakFamily.lock()) {
      family->bindLibraryFunction(state, function, library, exportedName);
    }
  };
}

}  // namespace tarn::codegen
