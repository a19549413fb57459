#include "lexer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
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
  constexpr CharacterSet with(char c) const {
    CharacterSet set = *this;
    set.member[static_cast<unsigned char>(c)] = true;
    return set;
  }
};
constexpr CharacterSet kDelimiterSet(kDelimiters);
constexpr CharacterSet kSkippedSet(kSkipped);
constexpr CharacterSet kSuffixSet(kSuffixes);
// What ends the scan of a word: a delimiter, or a "." that may start a member.
constexpr CharacterSet kWordStopSet = kDelimiterSet.with('.');

// Above "9" in the byte order: letters, "_", "@", and every byte from 128 on.
bool isAboveDigits(char c) {
  return static_cast<unsigned char>(c) > '9';
}

char charAt(const CompileState& state, std::size_t pos, CaseMode mode) {
  const char c = state.line.text[pos - 1];
  return mode == CaseMode::Upper ? assembler::upperCaseOf(c) : c;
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
  if (line.scan > line.lineEnd || upperAt(line, line.scan) != 'H') {
    fail(state, std::string(messages::kExpectedHex));
  }
}

enum class Step { Continue, Finish, Return };

// The first character of a token, before anything is collected.
Step startToken(CompileState& state, char c, TokenClass& kind) {
  Token& token = state.token;
  if (kSkippedSet.contains(c)) {
    state.errorColumn = state.line.scan;
    return Step::Continue;
  }
  if (c == '@' || c == '-') {
    token.text = c;
    kind = TokenClass::Text;
    return Step::Finish;
  }
  if (c == '$') {
    token.text += c;
    return Step::Continue;
  }
  if (c == '&') {
    token.cls = TokenClass::None;  // as it stands should the prefix be refused
    checkHexPrefix(state);
    token.text += c;
    return Step::Continue;
  }
  if (c == '"') {
    kind = TokenClass::Text;
    token.cls = kind;  // already in place should the literal stay open
    token.literal = true;
    readStringLiteral(state);
    return Step::Finish;
  }
  return Step::Return;  // not a start character: classify it below
}

// Classifies one character of a word or number: Continue when it belongs to the token,
// Finish when it is a delimiter, Return when it is the dot before a member.
Step classify(Token& token, char c, TokenClass& kind) {
  if (kDelimiterSet.contains(c)) return Step::Finish;
  if (isAboveDigits(c)) {
    kind = TokenClass::Text;
  } else if (kind == TokenClass::Real) {
    return Step::Continue;
  } else if (kind != TokenClass::Text) {
    if (c >= '0') {
      kind = TokenClass::Integer;
    } else if (c == '.') {
      kind = TokenClass::Real;
      return Step::Continue;
    }
  }
  if (c == '.' && !token.member && kind != TokenClass::Real) {
    token.member = true;
    return Step::Return;
  }
  return Step::Continue;
}

// Collects a word or number whose first character was consumed last: the characters
// up to the delimiter are appended at once, and the delimiter is consumed.
void collectWord(CompileState& state, CaseMode mode, TokenClass kind) {
  LineState& line = state.line;
  Token& token = state.token;
  const std::size_t first = line.scan - 2;  // index of the character consumed last
  const char* const text = line.text.data();
  const std::size_t end = line.statementEnd;
  std::size_t at = first;
  Step step = Step::Continue;
  while (at < end) {
    // Inside a word only a delimiter or a dot needs the full classification.
    if (kind == TokenClass::Text) {
      while (at < end && !kWordStopSet.contains(text[at])) ++at;
      if (at == end) break;
    }
    step = classify(token, text[at], kind);
    if (step != Step::Continue) break;
    ++at;
  }
  const std::size_t length = at - first;
  token.text.append(line.text, first, length);
  if (mode == CaseMode::Upper) {
    for (char& c : std::span(token.text).last(length)) c = assembler::upperCaseOf(c);
  }
  token.cls = kind;
  if (step == Step::Continue) {  // the statement ended
    line.scan = line.statementEnd + 1;
    token.delimiter = 0;
  } else {
    line.scan = at + 1;
    token.delimiter = consume(state, mode);
  }
  if (step != Step::Return) token.member = false;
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
  TokenClass kind = TokenClass::None;
  for (;;) {
    if (state.line.scan > state.line.statementEnd) {
      token.delimiter = 0;
      break;
    }
    const char c = consume(state, mode);
    token.delimiter = c;
    // After a "$" or "&" prefix every character belongs to the word.
    const Step step = token.text.empty() ? startToken(state, c, kind) : Step::Return;
    if (step == Step::Finish) break;
    if (step == Step::Return) return collectWord(state, mode, kind);
  }
  token.cls = kind;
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
  if (token.cls != TokenClass::Text) return;
  // The type a suffix names and the letter it leaves on the name; "?" grows to "??" and
  // "???" by further "?" delimiters.
  struct SuffixType {
    char suffix;
    TokenClass type;
    char letter;
  };
  static constexpr std::array<SuffixType, 8> kSuffixTypes{{{'$', TokenClass::Text, '$'},
                                                           {'?', TokenClass::Byte, 'b'},
                                                           {'?', TokenClass::Word, 'w'},
                                                           {'?', TokenClass::Dword, 'd'},
                                                           {'%', TokenClass::Short, 'i'},
                                                           {'&', TokenClass::Long, 'l'},
                                                           {'!', TokenClass::Single, '4'},
                                                           {'#', TokenClass::Double, '8'}}};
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

// Built at start-up from the embedded table (constant data), so that the checks, a
// hundred thousand per compile, need no guard of a first use.
const ReservedWords kReservedWords;

}  // namespace

bool isReservedWord(std::string_view upperWord) {
  return kReservedWords.mayHold(upperWord) && kReservedWords.words.find(upperWord) != nullptr;
}

bool isReservedName(std::string_view name) {
  return kReservedWords.mayHold(name) &&
         kReservedWords.words.find(assembler::UpperCase(name)) != nullptr;
}

}  // namespace tarn::frontend
