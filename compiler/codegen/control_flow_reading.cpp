/*
 * Examines and consumes pieces of the current statement directly in the line's text, through the
 * scan position kept in the compile state. Positions count from 1, and statementEnd is the last
 * position of the statement, so a scan beyond it means that nothing is left. A helper that finds
 * no match still leaves the scan after the blanks it skipped.
 */
#include "control_flow_reading.h"

#include <cctype>

#include "frontend.h"

namespace tarn::codegen::flow {
namespace {

char charAt(const frontend::CompileState& state, std::size_t pos) {
  return frontend::upperAt(state.line, pos);
}

// Letters, digits, "_", "@" and the bytes from 128 on continue a word.
bool isWordChar(char c) {
  // Without the conversion a byte from 128 on could be a negative char, which std::isalnum does
  // not accept.
  const auto byte = static_cast<unsigned char>(c);
  return std::isalnum(byte) != 0 || c == '_' || c == '@' || byte >= 128;
}

}  // namespace

void skipBlanks(frontend::CompileState& state) {
  auto& line = state.line;
  while (line.scan <= line.statementEnd && charAt(state, line.scan) == ' ') ++line.scan;
}

bool atStatementEnd(frontend::CompileState& state) {
  skipBlanks(state);
  const auto& line = state.line;
  return line.scan > line.statementEnd ||
         (line.scan == line.statementEnd && charAt(state, line.scan) == ':');
}

// Looks beyond statementEnd and leaves the scan where it is; ifStatement uses it to tell a block
// IF from a single-line one.
bool atLineEnd(const frontend::CompileState& state) {
  for (std::size_t pos = state.line.scan; pos <= state.line.lineEnd; ++pos) {
    const char c = charAt(state, pos);
    if (c != ' ' && c != ':') return false;
  }
  return true;
}

bool isName(const frontend::Token& token) {
  if (token.literal || token.cls != frontend::TokenClass::Text || token.text.empty()) return false;
  const auto first = static_cast<unsigned char>(token.text.front());
  return std::isalpha(first) != 0 || first == '_' || first >= 128;
}

std::string readKeyword(frontend::CompileState& state) {
  frontend::readToken(state, frontend::CaseMode::Upper);
  return state.token.text;
}

bool acceptChar(frontend::CompileState& state, char c) {
  skipBlanks(state);
  auto& line = state.line;
  if (line.scan > line.statementEnd || charAt(state, line.scan) != c) return false;
  ++line.scan;
  return true;
}

bool atWord(frontend::CompileState& state, std::string_view word) {
  skipBlanks(state);
  const auto& line = state.line;
  const std::size_t end = line.scan + word.size();  // position after the word
  // The last letter is at end - 1: "IS" at position 5 gives end 7 and fills 5 and 6.
  if (end - 1 > line.statementEnd) return false;
  if (!frontend::hasWordAt(line.text, line.scan - 1, word)) return false;
  // A following word character means a longer word, so "ISLAND" does not match "IS".
  return end > line.statementEnd || !isWordChar(charAt(state, end));
}

bool acceptWord(frontend::CompileState& state, std::string_view word) {
  if (!atWord(state, word)) return false;
  state.line.scan += word.size();
  return true;
}

// Any mix of the three characters is returned unchecked, and a blank ends the run. The result is
// empty when none follows, which caseStatement takes as "=".
std::string readRelation(frontend::CompileState& state) {
  skipBlanks(state);
  auto& line = state.line;
  std::string relation;
  while (line.scan <= line.statementEnd &&
         std::string_view("<>=").find(charAt(state, line.scan)) != std::string_view::npos) {
    relation += charAt(state, line.scan++);
  }
  return relation;
}

}  // namespace tarn::codegen::flow
