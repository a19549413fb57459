#include "lexer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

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

// One table of 256 entries per character set, read once per character instead of a
// search through the set.
struct CharacterSet {
  std::array<bool, 256> member{};
  constexpr explicit CharacterSet(std::string_view set) {
    for (char c : set) member[static_cast<unsigned char>(c)] = true;
  }
  constexpr bool contains(char c) const { return member[static_cast<unsigned char>(c)]; }
};
constexpr CharacterSet kDelimiterSet(kDelimiters);
constexpr CharacterSet kSkippedSet(kSkipped);
constexpr CharacterSet kSuffixSet(kSuffixes);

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

std::string_view className(Kind kind) {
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

// Writes the class only where it changes: most tokens have the class of the one before.
void setClass(Token& token, Kind kind) {
  const std::string_view name = className(kind);
  if (token.cls != name) token.cls.assign(name);
}

// The first character of a token, before anything is collected.
Step startToken(CompileState& state, char c, Kind& kind) {
  Token& token = state.token;
  if (kSkippedSet.contains(c)) {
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
    token.cls.clear();  // as it stands should the prefix be refused
    checkHexPrefix(state);
    token.text += c;
    return Step::Continue;
  }
  if (c == '"') {
    kind = Kind::String;
    setClass(token, kind);  // already in place should the literal stay open
    token.literal = true;
    readStringLiteral(state);
    return Step::Finish;
  }
  return Step::Return;  // not a start character: classify it below
}

// Collects one character of a word or number.
Step collect(CompileState& state, char c, Kind& kind) {
  Token& token = state.token;
  if (kDelimiterSet.contains(c)) return Step::Finish;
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
  // The class is written at the end (not cleared here): nothing reads it in between.
  token.text.clear();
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
      setClass(token, kind);
      return;
    }
    if (step == Step::Finish) break;
  }
  setClass(token, kind);
  token.member = false;
}

void resolveTypeSuffix(CompileState& state) {
  Token& token = state.token;
  if (token.delimiter == 0 || !kSuffixSet.contains(token.delimiter)) return;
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
  if (!state.readingTypeMembers && isReservedName(token.text) &&
      !isProcedureName(state, token.text)) {
    token.text.insert(0, "v");
  }
  if (!state.procedure.name.empty() && !state.procedure.locals.empty() &&
      state.procedure.locals.count(token.text) != 0) {
    token.text.insert(0, state.procedure.name);
    // The joined name may spell a register ("Ax" for x in SUB A).
    if (isReservedName(token.text)) token.text.insert(0, "v");
  }
}

namespace {

// Section 1 of the table: the lines before the first "#" line; its first line is a
// header and never matches. Kept upper-case, with a bit map of the words' lengths and
// first and last letters, so that most names are turned away without a look-up.
struct ReservedWords {
  assembler::NameTable<bool> words;
  // One bit for each (length, first letter, last letter) that a word has.
  std::array<uint64_t, 256> shapes{};

  static std::size_t shapeOf(std::string_view name) {
    const auto first = static_cast<unsigned char>(assembler::upperCaseOf(name.front()));
    const auto last = static_cast<unsigned char>(assembler::upperCaseOf(name.back()));
    return (first * 131u + last * 31u + name.size() * 7919u) & 16383u;
  }
  bool mayHold(std::string_view name) const {
    if (name.empty()) return false;
    const std::size_t shape = shapeOf(name);
    return (shapes[shape >> 6] >> (shape & 63) & 1) != 0;
  }

  ReservedWords() {
    const tables::Lines section = tables::sectionsOf(tables::instructionSet, "#").front();
    for (std::size_t i = 1; i < section.size(); ++i) {
      if (section[i].empty()) continue;
      const std::string upper = upperCase(section[i]);
      words.insert(upper, true);
      const std::size_t shape = shapeOf(upper);
      shapes[shape >> 6] |= uint64_t{1} << (shape & 63);
    }
  }
};

const ReservedWords& reservedWords() {
  static const ReservedWords words;
  return words;
}

}  // namespace

bool isReservedWord(std::string_view upperWord) {
  const ReservedWords& reserved = reservedWords();
  return reserved.mayHold(upperWord) && reserved.words.find(upperWord) != nullptr;
}

bool isReservedName(std::string_view name) {
  const ReservedWords& reserved = reservedWords();
  return reserved.mayHold(name) && reserved.words.find(assembler::UpperCase(name)) != nullptr;
}

}  // namespace tarn::frontend
