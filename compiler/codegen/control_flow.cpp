// The block state of the control flow, the seams of the statement loop (single-line IF,
// WITH members, the checks at the end of the source) and the dispatch of END.
#include "control_flow.h"

#include <string_view>
#include <utility>

#include "codegen.h"
#include "control_flow_reading.h"
#include "frontend.h"
#include "messages.h"

namespace tarn::codegen {

using frontend::CompileState;
using frontend::fail;
using frontend::Hook;

// The hook keeps a bare pointer to this object, so the object must stay at its address for as long
// as the expression compiler can store; that is why copying is deleted. Generator declares its
// expressions before its flow, so the reference is already valid here.
ControlFlow::ControlFlow(ExpressionCompiler& expressions) : expressions_(expressions) {
  expressions_.hooks().checkStoreTarget = [this](CompileState& state, const std::string& name) {
    checkLoopVariable(state, name);
  };
}

// Registering a word twice keeps the later handler. A handler for IF, RUNONCE, SELECT, WHILE or
// WITH would not be reached, because endStatement tests those words before it looks here.
void FlowForms::addEnd(const std::string& word, Handler handler) {
  ends_[word] = std::move(handler);
}

void FlowForms::addExit(const std::string& word, Nesting inside, Handler handler) {
  exits_[word] = ExitForm{inside, std::move(handler)};
}

// Null means that no family registered the word; the caller decides whether that is an error.
const FlowForms::Handler* FlowForms::end(const std::string& word) const {
  const auto form = ends_.find(word);
  return form == ends_.end() ? nullptr : &form->second;
}

const FlowForms::ExitForm* FlowForms::exit(const std::string& word) const {
  const auto form = exits_.find(word);
  return form == exits_.end() ? nullptr : &form->second;
}

void ControlFlow::withMember(CompileState& state) {
  if (withObject_.empty()) fail(state, std::string(messages::kWithNotDefined));
  // The statement becomes one of the WITH object: its name stands first, and the member
  // after the "." is read again from the line.
  auto& token = state.token;
  // Scanning resumes just past the error column, so the member name is read again as the part
  // after the object's name.
  state.line.scan = state.errorColumn + 1;
  token.text = withObject_;
  token.cls = frontend::TokenClass::Text;
  token.delimiter = '.';
  token.member = true;
  token.literal = false;
}

void ControlFlow::withStatement(CompileState& state) {
  blocks_.push(BlockCode::With);
  frontend::readToken(state);
  if (!flow::isName(state.token)) {
    fail(state, messages::expected(messages::kUserName, state.token.text));
  }
  // The suffix is resolved before the lookup, since the symbol table is searched with the text the
  // token has afterwards.
  frontend::resolveSuffix(state);
  const std::string name = state.token.text;
  if (!expressions_.program().symbols.find(name)) fail(state, messages::notDefined(name));
  withObject_ = name;
}

// The innermost block is popped whatever its kind, so an END WITH that crosses another open block
// is reported as dangling.
void ControlFlow::endWith(CompileState& state, const std::string& word) {
  if (blocks_.pop() != BlockCode::With) fail(state, messages::dangling(word));
  withObject_.clear();
}

void ControlFlow::endStatement(CompileState& state, const FlowForms& forms) {
  // In a single-line IF, the ELSE after END belongs to the IF.
  if (pendingSingleLineIfs_ > 0 && flow::atWord(state, "ELSE")) return endProgram(state);
  const std::string word = flow::readKeyword(state);
  // A bare END, with no keyword after it, ends the program rather than a block.
  if (word.empty()) return endProgram(state);
  if (word == "IF" || word == "RUNONCE") return endIf(state, word);
  if (word == "SELECT") return endSelect(state, word);
  if (word == "WHILE") return endWhile(state, messages::dangling(word));
  if (word == "WITH") return endWith(state, word);
  if (const auto* form = forms.end(word)) return (*form)(state);
  fail(state, std::string(messages::kEndWhat));
}

void ControlFlow::checkOpenBlocks(CompileState& state) const {
  blocks_.checkUnclosed(state);
}

// Runs when the source ends, so a jump may name a label defined further down. References are kept
// in first-use order, so the earliest missing label is the one reported.
void ControlFlow::checkReferences(CompileState& state) const {
  const frontend::SymbolTable& symbols = expressions_.program().symbols;
  for (const std::string& label : references_) {
    if (symbols.find(label) || symbols.find(frontend::names::procedureEntry(label))) continue;
    fail(state, messages::missingLabel(label));
  }
}

std::string ControlFlow::claimLabel(const std::string& base) {
  std::string label = base;
  // A failed insert means the name is taken. For a base twIF$12 claimed three times, the results
  // are twIF$12, twIF$12_2 and twIF$12_3; each result is itself claimed, so it cannot be handed
  // out again.
  for (int n = 2; !claimedLabels_.insert(label).second; ++n) {
    label = base + "_" + std::to_string(n);
  }
  return label;
}

std::string ControlFlow::lineLabel(const CompileState& state, std::string_view kind) {
  return claimLabel(names::numbered(kind, state.counters.sourceLines));
}

// "eax" and "!eax" go to the assembler as a register and a negation flag: "!eax" gives negated =
// true and the rest "eax". Other conditions are written out as text with their "!" intact.
void ControlFlow::emitIfCondition(CompileState& state, std::string_view condition) {
  const bool negated = condition.starts_with('!');
  if (condition.substr(negated ? 1 : 0) == "eax") {
    assembler::emitIf(state.sink, assembler::Arg::of(assembler::Reg::kEax), negated);
  } else {
    frontend::emit(state, ".IF " + std::string(condition));
  }
}

ControlFlow& controlFlow(CompileState& state) {
  return generator(state).flow;
}

namespace {

using Statement = void (ControlFlow::*)(CompileState&);

// END and EXIT are missing here because their handlers also need the FlowForms, which a plain
// member pointer cannot carry.
constexpr std::pair<std::string_view, Statement> kStatements[] = {
    {"IF", &ControlFlow::ifStatement},         {"ELSEIF", &ControlFlow::elseIfStatement},
    {"ELSE", &ControlFlow::elseStatement},     {"RUNONCE", &ControlFlow::runOnceStatement},
    {"SELECT", &ControlFlow::selectStatement}, {"CASE", &ControlFlow::caseStatement},
    {"WHILE", &ControlFlow::whileStatement},   {"WEND", &ControlFlow::wendStatement},
    {"DO", &ControlFlow::doStatement},         {"LOOP", &ControlFlow::loopStatement},
    {"FOR", &ControlFlow::forStatement},       {"NEXT", &ControlFlow::nextStatement},
    {"WITH", &ControlFlow::withStatement},     {"GOTO", &ControlFlow::gotoStatement},
    {"GOSUB", &ControlFlow::gosubStatement},   {"RETURN", &ControlFlow::returnStatement},
};

// The ControlFlow is looked up at each call instead of being captured: handlers are registered
// once, but every pass makes a new Generator with its own block state.
frontend::Handler seam(Statement statement) {
  return [statement](CompileState& state) { (controlFlow(state).*statement)(state); };
}

}  // namespace

std::shared_ptr<FlowForms> registerControlFlow(frontend::StatementTable& table) {
  for (const auto& [keyword, statement] : kStatements) {
    table.keywords[std::string(keyword)] = seam(statement);
  }
  // Still empty at this point. The END and EXIT handlers share ownership of it, so they see the
  // forms other families add later and keep it alive after registration returns.
  auto forms = std::make_shared<FlowForms>();
  table.keywords["END"] = [forms](CompileState& state) {
    controlFlow(state).endStatement(state, *forms);
  };
  table.keywords["EXIT"] = [forms](CompileState& state) {
    controlFlow(state).exitStatement(state, *forms);
  };
  table.addStep(Hook::CloseSingleLineIf, "control flow", seam(&ControlFlow::closeSingleLineIfs));
  table.addStep(Hook::WithMember, "control flow", seam(&ControlFlow::withMember));
  // The two checks are const members, which do not convert to the Statement pointer type, so they
  // use lambdas instead of seam.
  table.addStep(Hook::CheckOpenBlocks, "control flow",
                [](CompileState& state) { controlFlow(state).checkOpenBlocks(state); });
  table.addStep(Hook::CheckReferences, "control flow",
                [](CompileState& state) { controlFlow(state).checkReferences(state); });
  return forms;
}

}  // namespace tarn::codegen
