#include "constants.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>

#include "vocabulary.h"

namespace tarn::optim {
namespace {

constexpr long long kLargestExact = 1LL << 53;
constexpr long long kLongMax = std::numeric_limits<std::int32_t>::max();
constexpr std::string_view kNumericTypes[] = {"DOUBLE", "SINGLE", "REAL10", "LONG",  "BYTE",
                                              "WORD",   "SHORT",  "DWORD",  "INT64", "INTEGER"};

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || isDigit(c) || c == '_' ||
         static_cast<unsigned char>(c) >= 128;
}

std::size_t skipBlanks(std::string_view text, std::size_t at) {
  while (at < text.size() && text[at] == ' ') ++at;
  return at;
}

// The last character before `at` that is not a blank, or 0.
char previousSignificant(std::string_view text, std::size_t at, std::size_t* where = nullptr) {
  while (at > 0 && text[at - 1] == ' ') --at;
  if (where) *where = at == 0 ? 0 : at - 1;
  return at == 0 ? 0 : text[at - 1];
}

// A run of literals: integer (op integer)+ with a single operator.
struct Run {
  std::size_t end = 0;  // one past the last digit
  long long value = 0;
};

std::optional<long long> integerAt(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  while (at < text.size() && isDigit(text[at])) ++at;
  if (at == start || at - start > 10) return std::nullopt;
  if (at < text.size() && (isNameCharacter(text[at]) ||
                           std::string_view(".$#!%&?@").find(text[at]) != std::string_view::npos)) {
    return std::nullopt;
  }
  const long long value = std::stoll(std::string(text.substr(start, at - start)));
  if (value > kLongMax) return std::nullopt;
  return value;
}

std::optional<Run> runAt(std::string_view text, std::size_t at) {
  at = skipBlanks(text, at);
  auto value = integerAt(text, at);
  if (!value) return std::nullopt;
  Run run{at, *value};
  char op = 0;
  for (;;) {
    std::size_t next = skipBlanks(text, at);
    if (next >= text.size() || std::string_view("+-*").find(text[next]) == std::string_view::npos)
      break;
    if (op != 0 && text[next] != op) return std::nullopt;  // mixed operators: keep
    const char current = text[next];
    next = skipBlanks(text, next + 1);
    auto operand = integerAt(text, next);
    if (!operand) return std::nullopt;
    op = current;
    long long result = op == '+'   ? run.value + *operand
                       : op == '-' ? run.value - *operand
                                   : run.value * *operand;
    if (result > kLargestExact || result < -kLargestExact) return std::nullopt;
    run.value = result;
    run.end = at = next;
  }
  if (op == 0 || run.value > kLongMax || run.value < -kLongMax) return std::nullopt;
  return run;
}

// Names the program declares with a type that is not a number (strings, variants,
// objects, user types): an assignment to them is not folded.
Keys nonNumericNames(const Listing& listing) {
  Keys names;
  for (const Line& line : listing) {
    for (const Statement& statement : line.statements) {
      const auto& tokens = statement.tokens;
      const bool strings = statement.keyword() == "DEFSTR";
      const bool textConstant =
          statement.keyword() == "CONST" && statement.text.find('"') != std::string::npos;
      for (std::size_t i = 0; i < tokens.size(); ++i) {
        const bool typed = i + 2 < tokens.size() && tokens[i + 1].upper == "AS" &&
                           std::find(std::begin(kNumericTypes), std::end(kNumericTypes),
                                     tokens[i + 2].upper) == std::end(kNumericTypes);
        if (typed || strings || (textConstant && i == 1)) names.insert(tokens[i].upper);
      }
    }
  }
  return names;
}

// $OPTION DIM with a type that is not a number makes undeclared names of that type.
bool undeclaredNamesAreNumbers(const Listing& listing) {
  for (const Line& line : listing) {
    if (line.statements.empty()) continue;
    const Statement& statement = line.statements.front();
    if (statement.word(0) == "$OPTION" && statement.word(1) == "DIM" &&
        std::find(std::begin(kNumericTypes), std::end(kNumericTypes), statement.word(2)) ==
            std::end(kNumericTypes)) {
      return false;
    }
  }
  return true;
}

// NAME = run, or CONST NAME = run, as the whole statement.
bool foldAssignment(Statement& statement, const Keys& nonNumeric) {
  std::string_view text = statement.text;
  std::size_t at = skipBlanks(text, 0);
  if (statement.keyword() == "CONST") at = skipBlanks(text, at + 5);
  const std::size_t nameStart = at;
  if (at >= text.size() || isDigit(text[at])) return false;
  while (at < text.size() && isNameCharacter(text[at])) ++at;
  const std::string name = upperCase(text.substr(nameStart, at - nameStart));
  if (name.empty() || nonNumeric.count(name)) return false;
  if (statement.keyword() != "CONST" && isLanguageWord(name)) return false;
  while (at < text.size() && std::string_view("%&!#?").find(text[at]) != std::string_view::npos)
    ++at;
  at = skipBlanks(text, at);
  if (at >= text.size() || text[at] != '=') return false;
  const std::size_t valueStart = skipBlanks(text, at + 1);
  const auto run = runAt(text, valueStart);
  if (!run) return false;
  std::size_t rest = skipBlanks(text, run->end);
  if (rest < text.size() && text[rest] == ':') rest = skipBlanks(text, rest + 1);
  if (rest != text.size()) return false;
  statement.text.replace(valueStart, run->end - valueStart, std::to_string(run->value));
  return true;
}

bool isBinaryMinus(std::string_view text, std::size_t where) {
  const char before = previousSignificant(text, where);
  return isNameCharacter(before) || before == ')';
}

// "(" run ")" that an arithmetic operator works on, so the value goes to the FPU either
// way. A group right after a name or a ")" holds the arguments of a call or an index,
// and a minus without an operand before it reads the number after the "(": both stay.
bool foldGroups(Statement& statement) {
  bool folded = false;
  bool quoted = false;
  for (std::size_t at = 0; at < statement.text.size(); ++at) {
    const std::string_view text = statement.text;
    if (text[at] == '"') quoted = !quoted;
    if (quoted || text[at] != '(') continue;
    std::size_t leftAt = 0;
    const char left = previousSignificant(text, at, &leftAt);
    if (left != 0 && std::string_view("*/^+-(,;=<>").find(left) == std::string_view::npos) continue;
    if (left == '-' && !isBinaryMinus(text, leftAt)) continue;
    const auto run = runAt(text, at + 1);
    if (!run) continue;
    const std::size_t close = skipBlanks(text, run->end);
    if (close >= text.size() || text[close] != ')') continue;
    const std::size_t rightAt = skipBlanks(text, close + 1);
    const char right = rightAt < text.size() ? text[rightAt] : 0;
    const auto arithmetic = [](char c) {
      return c != 0 && std::string_view("*/^-").find(c) != std::string_view::npos;
    };
    if (!arithmetic(left) && !arithmetic(right)) continue;
    statement.text.replace(at + 1, close - at - 1, std::to_string(run->value));
    folded = true;
  }
  return folded;
}

// --- constant IF blocks -------------------------------------------------------------------

struct IfBlock {
  std::size_t ifLine = 0;
  std::vector<std::size_t> markers;  // ELSEIF and ELSE lines
  std::size_t endLine = 0;
  bool plain = true;  // every part alone on its line
};

bool only(const Line& line) {
  return !line.assembly && line.statements.size() == 1;
}

std::optional<long long> literalCondition(const Statement& statement) {
  const auto& tokens = statement.tokens;
  if (tokens.size() != 3 || tokens[0].upper != "IF" || tokens[2].upper != "THEN")
    return std::nullopt;
  const std::string& digits = tokens[1].text;
  if (digits.empty() || digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), isDigit)) {
    return std::nullopt;
  }
  return std::stoll(tokens[1].text);
}

std::vector<IfBlock> findIfBlocks(const Listing& listing) {
  std::vector<IfBlock> closed;
  std::vector<IfBlock> open;
  for (std::size_t i = 0; i < listing.size(); ++i) {
    const Line& line = listing[i];
    if (line.assembly) continue;
    for (std::size_t s = 0; s < line.statements.size(); ++s) {
      const Statement& statement = line.statements[s];
      const std::string keyword = statement.keyword();
      // Alone on its line and without a line number, which would be a label.
      const bool alone =
          only(line) && !statement.tokens.empty() && !statement.tokens.front().number;
      if (keyword == "IF" && statement.word(statement.tokens.size() - 1) == "THEN" &&
          s + 1 == line.statements.size()) {
        open.push_back({i, {}, 0, alone});
      } else if ((keyword == "ELSEIF" || (keyword == "ELSE" && statement.tokens.size() == 1)) &&
                 !open.empty()) {
        open.back().markers.push_back(i);
        open.back().plain = open.back().plain && alone;
      } else if (keyword == "END" && statement.word(statement.keywordIndex() + 1) == "IF" &&
                 !open.empty()) {
        open.back().endLine = i;
        open.back().plain = open.back().plain && alone;
        closed.push_back(open.back());
        open.pop_back();
      }
    }
  }
  return closed;
}

bool hasExitIf(const Listing& listing, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i) {
    for (const Statement& statement : listing[i].statements) {
      if (statement.keyword() == "EXIT" && statement.word(statement.keywordIndex() + 1) == "IF")
        return true;
    }
  }
  return false;
}

// A branch that never runs may still declare names or labels when compiled; it goes
// only when the rest of the program never needs them.
bool branchIsRemovable(const Listing& listing, const std::vector<bool>& removed, std::size_t from,
                       std::size_t to) {
  Keys mentions;
  std::map<std::string, std::size_t> declaredAt;
  for (std::size_t i = 0; i < listing.size(); ++i) {
    if (removed[i] || (i >= from && i < to)) continue;
    addMentions(listing[i].text, mentions);
    if (listing[i].assembly) continue;
    for (const Statement& statement : listing[i].statements) {
      Keys declared;
      addDeclarations(statement, declared);
      for (const std::string& key : declared) declaredAt.emplace(key, i);
    }
  }
  for (std::size_t i = from; i < to; ++i) {
    if (removed[i]) continue;
    const Line& line = listing[i];
    if (line.assembly) return false;
    for (const Statement& statement : line.statements) {
      const std::string keyword = statement.keyword();
      if (keyword == "DATA" || keyword == "SUB" || keyword == "FUNCTION" || keyword == "DECLARE" ||
          keyword == "CDECL" || keyword == "TYPE" || keyword == "OBJECT" || keyword == "ASM" ||
          (!statement.tokens.empty() && statement.tokens.front().upper.front() == '$')) {
        return false;
      }
    }
    Keys definitions;
    addDefinitions(line, definitions);
    for (const std::string& key : definitions) {
      if (!mentions.count(key)) continue;
      const auto declared = declaredAt.find(key);
      if (declared == declaredAt.end() || declared->second > i) return false;
    }
  }
  return true;
}

// The program's code starts at its first statement: when that line goes, the next line
// that stays must be a statement, so that no directive moves before the start.
bool startStaysInPlace(const Listing& listing, const std::vector<bool>& removed,
                       std::size_t first) {
  for (std::size_t line = first; line < listing.size(); ++line) {
    if (!removed[line]) return !isDirectiveLine(listing[line]);
  }
  return false;
}

void markRange(std::vector<bool>& removed, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i) removed[i] = true;
}

bool resolveBlock(Listing& listing, const IfBlock& block, std::vector<bool>& removed) {
  if (!block.plain || removed[block.ifLine]) return false;
  const auto condition = literalCondition(listing[block.ifLine].statements.front());
  if (!condition) return false;
  const std::size_t firstMarker = block.markers.empty() ? block.endLine : block.markers.front();
  if (*condition != 0) {
    // The first branch always runs: the others go, the branch stays without its frame.
    if (hasExitIf(listing, block.ifLine, firstMarker)) return false;
    if (!branchIsRemovable(listing, removed, firstMarker, block.endLine + 1)) return false;
    removed[block.ifLine] = true;
    markRange(removed, firstMarker, block.endLine + 1);
    return true;
  }
  if (!branchIsRemovable(listing, removed, block.ifLine, firstMarker)) return false;
  if (block.markers.empty()) {
    markRange(removed, block.ifLine, block.endLine + 1);
    return true;
  }
  Statement& next = listing[firstMarker].statements.front();
  if (next.word(0) == "ELSEIF") {
    // The first ELSEIF becomes the IF of the block.
    const std::size_t at = next.tokens.front().begin;
    next.text.replace(at, 6, "IF");
    listing[firstMarker].joinStatements();
    markRange(removed, block.ifLine, firstMarker);
    return true;
  }
  if (hasExitIf(listing, firstMarker, block.endLine)) return false;
  markRange(removed, block.ifLine, firstMarker + 1);
  removed[block.endLine] = true;
  return true;
}

}  // namespace

std::vector<std::string> foldConstants(Listing& listing) {
  std::vector<std::string> notes;
  for (const Line& line : listing) {
    // A variant records whether it holds an integer or a real: keep every expression.
    if (upperCase(line.text).find("VARIANT") != std::string::npos) return notes;
  }
  const Keys nonNumeric = nonNumericNames(listing);
  const bool assignments = undeclaredNamesAreNumbers(listing);
  for (Line& line : listing) {
    if (line.assembly) continue;
    bool changed = false;
    for (Statement& statement : line.statements) {
      // A backslash may escape a quote ($ESCAPECHARS), which moves where literals end.
      if (statement.raw || statement.text.find('\\') != std::string::npos) continue;
      const std::string before = statement.text;
      const bool folded =
          (assignments && foldAssignment(statement, nonNumeric)) || foldGroups(statement);
      if (folded) notes.push_back(before);
      changed = changed || folded;
    }
    if (changed) line.joinStatements();
  }
  return notes;
}

// IF 0 THEN statements, on one line without ELSE: the line never runs.
bool isDeadSingleLineIf(const Line& line) {
  if (line.assembly || line.statements.empty()) return false;
  const auto& tokens = line.statements.front().tokens;
  if (tokens.size() < 4 || tokens[0].upper != "IF" || tokens[2].upper != "THEN") return false;
  if (tokens[1].text.find_first_not_of('0') != std::string::npos || !tokens[1].number) return false;
  return std::none_of(line.statements.begin(), line.statements.end(), [](const Statement& s) {
    return std::any_of(s.tokens.begin(), s.tokens.end(),
                       [](const Token& token) { return token.upper == "ELSE"; });
  });
}

std::vector<std::string> removeConstantBranches(Listing& listing, std::vector<bool>& removed) {
  std::vector<std::string> notes;
  const std::size_t first = firstStatementLine(listing);
  for (std::size_t line = first + 1; line < listing.size(); ++line) {
    if (isDeadSingleLineIf(listing[line]) && branchIsRemovable(listing, removed, line, line + 1)) {
      removed[line] = true;
      notes.push_back(listing[line].text);
    }
  }
  for (const IfBlock& block : findIfBlocks(listing)) {
    const std::string text = listing[block.ifLine].text;
    // Only the block at the start may have to be put back.
    const std::vector<bool> before = block.ifLine == first ? removed : std::vector<bool>();
    if (!resolveBlock(listing, block, removed)) continue;
    if (block.ifLine == first && !startStaysInPlace(listing, removed, first)) {
      removed = before;
      continue;
    }
    notes.push_back(text);
  }
  return notes;
}

}  // namespace tarn::optim
