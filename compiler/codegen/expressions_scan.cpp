// Reading the statement for the expression compiler: the lexer supplies the operands;
// operators, parentheses and separators are looked at character by character.
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "expressions_internal.h"
#include "frontend.h"

namespace tarn::codegen {
namespace {

bool isWordCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '$';
}

// The names a word may stand for: itself, or with the letter of the type suffix after it.
std::vector<std::string> namesOf(const std::string& word, char next) {
  static constexpr std::pair<char, std::string_view> kLetters[] = {
      {'?', "bwd"}, {'%', "i"}, {'&', "l"}, {'!', "4"}, {'#', "8"}};
  std::vector<std::string> names{word};
  for (const auto& [suffix, letters] : kLetters) {
    if (suffix != next) continue;
    for (char letter : letters) names.push_back(word + letter);
  }
  return names;
}

}  // namespace

void ExpressionCompiler::Impl::consume() {
  state.token.delimiter = state.line.text[state.line.scan - 1];
  ++state.line.scan;
}

bool ExpressionCompiler::Impl::accept(char c) {
  frontend::Token& token = state.token;
  if (token.delimiter == c) {
    token.delimiter = ' ';
    return true;
  }
  if (token.delimiter != ' ' && token.delimiter != 0) return false;
  if (peek() != c) return false;
  consume();
  token.delimiter = ' ';
  return true;
}

bool ExpressionCompiler::Impl::atWord(std::string_view word, std::string_view ends, bool take) {
  peek();
  const frontend::LineState& line = state.line;
  const std::size_t start = line.scan - 1;
  const std::size_t after = start + word.size();
  if (after > line.statementEnd || !frontend::hasWordAt(line.text, start, word)) return false;
  if (after < line.statementEnd) {
    const char next = line.text[after];
    const bool statementColon = next == ':' && after + 1 == line.statementEnd;
    if (!statementColon && ends.find(next) == std::string_view::npos) return false;
  }
  if (take) state.line.scan = after + 1;
  return true;
}

void ExpressionCompiler::Impl::readOperandToken() {
  frontend::readToken(state);
  const frontend::Token& token = state.token;
  const bool word = token.cls == frontend::TokenClass::Text && !token.literal &&
                    !token.text.empty() && token.text != "-" && token.text != "@" &&
                    token.text.front() != '&';
  if (word) frontend::resolveSuffix(state);
}

void ExpressionCompiler::Impl::settle() {
  frontend::Token& token = state.token;
  if (token.delimiter != 0 && token.delimiter != ' ') {
    --state.line.scan;
    if (token.delimiter == '(') --token.parenDepth;
  }
  token.delimiter = ' ';
}

void ExpressionCompiler::Impl::endExpression() {
  state.token.delimiter = atEnd() ? 0 : ' ';
}

ScanMark ExpressionCompiler::Impl::mark() const {
  return {state.line.scan, state.token};
}

void ExpressionCompiler::Impl::restore(const ScanMark& mark) {
  state.line.scan = mark.scan;
  state.token = mark.token;
}

std::string ExpressionCompiler::Impl::nextTokenForError() {
  frontend::readToken(state);
  return state.token.text;
}

// Whether the word of the line from `at` to `end` is the name of a user procedure.
bool ExpressionCompiler::Impl::namesUserProcedure(std::size_t at, std::size_t end) const {
  const frontend::LineState& line = state.line;
  const char next = end < line.statementEnd ? line.text[end] : 0;
  for (const std::string& name : namesOf(line.text.substr(at, end - at), next)) {
    const auto symbol = program.symbols.find(name);
    if (symbol && isUserProcedure(*symbol)) return true;
  }
  return false;
}

// Looks through the arguments after the one at the scan position, up to the ")" that
// closes the list, for the name of a user procedure.
bool ExpressionCompiler::Impl::userCallInLaterArguments() const {
  const frontend::LineState& line = state.line;
  const std::string& text = line.text;
  int depth = 0;
  bool later = false;  // past the "," that ends the argument at the scan position
  for (std::size_t at = line.scan - 1; at < line.statementEnd; ++at) {
    const char c = text[at];
    if (c == '"') {
      const std::size_t close = text.find('"', at + 1);
      if (close == std::string::npos || close >= line.statementEnd) return false;
      at = close;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')' && depth-- == 0) {
      return false;
    } else if (c == ',' && depth == 0) {
      later = true;
    } else if (isWordCharacter(c)) {
      std::size_t end = at;
      while (end < line.statementEnd && isWordCharacter(text[end])) ++end;
      if (later && namesUserProcedure(at, end)) return true;
      at = end - 1;
    }
  }
  return false;
}

// Looks through the string operand at the scan position (its operands joined by "+" or
// "&", with everything inside their parentheses) for the name of a user procedure.
bool ExpressionCompiler::Impl::userCallAhead() {
  const frontend::LineState& line = state.line;
  const std::string& text = line.text;
  int depth = 0;
  bool operandDue = true;  // at the start and after "+" or "&"
  for (std::size_t at = line.scan - 1; at < line.statementEnd; ++at) {
    const char c = text[at];
    if (c == '"') {
      const std::size_t close = text.find('"', at + 1);
      if (close == std::string::npos || close >= line.statementEnd) return false;
      at = close;
      operandDue = false;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (depth-- == 0) return false;
      operandDue = false;
    } else if (isWordCharacter(c)) {
      if (depth == 0 && !operandDue) return false;  // a word after an operand ends it
      std::size_t end = at;
      while (end < line.statementEnd && isWordCharacter(text[end])) ++end;
      if (namesUserProcedure(at, end)) return true;
      at = end - 1;
      operandDue = false;
    } else if (depth == 0 && (c == '+' || c == '&')) {
      operandDue = true;
    } else if (depth == 0 && c != ' ') {
      return false;  // a comparison, a separator or the end of the statement
    }
  }
  return false;
}

}  // namespace tarn::codegen
