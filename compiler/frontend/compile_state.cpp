/*
 * Turns a program-type word into its kind, records the run's error and hands generated code to the
 * state's sink.
 */
#include "compile_state.h"

#include <utility>

namespace tarn::frontend {

ProgramKind programKindOf(std::string_view word) {
  static constexpr std::pair<std::string_view, ProgramKind> kKinds[] = {
      {"CONSOLE", ProgramKind::Console},
      {"GUI", ProgramKind::Gui},
      {"CGI", ProgramKind::Cgi},
      {"DLL", ProgramKind::Dll},
      {"OBJ", ProgramKind::Obj}};
  for (const auto& [name, kind] : kKinds) {
    // The comparison is case-sensitive, so "gui" would give Other.
    if (name == word) return kind;
  }
  return ProgramKind::Other;
}

void setError(CompileState& state, std::string text) {
  if (!state.hasError()) state.errorText = std::move(text);
}

void fail(CompileState& state, std::string text) {
  // An error already pending keeps its text, yet the statement is still abandoned.
  setError(state, std::move(text));
  throw CompileAbort{};
}

void emit(CompileState& state, std::string_view text) {
  // With no sink set, generated text is dropped without an error.
  if (state.sink != nullptr) state.sink->emit(text);
}

void emit(CompileState& state, const code::Line& line) {
  if (state.sink == nullptr) return;
  if (line.isWord()) {
    state.sink->emitWord(line.wordValue());
  } else {
    state.sink->emitBytes(line.data());
  }
}

}  // namespace tarn::frontend
