// PRINT: items separated by ";" written to standard output, each a string or a number
// converted to text; a line end follows unless the statement ends with ";". The word
// ELSE (of a single-line IF) ends the list.
#include "codegen.h"
#include "expressions_messages.h"

namespace tarn::codegen {
namespace {

void print(frontend::CompileState& state) {
  Generator& generator = codegen::generator(state);
  ExpressionCompiler& expressions = generator.expressions;
  if (state.programKind != "CONSOLE" && !generator.consoleShown && state.reporter != nullptr) {
    state.reporter->warning(state, std::string(messages::kPrintWithoutConsole));
  }
  bool lineEnd = true;
  while (!expressions.atStatementEnd() && !expressions.atKeyword("ELSE")) {
    if (expressions.accept(';')) {
      lineEnd = false;
      continue;
    }
    if (expressions.startsString()) {
      expressions.compileString();
      if (state.options.escapeChars) frontend::emit(state, "call hESCAPE");
    } else {
      expressions.compileNumberAsText();
    }
    frontend::emit(state, "call printtext");
    lineEnd = !expressions.accept(';');
    if (lineEnd) break;
  }
  if (lineEnd) frontend::emit(state, "call printcrlf");
}

}  // namespace

void registerPrint(frontend::StatementTable& table) {
  table.keywords["PRINT"] = print;
}

}  // namespace tarn::codegen
