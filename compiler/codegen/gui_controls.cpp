// Controls at their CREATE line: each control kind is created by its runtime creator,
// named "w" + the kind (wBUTTON ...), with the record in twDst; wSTATUSBAR also enters
// the bar's handle in the StatusBar field of its form, which keeps it laid out on
// resizes. The members of the controls are in objects_controls.cpp.
#include <algorithm>
#include <iterator>

#include "assembler.h"
#include "codegen.h"
#include "gui_controls_routines.h"
#include "gui_kinds.h"
#include "messages.h"

namespace tarn::codegen::gui {

void callControlRoutine(frontend::CompileState& state, const std::string& routine) {
  const std::string decorated = "_" + routine + "@0";
  const auto* end = std::end(kControlRoutines);
  if (std::find(std::begin(kControlRoutines), end, decorated) == end) {
    frontend::fail(state, std::string(messages::kFatalException));
  }
  assembler::Assembler* assembler = state.assembler;
  if (assembler != nullptr && !assembler->knowsExternal(decorated)) {
    assembler->addExternalName(decorated);
  }
  emit(state, "call " + routine);
}

void createControl(frontend::CompileState& state, const frontend::SymbolRecord& control) {
  emit(state, "lea ebx," + control.name);
  emit(state, "mov twDst,ebx");
  callControlRoutine(state, "w" + control.type.text());
}

}  // namespace tarn::codegen::gui
