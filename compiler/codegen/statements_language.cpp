// Inline assembly, and the words of the language that this compiler does not build.
//
// ASM on a line of its own passes every following line unchanged to the assembler, up
// to the line that holds END ASM; ASM followed by text passes that text as one line.
// A source that ends inside an ASM block is reported as missing its END ASM.
//
// ARRAYREF, ARRAYREF$, BEGIN and POPUP have no agreed meaning as statements: they are
// rejected with a clear report instead of being compiled to nothing.
#include <string>
#include <string_view>

#include "frontend.h"
#include "messages.h"
#include "statements_common.h"
#include "statements_simple.h"

namespace tarn::codegen {
namespace {

constexpr std::string_view kRejected[] = {"ARRAYREF", "ARRAYREF$", "BEGIN", "POPUP"};

void assembly(frontend::CompileState& state) {
  const std::string text = frontend::readRestOfStatement(state);
  if (text.find_first_not_of(' ') == std::string::npos) {
    state.inlineAssembly = true;
  } else {
    emit(state, text);
  }
}

void endAssembly(frontend::CompileState& state) {
  if (!state.inlineAssembly) frontend::fail(state, tarn::messages::dangling("ASM"));
  state.inlineAssembly = false;
}

}  // namespace

void registerLanguageStatements(frontend::StatementTable& table, FlowForms& forms) {
  table.keywords["ASM"] = assembly;
  forms.addEnd("ASM", endAssembly);
  table.addStep(frontend::Hook::CheckOpenBlocks, "inline assembly",
                [](frontend::CompileState& state) {
                  if (state.inlineAssembly)
                    frontend::fail(state, tarn::messages::missing("END ASM"));
                });
  for (std::string_view keyword : kRejected) {
    table.keywords[std::string(keyword)] = [keyword](frontend::CompileState& state) {
      frontend::fail(state, messages::statementNotSupported(keyword));
    };
  }
}

}  // namespace tarn::codegen
