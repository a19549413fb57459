#include "lexer.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_set>

#include "messages.h"
#include "name_map.h"
#include "reader.h"
#include "statements.h"
#include "tables.h"
#include "text.h"

namespace tarn::frontend {
namespace {

constexpr std::string_view kDelimiters = "-+><*/\\^,$?%&!#:;()[]= ";
constexpr std::string_view kSkipped = " (:";
constexpr std::string_view kSuffixes = "$?%&!#";

bool isOneOf(char c, std::string_view set) {
  return set.find(c) != std::string_view::npos;
}

// Above "9" in the byte order: letters, "_", "@", and every byte from 128 on.
bool isAboveDigits(char c) {
  return static_cast<unsigned char>(c) > '9';
}

char charAt(const CompileState& state, std::size_t pos, CaseMode mode) {
  const std::string& text = mode == CaseMode::Upper ? state.line.upper : state.line.text;
  return text[pos - 1];
}

// Takes the character at the scan position as the delimiter and moves past it.
char consume(CompileState& state, CaseMode mode) {
  const char c = charAt(state, state.line.scan, mode);
  ++state.line.scan;
  if (c == '(') ++state.token.parenDepth;
  return c;
}

void readStringLiteral(CompileState& state) {
  LineState& line = state.line;
  Token& token = state.token;
  for (;;) {
    if (line.scan > line.statementEnd) {
      state.errorColumn = line.scan;
      fail(state, std::string(messages::kMissingCloseQuote));
    }
    const char c = line.text[line.scan - 1];
    ++line.scan;
    if (c == '"') break;
    if (c == '\\' && state.options.escapeChars && line.scan <= line.statementEnd &&
        line.text[line.scan - 1] == '"') {
      token.text += "\"\"";
      ++line.scan;
      continue;
    }
    token.text += c;
  }
  state.errorColumn = line.scan;
  token.delimiter = line.scan <= line.statementEnd ? consume(state, CaseMode::AsWritten) : 0;
}

// "&" starts a hexadecimal number and must be followed by H or h.
void checkHexPrefix(CompileState& state) {
  const LineState& line = state.line;
  if (line.scan > line.lineEnd || line.upper[line.scan - 1] != 'H') {
    fail(state, std::string(messages::kExpectedHex));
  }
}

enum class Step { Continue, Finish, Return };

// The token's class while it is read, written to the token once at its end.
enum class Kind { None, String, Int, Real };

const char* className(Kind kind) {
  switch (kind) {
    case Kind::String:
      return "STRING";
    case Kind::Int:
      return "INT";
    case Kind::Real:
      return "REAL";
    case Kind::None:
      break;
  }
  return "";
}

// The first character of a token, before anything is collected.
Step startToken(CompileState& state, char c, Kind& kind) {
  Token& token = state.token;
  if (isOneOf(c, kSkipped)) {
    state.errorColumn = state.line.scan;
    return Step::Continue;
  }
  if (c == '@' || c == '-') {
    token.text = c;
    kind = Kind::String;
    return Step::Finish;
  }
  if (c == '$') {
    token.text += c;
    return Step::Continue;
  }
  if (c == '&') {
    checkHexPrefix(state);
    token.text += c;
    return Step::Continue;
  }
  if (c == '"') {
    kind = Kind::String;
    token.cls = className(kind);  // already in place should the literal stay open
    token.literal = true;
    readStringLiteral(state);
    return Step::Finish;
  }
  return Step::Return;  // not a start character: classify it below
}

// Collects one character of a word or number.
Step collect(CompileState& state, char c, Kind& kind) {
  Token& token = state.token;
  if (isOneOf(c, kDelimiters)) return Step::Finish;
  if (isAboveDigits(c)) {
    kind = Kind::String;
  } else if (kind == Kind::Real) {
    token.text += c;
    return Step::Continue;
  } else if (kind != Kind::String) {
    if (c >= '0') {
      kind = Kind::Int;
    } else if (c == '.') {
      kind = Kind::Real;
      token.text += c;
      return Step::Continue;
    }
  }
  if (c == '.' && !token.member && kind != Kind::Real) {
    token.member = true;
    return Step::Return;
  }
  token.text += c;
  return Step::Continue;
}

}  // namespace

void readToken(CompileState& state, CaseMode mode) {
  Token& token = state.token;
  token.text.clear();
  token.cls.clear();
  token.delimiter = 0;
  token.literal = false;
  state.errorColumn = state.line.scan;
  if (state.options.upperCase) mode = CaseMode::Upper;
  Kind kind = Kind::None;
  for (;;) {
    if (state.line.scan > state.line.statementEnd) {
      token.delimiter = 0;
      break;
    }
    const char c = consume(state, mode);
    token.delimiter = c;
    if (token.text.empty()) {
      const Step step = startToken(state, c, kind);
      if (step == Step::Continue) continue;
      if (step == Step::Finish) break;
    }
    const Step step = collect(state, c, kind);
    if (step == Step::Return) {
      token.cls = className(kind);
      return;
    }
    if (step == Step::Finish) break;
  }
  token.cls = className(kind);
  token.member = false;
}

void resolveTypeSuffix(CompileState& state) {
  Token& token = state.token;
  if (token.delimiter == 0 || !isOneOf(token.delimiter, kSuffixes)) return;
  auto next = [&] {
    token.delimiter =
        state.line.scan <= state.line.statementEnd ? consume(state, CaseMode::AsWritten) : 0;
  };
  const char suffix = token.delimiter;
  next();
  if (token.cls != "STRING") return;
  // The type a suffix names and the letter it leaves on the name; "?" grows to "??" and
  // "???" by further "?" delimiters.
  struct SuffixType {
    char suffix;
    const char* type;
    char letter;
  };
  static constexpr std::array<SuffixType, 8> kSuffixTypes{{{'$', "STRING", '$'},
                                                           {'?', "BYTE", 'b'},
                                                           {'?', "WORD", 'w'},
                                                           {'?', "DWORD", 'd'},
                                                           {'%', "SHORT", 'i'},
                                                           {'&', "LONG", 'l'},
                                                           {'!', "SINGLE", '4'},
                                                           {'#', "DOUBLE", '8'}}};
  std::size_t entry = 0;
  while (kSuffixTypes[entry].suffix != suffix) ++entry;
  for (int extra = 0; suffix == '?' && extra < 2 && token.delimiter == '?'; ++extra) {
    ++entry;
    next();
  }
  token.cls = kSuffixTypes[entry].type;
  token.text += kSuffixTypes[entry].letter;
}

void resolveSuffix(CompileState& state) {
  resolveTypeSuffix(state);
  protectName(state);
}

namespace {

// A declared procedure keeps the name it was declared with (its labels carry a prefix,
// and a library function is found by that name), so that its calls find it.
bool isProcedureName(const CompileState& state, const std::string& name) {
  if (state.symbols == nullptr) return false;
  const auto symbol = state.symbols->find(name);
  return symbol && symbol->kind == SymbolKind::Procedure;
}

}  // namespace

void protectName(CompileState& state) {
  Token& token = state.token;
  if (!state.readingTypeMembers && isReservedWord(assembler::UpperCase(token.text)) &&
      !isProcedureName(state, token.text)) {
    token.text.insert(0, "v");
  }
  if (!state.procedure.name.empty() && state.procedure.locals.count(token.text) != 0) {
    token.text.insert(0, state.procedure.name);
    // The joined name may spell a register ("Ax" for x in SUB A).
    if (isReservedWord(upperCase(token.text))) token.text.insert(0, "v");
  }
}

bool isReservedWord(std::string_view upperWord) {
  // Section 1 of the table: the lines before the first "#" line; its first line is a
  // header and never matches.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view word) const { return assembler::hashName(word); }
  };
  using WordSet = std::unordered_set<std::string, Hash, std::equal_to<>>;
  static const WordSet words = [] {
    WordSet set;
    const tables::Lines section = tables::sectionsOf(tables::instructionSet, "#").front();
    for (std::size_t i = 1; i < section.size(); ++i) {
      if (!section[i].empty()) set.insert(upperCase(section[i]));
    }
    return set;
  }();
  return words.contains(upperWord);
}

}  // namespace tarn::frontend
