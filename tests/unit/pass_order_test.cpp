// The pass order: the hooks' steps run in the order the list gives, and a step missing
// on either side stops the compiler as its own fault before it reads a line.
#include <gtest/gtest.h>

#include "compile_fixtures.h"
#include "messages.h"
#include "statements.h"

namespace {

using tarn::frontend::CompileState;
using tarn::frontend::Hook;
using tarn::frontend::StatementTable;
using tarn::frontend::SymbolRecord;

TEST(PassOrder, StepsRunInTheListedOrderNotTheAddedOne) {
  StatementTable table;
  std::vector<std::string> ran;
  auto note = [&ran](std::string what) {
    return [&ran, what](CompileState&) { ran.push_back(what); };
  };
  table.addStep(Hook::EndData, "first added", note("first added"));
  table.addStep(Hook::EndData, "second added", note("second added"));
  table.addStep(Hook::Label, "first added", note("label"));
  for (const char* family : {"declines", "takes", "never asked"}) {
    table.addNameStep(family, [&ran, family](CompileState&, const SymbolRecord&) {
      ran.push_back(family);
      return std::string(family) == "takes";
    });
  }
  table.arrange({{Hook::EndData, {"second added", "first added"}},
                 {Hook::Label, {"first added"}},
                 {Hook::DeclaredName, {"declines", "takes", "never asked"}}});

  CompileState state;
  table.run(Hook::EndData, state);
  table.runDeclaredName(state, SymbolRecord{"x", "LONG", 4});
  EXPECT_EQ(ran, (std::vector<std::string>{"second added", "first added", "declines", "takes"}));
  EXPECT_TRUE(table.has(Hook::Label));
  EXPECT_FALSE(table.has(Hook::Assignment));
}

TEST(PassOrder, StepsMissingOnEitherSideAreInternalFaults) {
  struct Case {
    std::vector<std::string> added;  // steps of Hook::BeginPass
    std::vector<std::string_view> listed;
    std::string fault;
  };
  const Case cases[] = {
      {{"a", "b"}, {"a"}, "the step \"b\" of hook BeginPass is missing from the pass order"},
      {{"a"}, {"a", "b"}, "no statement family added the step \"b\" of hook BeginPass"},
      {{"a"}, {"a", "a"}, "the step \"a\" of hook BeginPass is listed twice"},
  };
  for (const Case& c : cases) {
    StatementTable table;
    for (const std::string& family : c.added) table.addStep(Hook::BeginPass, family, {});
    try {
      table.arrange({{Hook::BeginPass, c.listed}});
      ADD_FAILURE() << "no fault for: " << c.fault;
    } catch (const tarn::InternalFault& fault) {
      EXPECT_EQ(fault.what(), c.fault);
    }
  }
}

// A compiler whose pass order names a step no family added stops when it starts, as the
// compiler's own fault: the program's first line is never read as unexpected code.
TEST(PassOrder, TheCompilerChecksTheOrderWhenItStarts) {
  tarn::testing::TempDirectory directory;
  std::vector<std::string> emitted;
  tarn::driver::CompilerParts parts;
  parts.files = std::make_unique<tarn::testing::MemoryFiles>(
      std::map<std::string, std::string>{{"main.bas", "x = 1\n"}});
  parts.backends = [&emitted] {
    return std::make_unique<tarn::testing::RecordingBackend>(&emitted);
  };
  parts.passOrder = {{Hook::Assignment, {"assignment"}}};
  std::ostringstream out;
  tarn::driver::Compiler compiler(out, std::move(parts));

  EXPECT_EQ(compiler.run({"main.bas"}), static_cast<int>(tarn::ExitCode::InternalFault));
  EXPECT_NE(out.str().find("Internal compiler fault (not an error in the program): no statement "
                           "family added the step \"assignment\" of hook Assignment"),
            std::string::npos)
      << out.str();
  EXPECT_EQ(out.str().find("Expected"), std::string::npos) << out.str();
  EXPECT_TRUE(emitted.empty());
}

}  // namespace
