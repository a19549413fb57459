// The expression compiler driven directly, as the later statement families use it: the
// push form of string arguments, and operands that those families supply through hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codegen.h"
#include "declarations.h"
#include "line_sink.h"
#include "reader.h"

namespace tarn::golden::expr {
namespace {

using Lines = std::vector<std::string>;

// Takes both outputs of the compiler, lines and warnings, into lists that grow until a test clears
// them. The text is copied, because a view need not outlive the call that passes it.
struct Recorder : assembler::LineSink, frontend::Reporter {
  void emit(std::string_view text) override { lines.emplace_back(text); }
  void warning(frontend::CompileState&, const std::string& text) override {
    warnings.push_back(text);
  }
  Lines lines;
  Lines warnings;
};

// A state holding one statement, with s and t declared as strings and F$ as a user
// function that returns a string.
class ExpressionHooks : public ::testing::Test {
 protected:
  // The sink and the reporter must be in place before the pass begins and the variables are
  // declared, since declaring a string emits lines. Those lines are dropped at the end, so a test
  // starts with an empty record.
  ExpressionHooks() {
    state.sink = &recorder;
    state.reporter = &recorder;
    program.beginPass(state);
    frontend::declareVariable(state, program, "s", "STRING");
    frontend::declareVariable(state, program, "t", "STRING");
    frontend::declareSymbol(
        state, program,
        frontend::SymbolRecord::procedure("F$", {frontend::ProcedureKind::Sub, "STRING"}));
    // Emits a bare call in place of the real code for a function call, which is enough to see
    // where the call falls among the other lines.
    expressions.hooks().functionCall = [](codegen::ExpressionCompiler& x,
                                          const frontend::SymbolRecord& f) {
      frontend::emit(x.state(), "call S$" + f.name);
      return true;
    };
    recorder.lines.clear();
  }

  // Makes `text` the whole statement. Positions count from 1, so the end is the text's size, and a
  // literal at the very start gets column 1 in its name, as in `twT$0_1`. Lines already recorded
  // stay.
  void statement(const std::string& text) {
    frontend::LineState& line = state.line;
    line.text = text;
    line.scan = 1;
    line.statementEnd = line.lineEnd = text.size();
  }

  Recorder recorder;
  frontend::CompileState state;
  frontend::Declarations program;
  // Keeps references to `state` and `program`, so it must stay declared after them to be built
  // last and destroyed first.
  codegen::ExpressionCompiler expressions{state, program};
};

// The length is pushed before the address, and for a literal it is 3 for "abc", without the
// closing zero. A single operand needs no buffer, while `s + t` is first joined in `twC1`, which
// is initialised once and then written to for each operand.
TEST_F(ExpressionHooks, PushFormPushesASingleLiteralOrVariable) {
  statement("t");
  expressions.compileStringPushed();
  EXPECT_EQ(recorder.lines, (Lines{"push t.len", "push t.loc"}));

  recorder.lines.clear();
  statement("\"abc\"");
  expressions.compileStringPushed();
  EXPECT_EQ(recorder.lines, (Lines{".DATA", "twT$0_1 db \"abc\",0", ".CODE", "lea esi,twT$0_1",
                                   "push 3", "db 86"}));

  // Anything else is computed into esi/ecx and then pushed.
  recorder.lines.clear();
  statement("s + t");
  expressions.compileStringPushed();
  EXPECT_EQ(recorder.lines,
            (Lines{"mov esi,s.loc", "mov ecx,s.len", "invoke bufinit,ADDR twC1,59",
                   "invoke bufwrite,esi,ADDR twC1,ecx", "mov esi,t.loc", "mov ecx,t.len",
                   "invoke bufwrite,esi,ADDR twC1,ecx", "dw 22097"}));
}

// Alone, the function's result is used directly and nothing is reported; the warning comes only
// when the call is one part of a longer text.
TEST_F(ExpressionHooks, AUserFunctionInsideAConcatenationIsWarnedAbout) {
  statement("F$");
  expressions.compileString();
  EXPECT_EQ(recorder.lines, (Lines{"call S$F$"}));
  EXPECT_TRUE(recorder.warnings.empty());

  statement("s + F$");
  expressions.compileString();
  EXPECT_EQ(recorder.warnings, (Lines{"User function in concatenation"}));
}

// The exception carries the compile out of the expression, while the message stays in the state,
// where it can still be read afterwards.
TEST_F(ExpressionHooks, AStringFunctionIsATypeMismatchAsANumber) {
  statement("F$ + 1");
  EXPECT_THROW(expressions.compileNumeric(), frontend::CompileAbort);
  EXPECT_EQ(state.errorText, "Type mismatch");
}

// The calls share one reading position and must follow the order of the text. The string
// expression stops at the comma and leaves it for `accept`, and the integer likewise leaves the
// closing parenthesis.
TEST_F(ExpressionHooks, ExpressionsStopInFrontOfWhatFollows) {
  statement("s, 5)");
  expressions.compileString();
  EXPECT_TRUE(expressions.accept(','));
  expressions.compileInteger();
  EXPECT_TRUE(expressions.accept(')'));
  EXPECT_TRUE(expressions.atStatementEnd());
}

}  // namespace
}  // namespace tarn::golden::expr
