// Compiling a call of a built-in function: finding its row, reading its argument list
// step by step, and telling the expression compiler where the value ended up.
#include "builtins.h"

#include <unordered_map>

#include "builtins_table.h"
#include "frontend.h"
#include "messages.h"

namespace tarn::codegen {
namespace {

using builtins::Builtin;
using builtins::Call;
using builtins::protectionPrefix;
using builtins::Result;

using Index = std::unordered_map<std::string_view, const Builtin*>;

Index indexOf(const std::vector<Builtin>& table) {
  Index index;
  for (const Builtin& function : table) index.emplace(function.name, &function);
  return index;
}

const Builtin* findIn(const Index& index, std::string_view upperName) {
  const auto found = index.find(upperName);
  return found == index.end() ? nullptr : found->second;
}

const Builtin* findString(std::string_view upperName) {
  static const Index index = indexOf(builtins::stringFunctions());
  return findIn(index, upperName);
}

const Builtin* findNumeric(std::string_view upperName) {
  static const Index index = indexOf(builtins::numericFunctions());
  return findIn(index, upperName);
}

void placeResult(ExpressionCompiler& expressions, Result result) {
  if (result == Result::Eax) {
    expressions.setPlace(Place::Eax);
    expressions.setTypeRecord(kLongValue);
  } else if (result == Result::Fpu) {
    expressions.setPlace(Place::Fpu);
    expressions.setTypeRecord(kReal10Value);
  }
}

// What a hook looks for: its own table, the other family's (a function of the wrong
// kind) and the reports.
struct Family {
  const Builtin* (*find)(std::string_view upperName);
  const Builtin* (*other)(std::string_view upperName);
  bool text;  // the family's results are texts
  std::string (*mismatch)(std::string_view name);
};

const Family kNumeric{findNumeric, findString, false, messages::notNumber};
const Family kString{findString, findNumeric, true, messages::notString};

// Compiles the call when `upperName` is one of the family's functions. A name followed
// by "(" that is not is reported; any other name is left to the caller (an undeclared
// variable).
bool compileFunction(ExpressionCompiler& expressions, const std::string& upperName,
                     const Family& family) {
  frontend::CompileState& state = expressions.state();
  const std::size_t prefix = protectionPrefix(state, upperName);
  const std::string_view name = std::string_view(upperName).substr(prefix);
  const Builtin* function = family.find(name);
  if (function == nullptr) {
    if (state.token.delimiter != '(') return false;
    const std::string written = state.token.text.substr(prefix);
    if (family.other(name) != nullptr) frontend::fail(state, family.mismatch(written));
    frontend::fail(state, messages::functionNotFound(family.text, written));
  }
  Call call(expressions, *function);
  call.compile();
  placeResult(expressions, call.result);
  return true;
}

}  // namespace

void addBuiltinSteps(OperandSteps& steps) {
  steps.numericBuiltin.add("built-in functions",
                           [](ExpressionCompiler& x, const std::string& upperName) {
                             return compileFunction(x, upperName, kNumeric);
                           });
  steps.stringBuiltin.add("built-in functions",
                          [](ExpressionCompiler& x, const std::string& upperName) {
                            return compileFunction(x, upperName, kString);
                          });
  steps.isStringBuiltin.add(
      "built-in functions", [](ExpressionCompiler&, const std::string& upperName) {
        return std::optional<bool>((!upperName.empty() && upperName.back() == '$') ||
                                   findString(upperName) != nullptr);
      });
}

// --- names -----------------------------------------------------------------------------

namespace builtins {

std::size_t protectionPrefix(const frontend::CompileState& state, std::string_view upperName) {
  const std::string& line = state.line.text;
  const std::size_t at = state.errorColumn - 1;
  if (at >= line.size() || frontend::hasWordAt(line, at, upperName)) return 0;
  const bool prefixed = upperName.size() > 1 && upperName.front() == 'V' &&
                        frontend::hasWordAt(line, at, upperName.substr(1));
  return prefixed ? 1 : 0;
}

}  // namespace builtins

// --- one call ------------------------------------------------------------------------------

namespace builtins {

Call::Call(ExpressionCompiler& expressions, const Builtin& function)
    : expressions(expressions), function(function), result(function.result) {}

void Call::compile() {
  // A function without arguments may still be written with an empty list. Any other
  // character the lexer took after the name belongs to what follows: it is given back.
  frontend::CompileState& state = expressions.state();
  const bool listOpen = state.token.delimiter == '(';
  if (!listOpen && state.token.delimiter != 0 && state.token.delimiter != ' ') {
    --state.line.scan;
    state.token.delimiter = ' ';
  }
  for (const Step& step : function.steps) run(step);
  if (arguments_ == 0 && listOpen) moreArguments();
  if (arguments_ > 0 && !expressions.accept(')')) expected(")");
}

void Call::run(const Step& step) {
  switch (step.op) {
    case Op::Emit:
      break;
    case Op::Integer:
      beginArgument();
      expressions.compileInteger();
      break;
    case Op::Number:
      beginArgument();
      expressions.compileToFpu();
      break;
    case Op::NumberWide:
      beginArgument();
      if (expressions.compileNumeric() == Place::Fpu) expressions.moveToEaxWide();
      break;
    case Op::NumberText:
      beginArgument();
      expressions.compileNumberAsText();
      break;
    case Op::Text:
      beginArgument();
      expressions.compileString();
      break;
    case Op::PushedText:
      beginArgument();
      pushText();
      break;
    case Op::OptionalInteger:
      if (!moreArguments()) {
        for (const std::string& line : step.otherwise) emit(line);
        return;
      }
      expressions.compileInteger();
      break;
    case Op::Template:
      emit(expressions.program().commands.invoke(step.entry));
      break;
    case Op::DataItem:
      frontend::declareDataItem(expressions.state(), expressions.program(),
                                std::string(step.item->name), std::string(step.item->definition),
                                step.item->size);
      break;
    case Op::Special:
      step.special(*this);
      break;
  }
  for (const std::string& line : step.lines) emit(line);
}

// When a later argument calls a user function, which may reuse the storage of this
// text (a function's result is the same buffer on every call), the text pushed is a
// copy in a buffer of this place.
void Call::pushText() {
  if (!expressions.userCallInLaterArguments()) {
    expressions.compileStringPushed();
    return;
  }
  const std::size_t position = expressions.state().line.scan;
  expressions.compileString();
  expressions.copyText(position);
  emit(code::kPushEcxEsi);
}

void Call::beginArgument() {
  if (arguments_++ == 0) {
    if (!expressions.accept('(')) expected("(");
  } else if (!expressions.accept(',')) {
    expected(",");
  }
}

bool Call::moreArguments() {
  const bool more = arguments_ == 0 ? expressions.accept('(') : expressions.accept(',');
  if (more) ++arguments_;
  return more;
}

bool Call::hasArgumentList() {
  if (arguments_ > 0) return true;
  if (!expressions.accept('(')) return false;
  ++arguments_;
  return true;
}

std::string Call::readName() {
  frontend::CompileState& state = expressions.state();
  frontend::readToken(state);
  frontend::resolveSuffix(state);
  if (state.token.text.empty() || state.token.literal) {
    const std::string shown = state.token.text.empty() && state.token.delimiter != 0
                                  ? std::string(1, state.token.delimiter)
                                  : state.token.text;
    frontend::fail(state, messages::expected(messages::kName, shown));
  }
  return state.token.text;
}

void Call::expected(std::string_view what) {
  frontend::CompileState& state = expressions.state();
  frontend::readToken(state);
  const frontend::Token& token = state.token;
  const std::string shown = token.text.empty() && token.delimiter != 0 && !token.literal
                                ? std::string(1, token.delimiter)
                                : token.text;
  frontend::fail(state, messages::expected(what, shown));
}

void Call::emit(std::string_view line) {
  frontend::emit(expressions.state(), line);
}

void Call::emit(const code::Line& line) {
  frontend::emit(expressions.state(), line);
}

}  // namespace builtins
}  // namespace tarn::codegen
