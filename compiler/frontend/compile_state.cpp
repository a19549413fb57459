#include "compile_state.h"

namespace tarn::frontend {

void setError(CompileState& state, std::string text) {
  if (!state.hasError()) state.errorText = std::move(text);
}

void fail(CompileState& state, std::string text) {
  setError(state, std::move(text));
  throw CompileAbort{};
}

void emit(CompileState& state, std::string_view text) {
  if (state.sink != nullptr) state.sink->emit(text);
}

}  // namespace tarn::frontend
