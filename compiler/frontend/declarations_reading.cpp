// Reading the pieces every declaration statement has.
#include <charconv>

#include "declarations_internal.h"
#include "lexer.h"
#include "messages.h"
#include "reader.h"
#include "text.h"

namespace tarn::frontend::declarations {

// Columns count from 1, so `text[scan - 1]` is the character at `scan`, and `statementEnd` is
// itself still part of the statement. Only the space character counts as a blank.
char skipBlanks(CompileState& state) {
  LineState& line = state.line;
  while (line.scan <= line.statementEnd && line.text[line.scan - 1] == ' ') ++line.scan;
  return line.scan <= line.statementEnd ? line.text[line.scan - 1] : 0;
}

// A match on the delimiter consumes nothing, so asking again for the same character succeeds
// again. Any other delimiter except a blank or 0 fails at once. When the next character differs,
// the blanks stay skipped but the character is left for the next read.
bool accept(CompileState& state, char c) {
  Token& token = state.token;
  if (token.delimiter == c) return true;
  if (token.delimiter != ' ' && token.delimiter != 0) return false;
  if (skipBlanks(state) != c) return false;
  ++state.line.scan;
  // This "(" is consumed here, so the nesting depth has to be raised here too.
  if (c == '(') ++token.parenDepth;
  token.delimiter = c;
  return true;
}

bool atStatementEnd(CompileState& state) {
  const char next = skipBlanks(state);
  // The statement's own ":" ends it.
  return next == 0 || (next == ':' && state.line.scan == state.line.statementEnd);
}

std::string upperToken(const CompileState& state) {
  return upperCase(state.token.text);
}

// Only the token's side is folded, so a word passed with lower-case letters never matches.
bool tokenIs(const CompileState& state, std::string_view upperWord) {
  const std::string& text = state.token.text;
  if (text.size() != upperWord.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (assembler::upperCaseOf(text[i]) != upperWord[i]) return false;
  }
  return true;
}

DeclaredName readDeclaredName(CompileState& state) {
  readToken(state);
  resolveTypeSuffix(state);
  DeclaredName name{state.token.text, state.token.text};
  if (name.written.empty()) fail(state, std::string(messages::kNullSymbol));
  if (state.token.literal || state.token.isNumber()) {
    fail(state, messages::expected(messages::kUserName, name.written));
  }
  if (isReservedName(name.declared)) name.declared.insert(0, "v");
  ProcedureScope& procedure = state.procedure;
  if (!procedure.name.empty()) {
    // The local list gets the name before the procedure's prefix. In a procedure P, the name X is
    // listed as X and declared as PX, if neither is reserved.
    procedure.locals.insert(name.declared);
    name.declared.insert(0, procedure.name);
    // Joining the two parts can itself form a reserved word, so the test is repeated.
    if (isReservedName(name.declared)) name.declared.insert(0, "v");
  }
  return name;
}

void expectAs(CompileState& state) {
  readToken(state);
  if (!tokenIs(state, "AS")) fail(state, messages::expected("AS", state.token.text));
}

TypeName readTypeWord(CompileState& state) {
  readToken(state, CaseMode::Upper);
  const std::string& type = state.token.text;
  if (type.empty()) fail(state, messages::expected(messages::kDataType, ""));
  return type == "INTEGER" ? TypeName("LONG") : TypeName(type);
}

std::uint32_t readLength(CompileState& state) {
  readToken(state);
  const std::string& text = state.token.text;
  std::uint32_t length = 0;
  // The whole token must convert: "12x" stops before its end, 4294967296 overflows 32 bits, and
  // both fail, as does a length of 0.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
  if (state.token.cls != TokenClass::Integer || error != std::errc() ||
      end != text.data() + text.size() || length == 0) {
    fail(state, messages::expected(messages::kIntegerValue, text));
  }
  return length;
}

}  // namespace tarn::frontend::declarations
