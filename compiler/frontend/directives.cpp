/*
 * Carries out the "$" directives: `handleDirective` takes the word in the current token, looks it
 * up in a table and either runs its action or returns an outcome telling the caller to skip the
 * line, copy it to the listing or start optimizing. The actions read their own arguments from the
 * statement and leave their results in the compile state. Conditional compilation rests on
 * `active` and a stack of its earlier values, which the conditional directives keep in step even
 * inside skipped source.
 */
#include "directives.h"

#include <unordered_map>

#include "lexer.h"
#include "messages.h"
#include "reader.h"

namespace tarn::frontend {
namespace {

// The action is handed its own directive word so that handlers shared by several directives can
// name the right one in their errors.
struct Directive {
  using Action = void (*)(CompileState&, const StatementTable&, const std::string& word);
  Action action;
  bool listed;  // copied to the listing file in the optimizing first pass
};

// The result is a view into the argument, so callers copy it into a string within the same
// expression.
std::string_view trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Reads a required name with its case; an empty one gives "Expected <word>, but got NULL".
std::string readName(CompileState& state, const std::string& word) {
  // The name is returned as a copy because the next token read replaces `token.text`.
  readToken(state);
  if (state.token.text.empty()) fail(state, messages::expected(word, ""));
  return state.token.text;
}

bool isDefined(const CompileState& state, const std::string& name) {
  return state.definedNames.count(name) != 0;
}

// Definitions are counted: a name defined twice stays defined after one `undefine` (2 to 1) and
// goes with the second (1 to 0).
void define(CompileState& state, const std::string& name) {
  ++state.definedNames[name];
}

void undefine(CompileState& state, const std::string& name) {
  auto found = state.definedNames.find(name);
  // The entry must go when its count reaches 0, because `isDefined` tests only whether the name is
  // present. A name that was not defined is ignored.
  if (found != state.definedNames.end() && --found->second == 0) state.definedNames.erase(found);
}

void ifdef(CompileState& state, bool wantDefined, const std::string& word) {
  if (state.conditionalStack.size() == kMaxConditionalDepth) {
    fail(state, messages::conditionalTooDeep(word, kMaxConditionalDepth));
  }
  // The outer state is pushed even in skipped source, so that each nested $ENDIF finds its own
  // entry. There the name is not read and `active` stays false.
  state.conditionalStack.push_back(state.active);
  if (state.active) state.active = isDefined(state, readName(state, word)) == wantDefined;
  skipRestOfStatement(state);
}

void doIfdef(CompileState& s, const StatementTable&, const std::string& w) {
  ifdef(s, true, w);
}
void doIfndef(CompileState& s, const StatementTable&, const std::string& w) {
  ifdef(s, false, w);
}

void doElse(CompileState& state, const StatementTable&, const std::string&) {
  // The top of the stack is the state around the block. If that was inactive, both branches stay
  // skipped; the emptiness test must come first because `back()` needs an entry.
  if (!state.conditionalStack.empty() && state.conditionalStack.back()) {
    state.active = !state.active;
  }
  skipRestOfStatement(state);
}

void doEndif(CompileState& state, const StatementTable&, const std::string&) {
  if (state.conditionalStack.empty()) fail(state, std::string(messages::kDanglingEndif));
  // Restores what held before the matching $IFDEF or $IFNDEF, whichever branch was taken.
  state.active = state.conditionalStack.back();
  state.conditionalStack.pop_back();
  skipRestOfStatement(state);
}

void doApptype(CompileState& state, const StatementTable&, const std::string& word) {
  readToken(state, CaseMode::Upper);
  if (state.token.text.empty()) fail(state, messages::expected(word, ""));
  state.programKind = programKindOf(state.token.text);
  // Lets the source test for a console program with $IFDEF CONSOLE.
  if (state.programKind == ProgramKind::Console) define(state, "CONSOLE");
}

// Text after the last name becomes that name's macro only: "$DEFINE A,B 5" defines A and B and
// stores 5 as the macro of B.
void doDefine(CompileState& state, const StatementTable&, const std::string& word) {
  std::string name;
  do {
    name = readName(state, word);
    define(state, name);
  } while (state.token.delimiter == ',');
  const std::string definition(trim(readRestOfStatement(state)));
  if (!definition.empty()) state.macros.store(name, definition);
}

// Blanks between a name and its "," are allowed.
bool skipToComma(CompileState& state) {
  if (state.token.delimiter == ',') return true;
  LineState& line = state.line;
  if (state.token.delimiter != ' ') return false;
  while (line.scan <= line.statementEnd && line.text[line.scan - 1] == ' ') ++line.scan;
  // Without a comma the list ends here; with one, the scan moves past it so that the next read
  // starts at the following name.
  if (line.scan > line.statementEnd || line.text[line.scan - 1] != ',') return false;
  ++line.scan;
  return true;
}

void doUndef(CompileState& state, const StatementTable&, const std::string& word) {
  do {
    const std::string name = readName(state, word);
    undefine(state, name);
    // The macro goes at once, even if the name's count is still above 0.
    state.macros.remove(name);
  } while (skipToComma(state));
}

// Stores the replacement text without counting the name as defined, so $IFDEF does not see it.
// Unlike in $DEFINE, the text is required.
void doMacro(CompileState& state, const StatementTable&, const std::string& word) {
  const std::string name = readName(state, word);
  const std::string definition(trim(readRestOfStatement(state)));
  if (definition.empty()) fail(state, messages::expected(messages::kDefinition, ""));
  state.macros.store(name, definition);
}

void doInclude(CompileState& state, const StatementTable&, const std::string& word) {
  std::string name = readName(state, word);
  // The lower-case copy serves only the check below, which warns and goes on; the file is opened
  // under the name as written.
  std::string lower = name;
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (lower.find(messages::kForbiddenInclude) != std::string::npos) {
    state.reporter->warning(state, state.line.text);
  }
  if (!state.sourceFiles->exists(name)) {
    // The directory is joined without a separator, so `includeDir` has to end with its own.
    const std::string prefixed = state.options.includeDir + name;
    if (!state.sourceFiles->exists(prefixed)) fail(state, messages::notFound(name));
    name = prefixed;
  }
  // Tested before the file is read and pushed, so the source stack never grows past the limit
  // through an include.
  if (state.includeDepth() == kMaxIncludeDepth)
    fail(state, messages::includeTooDeep(name, kMaxIncludeDepth));
  auto content = state.sourceFiles->read(name);
  if (!content) fail(state, messages::notFound(name));
  pushSource(state, name, std::move(*content));
}

// One handler serves each on/off option, with the field chosen by the template argument. A bad
// argument (-1) leaves the option as it was.
template <auto Member>
void optionOnOff(CompileState& state, const StatementTable&, const std::string&) {
  const int value = readOnOff(state);
  if (value >= 0) state.options.*Member = value == 1;
}

template <auto Member>
void switchOnOff(CompileState& state, const StatementTable&, const std::string&) {
  const int value = readOnOff(state);
  if (value >= 0) state.switches.*Member = value == 1;
}

void doNothing(CompileState&, const StatementTable&, const std::string&) {}

void doUppercase(CompileState& state, const StatementTable&, const std::string&) {
  state.options.upperCase = true;
}

void doOption(CompileState& state, const StatementTable& statements, const std::string&) {
  readToken(state, CaseMode::Upper);
  // Copied because reading the option's argument replaces the token.
  const std::string option = state.token.text;
  if (option == "DIM") {
    readToken(state, CaseMode::Upper);
    if (state.token.text.empty()) fail(state, messages::expected(messages::kTypeWord, ""));
    state.switches.defaultType = state.token.text == "INTEGER" ? "LONG" : state.token.text;
  } else if (option == "ICON") {
    readToken(state);
    declareResource(state, statements, "AppIco", state.token.text);
  } else if (option == "EXPLICIT") {
    // The same flag that $TYPECHECK ON sets.
    state.options.typeCheck = true;
  } else {
    fail(state, messages::optionNotSupported(option));
  }
}

void doResource(CompileState& state, const StatementTable& statements, const std::string& word) {
  const std::string name = readName(state, word);
  readToken(state, CaseMode::Upper);
  if (state.token.text != "AS") fail(state, messages::expected("AS", state.token.text));
  const std::string file = readName(state, word);
  declareResource(state, statements, name, file);
}

// Built on the first call. Keys are upper case to match the word `handleDirective` looks up, and
// $OPTIMIZE needs its entry although its action is not run, or it would be reported as unknown.
const std::unordered_map<std::string, Directive>& directiveTable() {
  static const std::unordered_map<std::string, Directive> table{
      {"$IFDEF", {doIfdef, false}},
      {"$IFNDEF", {doIfndef, false}},
      {"$ELSE", {doElse, false}},
      {"$ENDIF", {doEndif, false}},
      {"$APPTYPE", {doApptype, true}},
      {"$DEFINE", {doDefine, false}},
      {"$UNDEF", {doUndef, false}},
      {"$MACRO", {doMacro, false}},
      {"$INCLUDE", {doInclude, false}},
      {"$ARRAYPOS", {switchOnOff<&Switches::arrayPos>, true}},
      {"$DUPARGERR", {switchOnOff<&Switches::dupArgErr>, true}},
      {"$DUPPROCERR", {switchOnOff<&Switches::dupProcErr>, true}},
      {"$EQUALPREC", {optionOnOff<&Options::equalPrec>, true}},
      {"$ESCAPECHARS", {optionOnOff<&Options::escapeChars>, true}},
      {"$FASTFOR", {doNothing, false}},
      {"$OPTIMIZE", {doNothing, false}},  // handled by optimize() below
      {"$OPTION", {doOption, true}},
      {"$RESOURCE", {doResource, true}},
      {"$SYMBOLTABLE", {optionOnOff<&Options::symbolTable>, false}},
      {"$TYPECHECK", {optionOnOff<&Options::typeCheck>, true}},
      {"$UPPERCASE", {doUppercase, false}},
      {"$X11", {doNothing, false}},
      // Recognised for compatibility; it has no effect.
      {"$GUIOBJ", {doNothing, false}},
  };
  return table;
}

// These are handled even in skipped source; otherwise a skipped block could never be closed.
bool isConditional(const std::string& word) {
  return word == "$IFDEF" || word == "$IFNDEF" || word == "$ELSE" || word == "$ENDIF";
}

// $OPTIMIZE counts only as the first line of the main source. Once optimizing, or in
// the pass over the optimizer's output, it has no further effect (a second restart
// would run the optimizer for ever).
DirectiveOutcome optimize(CompileState& state) {
  if (state.includeDepth() != 0 || state.fileStack.back().lineNumber != 1) {
    fail(state, std::string(messages::kOptimizeNotFirst));
  }
  if (state.options.optimize || state.optimizedPass) return DirectiveOutcome::Done;
  // Set before the restart is requested: from then on this directive returns `Done`, and listed
  // directives are copied instead of run.
  state.options.optimize = true;
  return DirectiveOutcome::StartOptimizing;
}

}  // namespace

DirectiveOutcome handleDirective(CompileState& state, const StatementTable& statements) {
  const std::string word = upperCase(state.token.text);
  // Comes before the lookup, so an unknown directive in skipped source is no error.
  if (!state.active && !isConditional(word)) return DirectiveOutcome::SkipLine;
  const auto found = directiveTable().find(word);
  if (found == directiveTable().end()) fail(state, messages::unknownDirective(word));
  if (word == "$OPTIMIZE") return optimize(state);
  // While optimizing, a listed directive such as $TYPECHECK is passed on without taking effect
  // here, whereas $DEFINE or $INCLUDE still runs.
  if (found->second.listed && state.options.optimize) return DirectiveOutcome::CopyToListing;
  found->second.action(state, statements, word);
  return DirectiveOutcome::Done;
}

// Serves both $RESOURCE and $OPTION ICON. The file is tried as written, then with `resourceDir`
// put directly in front. The resource is counted even when no handler is set.
void declareResource(CompileState& state, const StatementTable& statements, const std::string& name,
                     const std::string& file) {
  std::string found = file;
  if (!state.sourceFiles->exists(found)) {
    found = state.options.resourceDir + file;
    if (!state.sourceFiles->exists(found)) fail(state, messages::resourceNotFound(file));
  }
  if (statements.resource) statements.resource(state, name, found);
  ++state.counters.resources;
}

// Gives 1 for ON, 0 for OFF and -1 otherwise. The error is recorded with `setError`, which
// returns, so callers must test for -1 before using the value.
int readOnOff(CompileState& state) {
  readToken(state, CaseMode::Upper);
  if (state.token.text == "ON") return 1;
  if (state.token.text == "OFF") return 0;
  setError(state, messages::invalidArgument(state.token.text));
  return -1;
}

}  // namespace tarn::frontend
