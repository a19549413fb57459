// PRINT: items separated by ";" written to standard output, each a string or a number
// converted to text; a line end follows unless the statement ends with ";". The word
// ELSE (of a single-line IF) ends the list.
#include "codegen.h"
#include "expressions_internal.h"
#include "frontend.h"
#include "messages.h"
#include "statements_common.h"

namespace tarn::codegen {
namespace {

// A VARIANT variable that is a whole item prints as the text its string expression
// gives (a number held in it as that number's text).
bool variantItem(frontend::CompileState& state, ExpressionCompiler& expressions) {
  const stmt::Rewind start = stmt::markPosition(state);
  frontend::readToken(state);
  const frontend::Token token = state.token;
  const auto symbol = expressions.program().symbols.find(token.text);
  bool alone = token.delimiter == ';' || token.delimiter == 0;
  if (token.delimiter == ' ') alone = expressions.atStatementEnd() || expressions.accept(';');
  stmt::rewind(state, start);
  return alone && !token.literal && symbol && symbol->type == BasicType::Variant &&
         !isArray(*symbol);
}

void print(frontend::CompileState& state) {
  Generator& generator = codegen::generator(state);
  ExpressionCompiler& expressions = generator.expressions;
  if (state.programKind != frontend::ProgramKind::Console && !generator.consoleShown &&
      state.reporter != nullptr) {
    state.reporter->warning(state, std::string(messages::kPrintWithoutConsole));
  }
  bool lineEnd = true;
  while (!expressions.atStatementEnd() && !expressions.atKeyword("ELSE")) {
    if (expressions.accept(';')) {
      lineEnd = false;
      continue;
    }
    if (expressions.startsString() || variantItem(state, expressions)) {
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
