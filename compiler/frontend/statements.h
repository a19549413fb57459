// The seams through which statement families plug into the statement loop: keyword
// handlers, the dispatch steps that need the symbol table, the program prologue and the
// end of the source. Each family registers its handlers from its own file; a slot left
// empty means the statement cannot be compiled, and the loop reports it as unexpected
// code.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "compile_state.h"

namespace tarn::frontend {

// One record of the symbol table: name and its four attribute fields.
struct SymbolRecord {
  std::string name;
  std::string type;
  std::string size;
  std::string field3;
  std::string value;
};

// What the statement loop and the listing need from the symbol table.
class SymbolLookup {
 public:
  virtual ~SymbolLookup() = default;
  // The record of a declared name (a runtime global variable counts as a LONG), or
  // nullptr. Records stay where they are until the table is emptied for the next pass.
  virtual const SymbolRecord* find(std::string_view name) const = 0;
  // Every record in table order, for the listing.
  virtual const std::deque<SymbolRecord>& all() const = 0;
  // Symbols the compiler entered itself, left out of the statistics.
  virtual std::size_t predeclaredCount() const = 0;
};

using Handler = std::function<void(CompileState&)>;

struct StatementTable {
  // Statement keywords (upper case) and their handlers; the handler is called with the
  // keyword as the current token and reads the rest of the statement.
  std::unordered_map<std::string, Handler> keywords;

  Handler beginPass;          // empties the symbol table and the generation state
  Handler beginStatement;     // resets the code generator's per-statement state
  Handler closeSingleLineIf;  // a pending single-line IF ends with its line
  Handler lineNumberLabel;    // a statement starting with a line number
  // A statement starting with ".": makes the token the current WITH object's name, the
  // member is read next; the statement is then dispatched as one of that name.
  Handler withMember;
  // A declared name starting a statement: object statement, assignment or label.
  std::function<void(CompileState&, const SymbolRecord&)> declaredName;
  Handler label;       // an undeclared word followed by ":"
  Handler assignment;  // an undeclared word starting an assignment

  // The program frame: prologue, and the steps at the end of the source.
  Handler prologue;  // everything the first statement emits
  Handler endData;   // the DATA text, before the closing "ret"
  Handler checkOpenBlocks;
  Handler checkReferences;  // labels and procedures referenced but never defined
  Handler libraryTable;
  // Resources declared by $RESOURCE and $OPTION ICON (name, file as found).
  std::function<void(CompileState&, const std::string&, const std::string&)> resource;
};

}  // namespace tarn::frontend
