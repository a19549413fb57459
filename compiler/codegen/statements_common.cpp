/*
 * Reads the operands of simple statements and emits the small pieces of code they share. Reading
 * moves state.line.scan and replaces state.token, so code that only looks ahead either saves both
 * and restores them, or walks the line text without reading tokens. Some readers also emit code as
 * they go, and restoring the position does not take that code back. Errors go through
 * frontend::fail.
 */
#include "statements_common.h"

#include "control_flow_reading.h"
#include "frontend.h"
#include "messages.h"

namespace tarn::codegen::stmt {
namespace {

// The member of a user-type variable named after its ".".
SymbolRecord readMember(CompileState& state, const SymbolRecord& variable) {
  if (state.token.delimiter != '.') {
    frontend::fail(state, messages::expectedMember(peekToken(state)));
  }
  frontend::readToken(state);
  frontend::resolveTypeSuffix(state);
  const std::string member = state.token.text;
  // Members are symbols of their own under a joined name: member X of variable P is looked up as
  // "P.X".
  const auto found = expressions(state).program().symbols.find(variable.name + "." + member);
  if (!found) frontend::fail(state, messages::notMember(member, variable.name));
  return *found;
}

// Visits the characters of the rest of the statement that stand outside parentheses
// and string literals, until `visit` returns true.
template <class Visit>
void walkTopLevel(const CompileState& state, Visit visit) {
  const frontend::LineState& line = state.line;
  int depth = 0;
  bool quoted = false;
  // Positions count from 1 and statementEnd is included, hence the pos - 1 when indexing the text.
  for (std::size_t pos = line.scan; pos <= line.statementEnd; ++pos) {
    const char c = line.text[pos - 1];
    // A closing quote has already ended the literal here, so it is visited while the opening one
    // is skipped. A doubled quote toggles twice and leaves the state as it was.
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (depth == 0 && visit(c, pos)) return;
  }
}

}  // namespace

std::optional<Target> readTarget(CompileState& state) {
  frontend::readToken(state);
  if (!flow::isName(state.token)) {
    frontend::fail(state, messages::expected(messages::kVariable, state.token.text));
  }
  frontend::resolveSuffix(state);
  ExpressionCompiler& x = expressions(state);
  const auto symbol = x.program().symbols.find(state.token.text);
  if (!symbol) return std::nullopt;
  Target target{*symbol};
  if (isUserType(*symbol)) {
    target.symbol = readMember(state, *symbol);
  } else if (isArray(*symbol) && state.token.delimiter == '(') {
    // The address goes into esi at this point, so code emitted later must keep esi until the
    // element is used.
    x.elementAddress(*symbol);
    flow::skipBlanks(state);  // the statement may end here
    target.element = true;
  } else {
    target.wholeArray = isArray(*symbol);
  }
  return target;
}

Target readDeclaredTarget(CompileState& state) {
  const auto target = readTarget(state);
  if (!target) frontend::fail(state, messages::unknownVariable(state.token.text));
  return *target;
}

void expectComma(CompileState& state) {
  if (!expressions(state).accept(',')) {
    frontend::fail(state, messages::expected(",", peekToken(state)));
  }
}

std::string peekToken(CompileState& state) {
  const Rewind mark = markPosition(state);
  frontend::readToken(state);
  std::string text = state.token.text;
  rewind(state, mark);
  return text;
}

Rewind markPosition(const CompileState& state) {
  // Only the scan position and the token are copied; emitted code and declared symbols stay after
  // a rewind.
  return {state.line.scan, state.token};
}

void rewind(CompileState& state, const Rewind& mark) {
  state.line.scan = mark.scan;
  state.token = mark.token;
}

std::vector<std::size_t> argumentStarts(CompileState& state) {
  flow::skipBlanks(state);
  // The list is never empty, even when no argument follows. With the scan at 1, the text a,(b,c),d
  // gives 1, 3 and 9: the comma at 5 is inside parentheses.
  std::vector<std::size_t> starts{state.line.scan};
  walkTopLevel(state, [&](char c, std::size_t pos) {
    if (c == ',') starts.push_back(pos + 1);
    return false;
  });
  return starts;
}

char firstSeparator(CompileState& state) {
  char found = 0;
  walkTopLevel(state, [&](char c, std::size_t) {
    if (c == ',' || c == ';') found = c;
    return found != 0;
  });
  return found;
}

bool resourceName(CompileState& state) {
  ExpressionCompiler& x = expressions(state);
  const Rewind start = markPosition(state);
  frontend::readToken(state);
  const frontend::Token word = state.token;
  // A quoted "RESOURCE" is a literal and falls through to the string expression.
  if (!word.literal && frontend::upperCase(word.text) == "RESOURCE" && word.delimiter == '(') {
    frontend::readToken(state);
    if (state.token.cls != frontend::TokenClass::Integer) {
      frontend::fail(state, messages::expected(messages::kImmediateInt, state.token.text));
    }
    emit(state, "mov esi," + state.token.text);
    if (!x.accept(')')) frontend::fail(state, messages::expected(")", peekToken(state)));
    return true;
  }
  const auto symbol = word.literal ? nullptr : x.program().symbols.find(word.text);
  if (symbol && symbol->type == "RES") {
    emit(state, "lea esi," + x.stringConstant(word.text, start.scan));
    return true;
  }
  // The word read above may be only the start of a longer expression, so the string is compiled
  // from the saved position.
  rewind(state, start);
  x.compileString();
  return false;
}

void invoke(CompileState& state, Template name) {
  emit(state, expressions(state).program().commands.invoke(name));
}

void checkChangeable(CompileState& state, const Target& target) {
  // An element is exempt because its symbol is the array, not a variable of its own.
  if (!target.element) controlFlow(state).checkLoopVariable(state, target.symbol.name);
}

std::string integerRegister(BasicType type) {
  if (type == BasicType::Byte) return "al";
  if (type == BasicType::Word || type == BasicType::Short) return "ax";
  // Every type not named above gets the full register, including any that is not an integer.
  return "eax";
}

}  // namespace tarn::codegen::stmt
