// DATA, READ, RESTORE and INPUT.
//
// DATA items are collected into one comma-separated text, twDAT1 of the program's data
// (the items are trimmed of blanks). The field counter twDATA says how many items READ
// has taken: READ takes item twDATA + 1 (hFIELD$ counts from 1) and RESTORE sets the
// counter, to 0 or to the number of items that stand before a label. A label defined
// after its RESTORE gets the count in a data item "twRS$" + label, filled in when the
// source ends. READ past the last item gives an empty text (0 for a number); a program
// that reads without any DATA reads from an empty text.
//
// INPUT reads one console line into buf2 and gives its comma-separated fields to the
// variables in order. A string variable takes the field as it stands, a numeric one its
// value as a number; an element's address is computed first and waits on the stack.
// Neither READ nor INPUT may fill the variable of an open FOR loop, as an assignment
// may not.
#include <memory>
#include <string>
#include <vector>

#include "control_flow_reading.h"
#include "frontend.h"
#include "messages.h"
#include "statements_common.h"
#include "statements_simple.h"

namespace tarn::codegen {
namespace {

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

class DataStatements {
 public:
  explicit DataStatements(std::shared_ptr<frontend::Declarations> program)
      : program_(std::move(program)) {}

  void beginPass() {
    readsData_ = false;
    laterLabels_.clear();
  }

  void data(frontend::CompileState& state);
  void read(frontend::CompileState& state);
  void restore(frontend::CompileState& state);
  void input(frontend::CompileState& state);
  // Before the DATA text is emitted: the counts of labels RESTORE named before they
  // were defined, and an empty text for a program that reads without DATA.
  void endData(frontend::CompileState& state);

 private:
  void useCounter(frontend::CompileState& state);
  stmt::Target readVariable(frontend::CompileState& state);
  void storeField(frontend::CompileState& state, const stmt::Target& target);

  std::shared_ptr<frontend::Declarations> program_;
  bool readsData_ = false;
  std::vector<std::string> laterLabels_;
};

void DataStatements::data(frontend::CompileState& state) {
  const std::string text = frontend::readRestOfStatement(state);
  if (text.find('"') != std::string::npos) {
    frontend::fail(state, std::string(messages::kQuoteInData));
  }
  if (trimmed(text).empty()) return;
  std::string items;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    items += trimmed(text.substr(start, comma - start));
    ++program_->dataItems;
    if (comma == std::string::npos) break;
    items += ',';
    start = comma + 1;
  }
  std::string& collected = program_->dataText;
  if (!collected.empty()) collected += ',';
  collected += items;
}

void DataStatements::useCounter(frontend::CompileState& state) {
  frontend::predeclareRuntimeVariable(state, *program_, "twDATA");
}

// A variable READ or INPUT fills; an undeclared name is declared as an assignment would.
stmt::Target DataStatements::readVariable(frontend::CompileState& state) {
  auto target = stmt::readTarget(state);
  if (!target) {
    const frontend::Token& token = state.token;
    target = stmt::Target{frontend::declareImplicitly(state, *program_, token.text, token.cls)};
  }
  if (target->wholeArray) {
    frontend::fail(state, messages::expected("(", stmt::peekToken(state)));
  }
  stmt::checkChangeable(state, *target);
  if (target->element) emit(state, code::kPushEsi);  // the element waits for its value
  return *target;
}

// The field in esi/ecx goes into the variable, as text or converted to a number.
void DataStatements::storeField(frontend::CompileState& state, const stmt::Target& target) {
  ExpressionCompiler& x = expressions(state);
  const TypeName& type = target.symbol.type;
  const bool text = type == BasicType::String ||
                    (target.element ? isStringType(type) : isStringKind(target.symbol.field3));
  if (!text) {
    if (!isNumeric(type.basic())) frontend::fail(state, std::string(messages::kTypeMismatch));
    stmt::invoke(state, Template::TextToNumber);
    x.setPlace(Place::Fpu);
    x.setTypeRecord(kReal10Value);
  }
  x.storeValue(target.symbol, target.element);
}

void DataStatements::read(frontend::CompileState& state) {
  useCounter(state);
  readsData_ = true;
  do {
    const stmt::Target target = readVariable(state);
    emit(state, "lea esi,twDAT1");
    emit(state, "call hLEN");
    emit(state, code::kMovEcxEax);
    emit(state, code::kPushEcxEsi);  // the data text
    emit(state, "mov ecx,1");
    emit(state, "lea esi,twComma");
    emit(state, code::kPushEcxEsi);  // the delimiter
    emit(state, "inc twDATA");
    emit(state, "push twDATA");
    emit(state, "call hFIELD$");
    storeField(state, target);
  } while (expressions(state).accept(','));
}

void DataStatements::restore(frontend::CompileState& state) {
  useCounter(state);
  if (flow::atStatementEnd(state)) {
    emit(state, "mov twDATA,0");
    return;
  }
  frontend::readToken(state);
  const frontend::Token& token = state.token;
  std::string label = token.text;
  if (token.cls == frontend::TokenClass::Integer) {
    label.insert(0, "L");
  } else if (!flow::isName(token)) {
    frontend::fail(state, messages::expected(messages::kLabel, token.text));
  }
  const auto symbol = program_->symbols.find(label);
  if (symbol && frontend::isLabel(*symbol)) {
    emit(state, "mov twDATA," + std::to_string(symbol->dataItems));
    return;
  }
  if (symbol) frontend::fail(state, messages::expected(messages::kLabel, label));
  controlFlow(state).referenceLabel(label);
  laterLabels_.push_back(label);
  emit(state, "push " + frontend::names::ofLabel(frontend::names::kRestoreCount, label));
  emit(state, "pop twDATA");
}

void DataStatements::input(frontend::CompileState& state) {
  ExpressionCompiler& x = expressions(state);
  flow::skipBlanks(state);
  const bool literal =
      state.line.scan <= state.line.statementEnd && state.line.text[state.line.scan - 1] == '"';
  if (x.startsString() && (literal || stmt::firstSeparator(state) == ';')) {
    x.compileString();
    if (state.options.escapeChars) emit(state, "call hESCAPE");
    emit(state, "call printtext");
    if (!x.accept(';')) stmt::expectComma(state);
  }
  if (x.atStatementEnd()) frontend::fail(state, std::string(messages::kIncompleteStatement));
  emit(state, code::kXorEaxEax);  // a whole line
  stmt::invoke(state, Template::ConsoleInput);
  int field = 0;
  do {
    const stmt::Target target = readVariable(state);
    emit(state, "push buf2.len");
    emit(state, "push buf2.loc");
    emit(state, "mov ecx,1");
    emit(state, "lea esi,twComma");
    emit(state, code::kPushEcxEsi);  // the delimiter
    emit(state, "push " + std::to_string(++field));
    emit(state, "call hFIELD$");
    storeField(state, target);
  } while (x.accept(','));
}

void DataStatements::endData(frontend::CompileState& state) {
  for (const std::string& label : laterLabels_) {
    const auto symbol = program_->symbols.find(label);
    const std::size_t count = symbol && frontend::isLabel(*symbol) ? symbol->dataItems : 0;
    frontend::declareDataItem(state, *program_,
                              frontend::names::ofLabel(frontend::names::kRestoreCount, label),
                              "dd " + std::to_string(count), 4);
  }
  if (readsData_ && program_->dataText.empty()) {
    frontend::declareDataItem(state, *program_, "twDAT1", "db 0", 1);
  }
}

}  // namespace

void registerDataStatements(frontend::StatementTable& table,
                            std::shared_ptr<frontend::Declarations> program) {
  auto family = std::make_shared<DataStatements>(program);
  auto bind = [family](void (DataStatements::*statement)(frontend::CompileState&)) {
    return [family, statement](frontend::CompileState& state) { ((*family).*statement)(state); };
  };
  table.keywords["DATA"] = bind(&DataStatements::data);
  table.keywords["READ"] = bind(&DataStatements::read);
  table.keywords["RESTORE"] = bind(&DataStatements::restore);
  table.keywords["INPUT"] = bind(&DataStatements::input);
  table.addStep(frontend::Hook::BeginPass, "data statements",
                [family](frontend::CompileState&) { family->beginPass(); });
  table.addStep(frontend::Hook::EndData, "data statements",
                [family](frontend::CompileState& state) { family->endData(state); });
}

}  // namespace tarn::codegen
