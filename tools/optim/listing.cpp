/*
 * Turns listing text into Line records by driving the compiler's own reader and lexer over an
 * in-memory file. readListing takes one line at a time, cuts it at its statement ends and has
 * readStatement collect the tokens, while the lines of an assembly block arrive by another path,
 * through a sink that appends to the same vector. Both paths share one CompileState, so reading
 * order is also vector order. The small query functions need only the finished lines.
 */
#include "listing.h"

#include <algorithm>

#include "frontend.h"
#include "line_sink.h"

namespace tarn::optim {
namespace {

constexpr const char* kListingName = "listing";

// The listing, served to the reader from memory.
class ListingFile : public frontend::SourceFiles {
 public:
  explicit ListingFile(std::string_view text) : text_(text) {}
  bool exists(const std::string& name) const override { return name == kListingName; }
  std::optional<std::string> read(const std::string& name) const override {
    if (!exists(name)) return std::nullopt;
    return text_;
  }

 private:
  std::string text_;
};

// Receives the lines of an inline-assembly block, which the reader passes on unchanged.
class AssemblyLines : public assembler::LineSink {
 public:
  AssemblyLines(frontend::CompileState& state, Listing& lines) : state_(state), lines_(lines) {}
  void emit(std::string_view text) override {
    Line line;
    line.number = state_.fileStack.front().lineNumber;
    line.text = text;
    line.assembly = true;
    lines_.push_back(std::move(line));
  }

 private:
  frontend::CompileState& state_;
  Listing& lines_;
};

Token currentToken(const frontend::CompileState& state, std::size_t statementStart) {
  const frontend::Token& token = state.token;
  Token result;
  result.text = token.text;
  result.upper = upperCase(token.text);
  result.literal = token.literal;
  result.number = token.isNumber();
  // Both columns count within the line, so the difference is an offset into the statement's text:
  // column 9 in a statement that starts at 5 gives 4.
  result.begin = state.errorColumn - statementStart;
  return result;
}

// Reads the tokens of the statement that begins at the scan position. A statement the
// lexer cannot read stays raw: the second pass will judge it, the optimizer only keeps
// everything it names.
Statement readStatement(frontend::CompileState& state) {
  auto& line = state.line;
  const std::size_t start = line.scan;
  const std::size_t end = line.statementEnd;
  Statement statement;
  // Scan positions are 1-based and the end is inclusive: start 5 and end 12 take 8 characters from
  // index 4.
  statement.text = line.text.substr(start - 1, end - start + 1);
  statement.tokens.reserve(statement.text.size() / 4 + 1);
  bool afterDot = false;
  try {
    while (line.scan <= end) {
      frontend::readToken(state);
      if (!state.token.text.empty()) {
        Token token = currentToken(state, start);
        token.member = afterDot;
        statement.tokens.push_back(std::move(token));
        const std::string& first = statement.tokens.front().upper;
        // After an opening DATA or ASM the loop stops, so the remainder of the statement can be
        // reached only through its text.
        if (first == "DATA" || (first == "ASM" && statement.tokens.size() == 1)) break;
      }
      // The delimiter that ended this token classifies the next one: in "a.b" the "." ends "a",
      // which makes "b" the member.
      afterDot = state.token.delimiter == '.';
    }
  } catch (const frontend::CompileAbort&) {
    // The failure is absorbed here: tokens read so far are kept, and the error text is emptied
    // because the same state goes on to read later statements.
    state.errorText.clear();
    statement.raw = true;
  }
  const std::string keyword = statement.keyword();
  if (keyword == "DATA" ||
      (keyword == "ASM" && statement.text.find_first_not_of(
                               " :", statement.tokens.front().begin + 3) != std::string::npos)) {
    statement.raw = true;
  }
  // Moves past the statement even when lexing stopped early; without this the loop in readListing
  // would not advance to the next one.
  line.scan = end + 1;
  return statement;
}

bool opensAssemblyBlock(const Line& line) {
  // The word must be the whole line, so "ASM nop" does not start a block.
  return upperCase(line.text) == "ASM";
}

}  // namespace

std::string upperCase(std::string_view text) {
  return frontend::upperCase(text);
}

bool isDirectiveLine(const Line& line) {
  if (line.assembly || line.statements.empty()) return false;
  const auto& tokens = line.statements.front().tokens;
  return !tokens.empty() && tokens.front().text.front() == '$';
}

std::size_t firstStatementLine(const Listing& listing) {
  // Assembly lines and lines without statements are not directives, so they end the search too.
  const auto first = std::find_if(listing.begin(), listing.end(),
                                  [](const Line& line) { return !isDirectiveLine(line); });
  return static_cast<std::size_t>(first - listing.begin());
}

std::size_t Statement::keywordIndex() const {
  // A statement that is only a line number gives 1, which word() turns into an empty keyword.
  return !tokens.empty() && tokens.front().number ? 1 : 0;
}

std::string Statement::keyword() const {
  return word(keywordIndex());
}

std::string Statement::word(std::size_t index) const {
  return index < tokens.size() ? tokens[index].upper : std::string();
}

void Line::joinStatements() {
  text.clear();
  for (const Statement& statement : statements) text += statement.text;
}

std::variant<Listing, ListingError> readListing(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) {
    return ListingError{0, "not a listing: the file holds NUL bytes"};
  }
  Listing lines;
  lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  ListingFile file(text);
  frontend::CompileState state;
  state.sourceFiles = &file;
  AssemblyLines assembly(state, lines);
  state.sink = &assembly;
  frontend::openMainSource(state, kListingName);
  try {
    while (frontend::readNextLine(state)) {
      Line line;
      line.number = state.fileStack.front().lineNumber;
      line.text = state.line.text;
      while (state.line.scan <= state.line.lineEnd) {
        frontend::findStatementEnd(state);
        // An error in finding the statement's end stops the reading, unlike a lexing failure
        // inside the statement, which only marks it raw.
        if (state.hasError()) return ListingError{line.number, state.errorText};
        line.statements.push_back(readStatement(state));
      }
      // The ASM line is pushed before the next read, so it precedes the block lines that the sink
      // appends.
      state.inlineAssembly = opensAssemblyBlock(line);
      lines.push_back(std::move(line));
    }
  } catch (const frontend::CompileAbort&) {
    return ListingError{state.fileStack.front().lineNumber, state.errorText};
  }
  // The flag is set only for a line that is then pushed, so back() has an element here.
  if (state.inlineAssembly) return ListingError{lines.back().number, "Missing END ASM statement"};
  return lines;
}

}  // namespace tarn::optim
