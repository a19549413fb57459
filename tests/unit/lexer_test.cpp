/*
 * Runs the token reader on single statements placed by hand in a CompileState, without files or
 * the driver. readToken takes one token at the scan position and leaves its text, class and
 * delimiter in the state; resolveSuffix then rewrites that token, so it has to come second. Errors
 * throw CompileAbort and leave their text and column in the same state, where the tests read them.
 */
#include "lexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compile_state.h"
#include "reader.h"

namespace {

using tarn::frontend::CaseMode;
using tarn::frontend::CompileAbort;
using tarn::frontend::CompileState;
using tarn::frontend::TokenClass;

// Short names for the tables of cases.
constexpr TokenClass kNone = TokenClass::None;
constexpr TokenClass kText = TokenClass::Text;
constexpr TokenClass kInt = TokenClass::Integer;
constexpr TokenClass kReal = TokenClass::Real;

struct Read {
  std::string text;
  TokenClass cls;
  // The character at which reading stopped, or 0 when the statement ended first.
  char delimiter;
  bool operator==(const Read&) const = default;
};

// Lets the test library print mismatched tokens readably; a delimiter of 0 is shown as nothing
// instead of a NUL byte.
std::ostream& operator<<(std::ostream& out, const Read& read) {
  return out << "{" << read.text << ", " << static_cast<int>(read.cls) << ", '"
             << (read.delimiter ? std::string(1, read.delimiter) : "") << "'}";
}

// Positions count from 1 and both ends are inclusive, so the text size is also the last position.
// Options and procedure data are left alone, which lets a test reuse one state.
void setStatement(CompileState& state, const std::string& text) {
  state.line.text = text;
  state.line.scan = 1;
  state.line.lineEnd = text.size();
  state.line.statementEnd = text.size();
}

std::vector<Read> tokensOf(CompileState& state, CaseMode mode = CaseMode::AsWritten) {
  std::vector<Read> tokens;
  // Ends only because readToken moves scan forward; the comparison includes equality so that a
  // last single character is still read.
  while (state.line.scan <= state.line.statementEnd) {
    tarn::frontend::readToken(state, mode);
    tokens.push_back({state.token.text, state.token.cls, state.token.delimiter});
  }
  return tokens;
}

struct TokenCase {
  const char* source;
  std::vector<Read> tokens;
};

// Opening parentheses yield no token, while a closing one with nothing before it yields an empty
// token of class None: ((x)) gives x and then the empty one. Only the first dot splits a name, so
// x.y.z gives x and y.z. Digits mixed with letters are Text, as in 1E5, and several dots still
// make a Real.
TEST(Lexer, TokensClassesAndDelimiters) {
  const std::vector<TokenCase> cases{
      {"a=b+1", {{"a", kText, '='}, {"b", kText, '+'}, {"1", kInt, 0}}},
      {"((x))", {{"x", kText, ')'}, {"", kNone, ')'}}},
      {"-5", {{"-", kText, '-'}, {"5", kInt, 0}}},
      {"@x", {{"@", kText, '@'}, {"x", kText, 0}}},
      {"x@y", {{"x@y", kText, 0}}},
      {"3.14", {{"3.14", kReal, 0}}},
      {".5", {{".5", kReal, 0}}},
      {"1.2.3", {{"1.2.3", kReal, 0}}},
      {"1E5", {{"1E5", kText, 0}}},
      {"12ab", {{"12ab", kText, 0}}},
      {"x.y.z", {{"x", kText, '.'}, {"y.z", kText, 0}}},
      {"&hff+1", {{"&hff", kText, '+'}, {"1", kInt, 0}}},
      {"$define X", {{"$define", kText, ' '}, {"X", kText, 0}}},
      {": x", {{"x", kText, 0}}},
      {"a\"b", {{"a\"b", kText, 0}}},
      {"\"a:b\" c", {{"a:b", kText, ' '}, {"c", kText, 0}}},
      {"\"a\"\"b\"", {{"a", kText, '"'}, {"b\"", kText, 0}}},
      {"\"\"", {{"", kText, 0}}},
      {"\xe4x=1", {{"\xe4x", kText, '='}, {"1", kInt, 0}}},
      {"x,  y", {{"x", kText, ','}, {"y", kText, 0}}},
  };
  for (const auto& test : cases) {
    CompileState state;
    setStatement(state, test.source);
    EXPECT_EQ(tokensOf(state), test.tokens) << test.source;
  }
}

TEST(Lexer, ErrorColumnIsTheStartOfTheToken) {
  CompileState state;
  setStatement(state, "((x))");
  tarn::frontend::readToken(state);
  // The two parentheses in front are skipped and counted, so x starts in column 3 at depth 2.
  EXPECT_EQ(state.errorColumn, 3u);
  EXPECT_EQ(state.token.parenDepth, 2);
}

TEST(Lexer, StatementEndLimitsTheToken) {
  CompileState state;
  setStatement(state, "ab:cd");
  // Position 3 is the colon, which still serves as the delimiter of ab. The cd behind it is not
  // read although the line goes on.
  state.line.statementEnd = 3;
  EXPECT_EQ(tokensOf(state), (std::vector<Read>{{"ab", kText, ':'}}));
}

TEST(Lexer, CaseModes) {
  CompileState state;
  setStatement(state, "Abc \"Lit\"");
  EXPECT_EQ(tokensOf(state, CaseMode::Upper),
            (std::vector<Read>{{"ABC", kText, ' '}, {"Lit", kText, 0}}));
  state.options.upperCase = true;  // every call reads the upper-case copy
  setStatement(state, "Abc");
  EXPECT_EQ(tokensOf(state, CaseMode::AsWritten), (std::vector<Read>{{"ABC", kText, 0}}));
}

// Without the option the backslash is an ordinary character and the literal closes at the next
// quote, so b becomes the delimiter. With it, the escaped quote is stored as two quotes and
// reading continues, while the backslash and n stay as written.
TEST(Lexer, EscapedQuoteKeepsTheLiteralOpen) {
  CompileState state;
  auto firstToken = [&state](const char* source) {
    setStatement(state, source);
    tarn::frontend::readToken(state);
    return Read{state.token.text, state.token.cls, state.token.delimiter};
  };
  EXPECT_EQ(firstToken("\"a\\\"b\" x"), (Read{"a\\", kText, 'b'}));
  state.options.escapeChars = true;
  EXPECT_EQ(firstToken("\"a\\\"b\\n\" x"), (Read{"a\"\"b\\n", kText, ' '}));
}

struct ErrorCase {
  const char* source;
  const char* error;
  // Counted from 1. A missing close quote is reported just past the text, here 9 for eight
  // characters; a bad & is reported at its own position.
  std::size_t column;
};

TEST(Lexer, Errors) {
  const std::vector<ErrorCase> cases{
      {"x = \"abc", "Missing close quote", 9},
      {"  & 5", "Expected &H", 3},
      {"&", "Expected &H", 1},
      {"a = &Z", "Expected &H", 5},
  };
  for (const auto& test : cases) {
    CompileState state;
    setStatement(state, test.source);
    EXPECT_THROW(tokensOf(state), CompileAbort) << test.source;
    EXPECT_EQ(state.errorText, test.error) << test.source;
    EXPECT_EQ(state.errorColumn, test.column) << test.source;
  }
}

struct SuffixCase {
  const char* source;
  const char* name;
  TokenClass type;
  char delimiter;
};

TEST(Lexer, NameSuffixes) {
  const std::vector<SuffixCase> cases{
      {"a$ = 1", "a$", kText, ' '},
      {"a?", "ab", TokenClass::Byte, 0},
      {"a??", "aw", TokenClass::Word, 0},
      {"a???", "ad", TokenClass::Dword, 0},
      {"a????", "ad", TokenClass::Dword, '?'},
      {"count% = 1", "counti", TokenClass::Short, ' '},
      {"x&(1)", "xl", TokenClass::Long, '('},
      {"a!", "a4", TokenClass::Single, 0},
      {"a#", "a8", TokenClass::Double, 0},
      {"a", "a", kText, 0},
      {"a+b", "a", kText, '+'},
      {"5$", "5", kInt, 0},
  };
  for (const auto& test : cases) {
    CompileState state;
    setStatement(state, test.source);
    tarn::frontend::readToken(state);
    tarn::frontend::resolveSuffix(state);
    EXPECT_EQ(state.token.text, test.name) << test.source;
    EXPECT_EQ(state.token.cls, test.type) << test.source;
    EXPECT_EQ(state.token.delimiter, test.delimiter) << test.source;
  }
}

// Reserved words match as a whole and in any case, and get a v in front unless type members are
// being read.
TEST(Lexer, ReservedWordsAndLocalNamesArePrefixed) {
  auto resolved = [](CompileState& state, const char* source) {
    setStatement(state, source);
    tarn::frontend::readToken(state);
    tarn::frontend::resolveSuffix(state);
    return state.token.text;
  };
  CompileState state;
  EXPECT_EQ(resolved(state, "eax"), "veax");
  EXPECT_EQ(resolved(state, "Mov"), "vMov");
  EXPECT_EQ(resolved(state, "reserved"), "reserved");  // the table's header line
  EXPECT_EQ(resolved(state, "eaxe"), "eaxe");
  state.readingTypeMembers = true;
  EXPECT_EQ(resolved(state, "eax"), "eax");
  state.readingTypeMembers = false;
  state.procedure.name = "Foo";
  // Locals are looked up after the v has been added, so the list must hold vpush: push becomes
  // vpush and then Foovpush.
  state.procedure.locals = {"x", "vpush"};
  EXPECT_EQ(resolved(state, "x"), "Foox");
  EXPECT_EQ(resolved(state, "push"), "Foovpush");
  EXPECT_EQ(resolved(state, "y"), "y");
}

}  // namespace
