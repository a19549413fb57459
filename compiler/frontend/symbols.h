// The symbol table: every name a program uses (variables, arrays, labels, procedures,
// members of user types, the runtime variables the compiler predeclares), each with its
// four attribute fields. Look-up is hashed; table order is kept for the listing.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "name_map.h"
#include "statements.h"

namespace tarn::frontend {

// Who entered a symbol: the program's own declarations, or the compiler (runtime
// variables, data items, members of user types), which the statistics leave out.
enum class Origin { Program, Compiler };

// A text field that a declaration leaves empty: "-" (as DataKind::None prints).
inline constexpr std::string_view kNoField = "-";
// The value field of the symbols the listing leaves out (their word is DataKind::Unlisted).
inline constexpr std::string_view kUnlisted = "X";
// The value field of a variable whose type arrays may be declared of.
inline constexpr std::string_view kArraysAllowed = "A";

bool isLabel(const SymbolRecord& record);

// A record's four attribute fields as text, as the symbol listing shows them.
struct SymbolFields {
  std::string type;    // a procedure: its kind word, + ">" + the return type of a function
  std::string size;    // a procedure: its number of parameters
  std::string field3;  // a procedure: name "," type "," for each parameter
  std::string value;   // an array: "ARRAY"; a procedure: "C" for CDECL
};
SymbolFields fieldsOf(const SymbolRecord& record);

class SymbolTable final : public SymbolLookup {
 public:
  // `runtimeGlobals`: the runtime's global variable names, one per line (runtime_globals.txt).
  SymbolTable();
  explicit SymbolTable(std::string_view runtimeGlobals);
  // The index points into the table's own records.
  SymbolTable(const SymbolTable&) = delete;
  SymbolTable& operator=(const SymbolTable&) = delete;

  // Appends a record. Returns the error text when the name cannot be declared:
  // "NULL symbol" for an empty name, the "already used" text for a name in the table,
  // "fatal exception" for a variable or array without a type.
  [[nodiscard]] std::optional<std::string> declare(SymbolRecord record,
                                                   Origin origin = Origin::Program);

  // The record of a name in the table, or nullptr.
  const SymbolRecord* lookup(std::string_view name) const;
  bool contains(std::string_view name) const { return lookup(name) != nullptr; }

  // Every symbol named owner + "." + rest, in table order.
  std::vector<const SymbolRecord*> membersOf(std::string_view owner) const;

  // Starts a new generating pass: no symbols.
  void clear();

  // SymbolLookup: a runtime global variable that is not in the table reads as LONG.
  const SymbolRecord* find(std::string_view name) const override;
  const std::deque<SymbolRecord>& all() const override { return records_; }
  std::size_t predeclaredCount() const override { return predeclared_; }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return assembler::hashName(text); }
  };
  // One index for the table and the runtime's global variables, so that a name is
  // found with one probe; a declared name takes the place of a global of that name. The
  // index is open-addressed: a slot holds a tag of the name's hash and which record it
  // is, the name itself is the record's.
  struct Slot {
    std::uint32_t tag;  // 0: empty
    std::uint32_t ref;  // a record's position, or kGlobal + a runtime global's
  };
  static constexpr std::uint32_t kGlobal = 1u << 31;

  const SymbolRecord& recordOf(std::uint32_t ref) const {
    return ref & kGlobal ? runtimeGlobals_[ref & ~kGlobal] : records_[ref];
  }
  // The position of the slot holding the name, or of the empty slot where it would go.
  std::size_t slotOf(std::string_view name, std::uint64_t hash) const;
  const Slot* findSlot(std::string_view name) const;
  void makeRoom();
  void index(Slot& slot, std::uint64_t hash, std::uint32_t ref);
  void indexRuntimeGlobals();

  std::deque<SymbolRecord> records_;
  std::vector<Slot> slots_;
  std::size_t used_ = 0;  // slots holding a name
  // Owner (the part of a name before its first ".") -> its members in table order.
  std::unordered_map<std::string_view, std::vector<std::size_t>, Hash> members_;
  // The runtime's global variables as LONG records, listed nowhere.
  std::vector<SymbolRecord> runtimeGlobals_;
  std::size_t predeclared_ = 0;
};

}  // namespace tarn::frontend
