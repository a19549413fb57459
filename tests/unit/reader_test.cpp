/*
 * Feeds sources held in memory to the reader and compares what comes out: logical lines with their
 * numbers, split statements, emitted assembly lines and the line counter. A MemoryState holds the
 * CompileState that the reader functions share, and the tests either drain it through linesOf or
 * step it with readNextLine when they must act between two lines. The macro table is tested
 * through the reader and also by itself, because the order of its definitions decides the result.
 */
#include "reader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "compile_fixtures.h"
#include "macro_table.h"

namespace {

using tarn::frontend::CompileState;
using tarn::testing::MemoryState;

// Every logical line of a source with the line number it is reported at.
std::vector<std::pair<std::string, std::size_t>> linesOf(CompileState& state) {
  std::vector<std::pair<std::string, std::size_t>> lines;
  // The number is taken after the read, from the file on top of the stack, so a line joined from
  // several physical lines carries the number of the last one. Draining also carries on from an
  // included file into the file below it.
  while (tarn::frontend::readNextLine(state)) {
    lines.emplace_back(state.line.text, state.fileStack.back().lineNumber);
  }
  return lines;
}

struct LineCase {
  const char* source;
  std::vector<std::pair<std::string, std::size_t>> lines;
};

TEST(Reader, LogicalLines) {
  const std::vector<LineCase> cases{
      {"x = 1 ' note\n' whole line\n\n", {{"x = 1", 1}}},
      {"PRINT \"it's\" ' c\n", {{"PRINT \"it's\"", 1}}},
      {"DATA a'b, 'c'\n", {{"DATA a'b, 'c'", 1}}},
      {"data x' y\n", {{"data x' y", 1}}},
      {"  \tx\t= 1 \t\n", {{"x = 1", 1}}},
      {"REM note\nrem note\nREM\nx: REM y\n", {{"REM", 3}, {"x: REM y", 4}}},
      {"PRINT a_\n+ b\n", {{"PRINT a+ b", 2}}},
      {"a = 1 + _\n  2 + _\n  3\nb\n", {{"a = 1 + 2 + 3", 3}, {"b", 4}}},
      {"a = 1 + _\n' comment\n", {{"a = 1 +", 2}}},
      {"a = 1 + _\n2 ' comment\n", {{"a = 1 + 2", 2}}},
      {"a__", {{"a", 1}}},
      {"x\r\ny\r\n", {{"x", 1}, {"y", 2}}},
      {"x\ny", {{"x", 1}, {"y", 2}}},
      {"", {}},
  };
  for (const auto& test : cases) {
    MemoryState memory(test.source);
    EXPECT_EQ(linesOf(memory.state), test.lines) << test.source;
    EXPECT_TRUE(memory.state.endOfSource);
  }
}

TEST(Reader, CountsLogicalNonEmptyLines) {
  MemoryState memory("a\n\n' c\nREM x\nb _\nc\n");
  // Called just to drain the source. "REM x" is counted although linesOf does not return it, and
  // "b _" with "c" counts once.
  linesOf(memory.state);
  EXPECT_EQ(memory.state.counters.sourceLines, 3u);  // a, REM x, b c
}

TEST(Reader, MacrosApplyInDefinitionOrderToNonDirectiveLines) {
  // Replacement works on text, not whole words, so NAMES becomes 42S. A becomes B and then C
  // because B is defined after A.
  MemoryState memory("x = NAMES\n$IF NAME\nA\nx\tNAME\n");
  auto& macros = memory.state.macros;
  macros.store("NAME", "42");
  macros.store("A", "B");
  macros.store("B", "C");
  EXPECT_EQ(linesOf(memory.state), (std::vector<std::pair<std::string, std::size_t>>{
                                       {"x = 42S", 1}, {"$IF NAME", 2}, {"C", 3}, {"x 42", 4}}));
}

TEST(MacroTable, StoreReplaceRemove) {
  tarn::frontend::MacroTable macros;
  macros.store("B", "b1");
  macros.store("A", "B");
  macros.store("B", "b2");  // replaced in place: B still applies before A
  macros.store("X", "X");   // a definition equal to its name is not stored
  EXPECT_EQ(macros.size(), 2u);
  // B goes first and gives "A b2 X Ab2", then A gives "B b2 X Bb2"; the new B stays because its
  // own turn is over.
  std::string line = "A B X AB";
  macros.substitute(line);
  EXPECT_EQ(line, "B b2 X Bb2");
  EXPECT_TRUE(macros.remove("B"));
  EXPECT_FALSE(macros.remove("B"));
  macros.store("B", "b3");  // defined again: now after A
  line = "A";
  macros.substitute(line);
  EXPECT_EQ(line, "b3");
}

TEST(MacroTable, ReplacesEveryOccurrenceWithoutRescanningTheDefinition) {
  tarn::frontend::MacroTable macros;
  // The definition contains its own name, so scanning the inserted text again would not end.
  macros.store("ab", "abab");
  macros.store("Q", "q");
  std::string line = "ab-ab QQ abc";
  macros.substitute(line);
  EXPECT_EQ(line, "abab-abab qq ababc");
}

struct SplitCase {
  const char* line;
  std::vector<std::string> statements;
  const char* error;
};

TEST(Reader, StatementSplitting) {
  // Colons in DATA are kept when the line starts with DATA, but split it after another statement.
  // An open quote is an error here when a colon follows it, and passes without one.
  const std::vector<SplitCase> cases{
      {"x = 1 : y = 2", {"x = 1 ", " y = 2"}, ""},
      {"PRINT \"a:b\"", {"PRINT \"a:b\""}, ""},
      {"DATA 1:2", {"DATA 1:2"}, ""},
      {"x = 1: DATA 1:2", {"x = 1", " DATA 1", "2"}, ""},
      {"a::b", {"a", "", "b"}, ""},
      {"PRINT \"a:b", {"PRINT \"a:b"}, "Missing close quote"},
      {"PRINT \"a", {"PRINT \"a"}, ""},
  };
  for (const auto& test : cases) {
    MemoryState memory(test.line);
    auto& state = memory.state;
    ASSERT_TRUE(tarn::frontend::readNextLine(state));
    std::vector<std::string> statements;
    // The end must be found before the rest is read. Two colons in a row yield an empty statement.
    while (state.line.scan <= state.line.lineEnd) {
      tarn::frontend::findStatementEnd(state);
      statements.push_back(tarn::frontend::readRestOfStatement(state));
    }
    EXPECT_EQ(statements, test.statements) << test.line;
    EXPECT_EQ(state.errorText, test.error) << test.line;
  }
}

TEST(Reader, IncludedFileIsReadInPlaceAndLineNumbersResume) {
  MemoryState memory("a\nb\nc\n");
  auto& state = memory.state;
  ASSERT_TRUE(tarn::frontend::readNextLine(state));
  ASSERT_TRUE(tarn::frontend::readNextLine(state));
  tarn::frontend::pushSource(state, "inc.bas", "i1\ni2");
  EXPECT_EQ(linesOf(state),
            (std::vector<std::pair<std::string, std::size_t>>{{"i1", 1}, {"i2", 2}, {"c", 3}}));
}

// A UTF-8 byte-order mark at the start of the main source or of an included file is
// skipped; anywhere else its bytes are text like any other.
TEST(Reader, ByteOrderMarkAtTheStartOfAFileIsSkipped) {
  MemoryState memory("\xEF\xBB\xBF$APPTYPE CONSOLE\nb\nc \xEF\xBB\xBF\n");
  auto& state = memory.state;
  ASSERT_TRUE(tarn::frontend::readNextLine(state));
  EXPECT_EQ(state.line.text, "$APPTYPE CONSOLE");
  tarn::frontend::pushSource(state, "inc.bas", "\xEF\xBB\xBFi1\n\xEF\xBB\xBFi2");
  EXPECT_EQ(linesOf(state),
            (std::vector<std::pair<std::string, std::size_t>>{
                {"i1", 1}, {"\xEF\xBB\xBFi2", 2}, {"b", 2}, {"c \xEF\xBB\xBF", 3}}));
}

TEST(Reader, InlineAssemblyLinesGoToTheAssemblerUnchanged) {
  MemoryState memory("  mov eax,1 ' x\n\nnop_\nEND ASM\ny");
  std::vector<std::string> emitted;
  tarn::testing::RecordingBackend backend(&emitted);
  auto& state = memory.state;
  // The sink must be set before reading, since one readNextLine call sends it the raw lines up to
  // END ASM, which alone is counted.
  state.sink = &backend;
  state.inlineAssembly = true;
  ASSERT_TRUE(tarn::frontend::readNextLine(state));
  EXPECT_EQ(state.line.text, "END ASM");
  EXPECT_EQ(emitted, (std::vector<std::string>{"  mov eax,1 ' x", "", "nop_"}));
  EXPECT_EQ(state.counters.sourceLines, 1u);
}

}  // namespace
