#include "dead_code.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>

#include "vocabulary.h"

namespace tarn::optim {
namespace {

constexpr std::size_t kNoUnit = std::numeric_limits<std::size_t>::max();
// Arrays up to this many elements may be removed: a larger one could fail to allocate
// at run time, which the program would then no longer do.
constexpr long long kMaxRemovableElements = 1 << 16;

constexpr std::string_view kScalarTypes[] = {"STRING", "DOUBLE", "SINGLE", "REAL10",
                                             "LONG",   "BYTE",   "WORD",   "SHORT",
                                             "DWORD",  "INT64",  "INTEGER"};

// A piece of the program that lives or goes as a whole.
struct Unit {
  std::string label;                               // what the .sav header says when it goes
  Keys names;                                      // a mention of one of these keeps it
  std::map<std::string, std::size_t> definitions;  // name it may declare -> first line
  bool ordered = false;  // a definition is harmless when the program declares it earlier
  bool pinned = false;   // kept whatever is mentioned
  std::size_t parent = kNoUnit;
  std::vector<std::size_t> lines;  // lines it owns, without those of its inner units
  bool live = false;
};

bool isProcedureWord(const std::string& word) {
  return word == "SUB" || word == "FUNCTION";
}

bool isEndOf(const Statement& statement, std::string_view what) {
  return statement.keyword() == "END" && statement.word(statement.keywordIndex() + 1) == what;
}

bool onlyStatement(const Line& line) {
  return line.statements.size() == 1 && !line.statements.front().tokens.empty() &&
         !line.statements.front().tokens.front().number;
}

bool isScalarType(const std::string& word) {
  return std::find(std::begin(kScalarTypes), std::end(kScalarTypes), word) !=
         std::end(kScalarTypes);
}

// Lines whose removal could change what the rest of the program does.
bool changesOthers(const Line& line) {
  if (line.assembly) return false;
  for (const Statement& statement : line.statements) {
    if (statement.keyword() == "DATA") return true;
    if (!statement.tokens.empty() && statement.tokens.front().upper.front() == '$') return true;
  }
  return false;
}

class Analysis {
 public:
  Analysis(const Listing& listing, const ExportCheck& exports)
      : listing_(listing), exports_(exports), owner_(listing.size(), kNoUnit) {}

  std::optional<ListingError> findUnits();
  Removal decide();

 private:
  std::size_t procedureUnit(const std::string& name);
  std::size_t newUnit(std::string label, std::size_t parent);
  void own(std::size_t unit, std::size_t line);
  void declaration(std::size_t line);
  std::optional<ListingError> procedureBody(std::size_t& line);
  std::optional<ListingError> typeBlock(std::size_t& line);
  void constantOrVariable(std::size_t line, std::size_t parent, const std::string& procedure);
  bool dimensionIsRemovable(const Statement& statement, Keys& names) const;
  void collectDefinitions(Unit& unit, const std::vector<std::size_t>& lines,
                          const Keys& locals) const;
  bool demanded(const Unit& unit) const;
  void makeLive(std::size_t unit);
  void mention(std::size_t line);
  bool lineLive(std::size_t line) const;
  std::size_t misplacedStart() const;
  void spreadLife();

  const Listing& listing_;
  const ExportCheck& exports_;
  std::vector<Unit> units_;
  std::vector<std::size_t> owner_;  // per line: the unit that owns it, or none (main)
  std::map<std::string, std::size_t> procedures_;  // name key -> unit
  Keys mentions_;                                  // by the live part of the program
  std::map<std::string, std::size_t> declaredAt_;  // key -> first live declaring line
};

std::size_t Analysis::newUnit(std::string label, std::size_t parent) {
  Unit unit;
  unit.label = std::move(label);
  unit.parent = parent;
  units_.push_back(std::move(unit));
  return units_.size() - 1;
}

void Analysis::own(std::size_t unit, std::size_t line) {
  owner_[line] = unit;
  units_[unit].lines.push_back(line);
}

std::size_t Analysis::procedureUnit(const std::string& name) {
  const std::string key = upperCase(name);
  if (auto found = procedures_.find(key); found != procedures_.end()) return found->second;
  const std::size_t unit = newUnit(name, kNoUnit);
  units_[unit].names = {key};
  units_[unit].ordered = true;
  // Names the compiler gives a meaning of its own: a type's initialiser, a member
  // procedure of an OBJECT.
  const bool special = key.find('.') != std::string::npos ||
                       (key.size() > 5 && key.compare(key.size() - 5, 5, "_INIT") == 0);
  units_[unit].pinned = special;
  procedures_[key] = unit;
  return unit;
}

// DECLARE / CDECL SUB|FUNCTION name [LIB library] [ALIAS ...] [STD] ...
void Analysis::declaration(std::size_t line) {
  const Statement& statement = listing_[line].statements.front();
  const std::size_t nameIndex = statement.keywordIndex() + 2;
  const std::size_t unit = procedureUnit(statement.tokens[nameIndex].text);
  own(unit, line);
  Unit& procedure = units_[unit];
  if (!onlyStatement(listing_[line]) || statement.raw) procedure.pinned = true;
  for (std::size_t i = nameIndex + 1; i < statement.tokens.size(); ++i) {
    const std::string& word = statement.tokens[i].upper;
    if (word == "STD" || word == "ALIAS") procedure.pinned = true;
    if (word != "LIB") continue;
    // A library bound at run time stops the program when it or the function is missing;
    // only a declaration that certainly binds may go.
    const std::string library = i + 1 < statement.tokens.size() ? statement.tokens[i + 1].text : "";
    const std::string lower = upperCase(library);
    const bool linked = lower.find(".OBJ") != std::string::npos ||
                        (lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".LIB") == 0);
    if (linked || !exports_ || !exports_(library, statement.tokens[nameIndex].text)) {
      procedure.pinned = true;
    }
  }
}

std::optional<ListingError> Analysis::procedureBody(std::size_t& line) {
  const Statement& header = listing_[line].statements.front();
  const std::string kind = header.keyword();
  const std::size_t nameIndex = header.keywordIndex() + 1;
  if (header.tokens.size() <= nameIndex) return std::nullopt;
  const std::string name = header.tokens[nameIndex].text;
  const std::size_t unit = procedureUnit(name);
  own(unit, line);
  for (++line; line < listing_.size(); ++line) {
    const Line& current = listing_[line];
    if (!current.assembly && !current.statements.empty()) {
      const Statement& first = current.statements.front();
      if (isProcedureWord(first.keyword())) {
        return ListingError{current.number, "Missing END " + kind + " statement"};
      }
      const bool ends = std::any_of(current.statements.begin(), current.statements.end(),
                                    [&](const Statement& s) { return isEndOf(s, kind); });
      if (ends) {
        if (!isEndOf(current.statements.back(), kind)) units_[unit].pinned = true;
        own(unit, line);
        return std::nullopt;
      }
      if (onlyStatement(current)) {
        const std::string keyword = first.keyword();
        if (keyword == "CONST" || keyword == "DIM" || keyword == "STATIC") {
          constantOrVariable(line, unit, name);
          continue;
        }
      }
    }
    if (changesOthers(current)) units_[unit].pinned = true;
    own(unit, line);
  }
  return ListingError{listing_.back().number, "Missing END " + kind + " statement"};
}

// TYPE name ... END: a user type nobody names can go. OBJECT types carry procedures and
// an initialiser the compiler calls by itself: they stay.
std::optional<ListingError> Analysis::typeBlock(std::size_t& line) {
  const Statement& header = listing_[line].statements.front();
  const std::size_t unit = newUnit("TYPE " + header.tokens[1].text, kNoUnit);
  units_[unit].names = {header.tokens[1].upper};
  units_[unit].pinned = header.keyword() != "TYPE" || !onlyStatement(listing_[line]);
  for (std::size_t start = line; line < listing_.size(); ++line) {
    own(unit, line);
    const Line& current = listing_[line];
    if (changesOthers(current)) units_[unit].pinned = true;
    if (current.assembly || current.statements.empty()) continue;
    if (line != start && current.statements.front().keyword() == "END") return std::nullopt;
  }
  return ListingError{listing_.back().number, "Missing END " + header.keyword() + " statement"};
}

// DIM name [(bounds)] AS type [* length] [, ...] with scalar types and small literal
// bounds: nothing happens at run time that the program could notice.
bool Analysis::dimensionIsRemovable(const Statement& statement, Keys& names) const {
  const auto& tokens = statement.tokens;
  std::size_t i = 1;
  while (i < tokens.size()) {
    const Token& name = tokens[i];
    if (name.literal || name.number || name.member || isLanguageWord(name.upper)) return false;
    names.merge(nameKeys(statement, i));
    ++i;
    long long elements = 1;
    long long lower = 0;
    while (i < tokens.size() && tokens[i].upper != "AS") {
      if (tokens[i].number) {
        const std::string& digits = tokens[i].text;
        if (digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) {
          return false;
        }
        const long long value = std::atoll(digits.c_str());
        if (i + 1 < tokens.size() && tokens[i + 1].upper == "TO") {
          lower = value;
        } else {
          elements *= std::max(0LL, value - lower + 1);
          lower = 0;
        }
      } else if (tokens[i].upper != "TO") {
        return false;
      }
      if (elements > kMaxRemovableElements) return false;
      ++i;
    }
    if (i + 1 >= tokens.size() || !isScalarType(tokens[i + 1].upper)) return false;
    i += 2;
    if (i < tokens.size() && tokens[i].number) ++i;  // STRING * length
  }
  return true;
}

void Analysis::constantOrVariable(std::size_t line, std::size_t parent,
                                  const std::string& procedure) {
  const Statement& statement = listing_[line].statements.front();
  if (statement.raw || statement.tokens.size() < 2) return;
  const Token& name = statement.tokens[1];
  if (name.literal || name.number || name.member) return;
  const std::size_t unit = newUnit(statement.text, parent);
  own(unit, line);
  Unit& piece = units_[unit];
  if (statement.keyword() == "CONST") {
    piece.names = nameKeys(statement, 1);
    // The value must come from literals and operators alone: reading a name may declare it.
    for (std::size_t i = 2; i < statement.tokens.size(); ++i) {
      const Token& token = statement.tokens[i];
      if (!token.literal && !token.number && token.text != "-") piece.pinned = true;
    }
  } else {
    piece.pinned = !dimensionIsRemovable(statement, piece.names);
    // Inside a procedure the names are stored with the procedure's name in front.
    Keys local;
    for (const std::string& key : piece.names) local.insert(upperCase(procedure) + key);
    piece.names.merge(local);
  }
  for (const std::string& key : piece.names) piece.definitions.emplace(key, line);
}

void Analysis::collectDefinitions(Unit& unit, const std::vector<std::size_t>& lines,
                                  const Keys& locals) const {
  for (std::size_t line : lines) {
    Keys keys;
    addDefinitions(listing_[line], keys);
    for (const std::string& key : keys) {
      if (!locals.count(key)) unit.definitions.emplace(key, line);
    }
  }
}

std::optional<ListingError> Analysis::findUnits() {
  for (std::size_t line = 0; line < listing_.size(); ++line) {
    const Line& current = listing_[line];
    if (current.assembly || current.statements.empty()) continue;
    const Statement& first = current.statements.front();
    const std::string keyword = first.keyword();
    const std::size_t next = first.keywordIndex() + 1;
    if ((keyword == "DECLARE" || keyword == "CDECL") && first.tokens.size() > next + 1 &&
        isProcedureWord(first.word(next))) {
      declaration(line);
    } else if (isProcedureWord(keyword)) {
      if (auto error = procedureBody(line)) return error;
    } else if ((keyword == "TYPE" || keyword == "OBJECT") && first.tokens.size() == 2 &&
               first.keywordIndex() == 0) {
      if (auto error = typeBlock(line)) return error;
    } else if (keyword == "END" && isProcedureWord(first.word(next))) {
      return ListingError{current.number, "END what " + first.word(next) + "?"};
    } else if (onlyStatement(current) &&
               (keyword == "CONST" || keyword == "DIM" || keyword == "STATIC")) {
      constantOrVariable(line, kNoUnit, "");
    }
  }
  // What each procedure may declare: every name of its lines, those of its inner pieces
  // included, except its own locals. A local is stored with the procedure's name in
  // front: a mention of that stored name keeps the procedure.
  std::map<std::size_t, std::vector<std::size_t>> innerLines;  // procedure -> lines of its pieces
  for (const Unit& inner : units_) {
    if (inner.parent == kNoUnit) continue;
    auto& lines = innerLines[inner.parent];
    lines.insert(lines.end(), inner.lines.begin(), inner.lines.end());
  }
  for (auto& [name, index] : procedures_) {
    Unit& unit = units_[index];
    std::vector<std::size_t> lines = unit.lines;
    const auto& inner = innerLines[index];
    lines.insert(lines.end(), inner.begin(), inner.end());
    Keys locals;
    for (std::size_t line : lines) {
      if (listing_[line].assembly) continue;
      for (const Statement& statement : listing_[line].statements) {
        const std::string keyword = statement.keyword();
        if (keyword == "DIM" || keyword == "STATIC" || keyword.rfind("DEF", 0) == 0) {
          addDeclarations(statement, locals);
        }
      }
    }
    for (const std::string& local : locals) unit.names.insert(name + local);
    collectDefinitions(unit, lines, locals);
    if (std::none_of(lines.begin(), lines.end(), [&](std::size_t line) {
          const std::string keyword = listing_[line].statements.empty()
                                          ? std::string()
                                          : listing_[line].statements.front().keyword();
          return keyword == "DECLARE" || keyword == "CDECL";
        })) {
      unit.pinned = true;  // a body without its declaration: the compiler will judge it
    }
  }
  return std::nullopt;
}

void Analysis::mention(std::size_t line) {
  const Line& current = listing_[line];
  addMentions(current.text, mentions_);
  if (current.assembly) return;
  for (const Statement& statement : current.statements) {
    Keys declared;
    addDeclarations(statement, declared);
    for (const std::string& key : declared) declaredAt_.emplace(key, line);
  }
}

bool Analysis::demanded(const Unit& unit) const {
  for (const std::string& name : unit.names) {
    if (mentions_.count(name)) return true;
  }
  for (const auto& [key, line] : unit.definitions) {
    if (!mentions_.count(key)) continue;
    const auto declared = declaredAt_.find(key);
    const bool earlier = unit.ordered && declared != declaredAt_.end() && declared->second < line;
    if (!earlier) return true;
  }
  return false;
}

void Analysis::makeLive(std::size_t unit) {
  units_[unit].live = true;
  for (std::size_t line : units_[unit].lines) mention(line);
}

bool Analysis::lineLive(std::size_t line) const {
  for (std::size_t unit = owner_[line]; unit != kNoUnit; unit = units_[unit].parent) {
    if (!units_[unit].live) return false;
  }
  return true;
}

// The program's code starts at its first statement. That line may go only when the next
// line that stays is a statement too: a directive in between would then act before the
// start instead of after it, and a program left without statements would not start.
std::size_t Analysis::misplacedStart() const {
  const std::size_t first = firstStatementLine(listing_);
  if (first == listing_.size() || lineLive(first)) return kNoUnit;
  for (std::size_t line = first + 1; line < listing_.size(); ++line) {
    if (!lineLive(line)) continue;
    if (!isDirectiveLine(listing_[line])) return kNoUnit;
    break;
  }
  return owner_[first];
}

void Analysis::spreadLife() {
  for (bool changed = true; changed;) {
    changed = false;
    for (std::size_t index = 0; index < units_.size(); ++index) {
      Unit& unit = units_[index];
      if (unit.live || (unit.parent != kNoUnit && !units_[unit.parent].live)) continue;
      if (unit.pinned || demanded(unit)) {
        makeLive(index);
        changed = true;
      }
    }
  }
}

Removal Analysis::decide() {
  for (std::size_t line = 0; line < listing_.size(); ++line) {
    if (owner_[line] == kNoUnit) mention(line);
  }
  spreadLife();
  for (std::size_t start = misplacedStart(); start != kNoUnit; start = misplacedStart()) {
    for (std::size_t unit = start; unit != kNoUnit; unit = units_[unit].parent) {
      units_[unit].pinned = true;
    }
    spreadLife();
  }
  Removal removal;
  removal.removed.assign(listing_.size(), false);
  for (const Unit& unit : units_) {
    if (unit.live) continue;
    for (std::size_t line : unit.lines) removal.removed[line] = true;
    if (unit.parent == kNoUnit || units_[unit.parent].live) removal.notes.push_back(unit.label);
  }
  return removal;
}

}  // namespace

std::variant<Removal, ListingError> findDeadCode(const Listing& listing,
                                                 const ExportCheck& exports) {
  Analysis analysis(listing, exports);
  if (auto error = analysis.findUnits()) return *error;
  return analysis.decide();
}

}  // namespace tarn::optim
