// The seams through which statement families plug into the statement loop: keyword
// handlers, and the hooks of a pass (the dispatch steps that need the symbol table, the
// program prologue, the end of the source). Each family registers its handlers and
// steps from its own file; one list, the pass order, says in which order the steps of
// each hook run (compiler/driver/statement_families.cpp), and the compiler checks it
// against the steps added when it starts.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "compile_state.h"
#include "data_types.h"
#include "name_map.h"
#include "ordered_steps.h"

namespace tarn::frontend {

// What a symbol names.
enum class SymbolKind : std::uint8_t {
  Variable,   // a variable, an object, a member of a user type, or a compiler data item
  Array,      // an array: the type and size are its element's
  Label,      // a line-number or user label, or a label the compiler generates
  Procedure,  // a SUB or FUNCTION, of the program or declared from a library
};

// Where a procedure's code comes from.
enum class ProcedureKind : std::uint8_t {
  Sub,  // a SUB or FUNCTION of the program, its arguments in its parameter variables
  Dll,  // a function of a DLL bound when the program runs
  Lib,  // a function of a library file linked in
  Obj,  // a function of an object file linked in
  Std,  // a procedure of the program called with its arguments on the stack
};

struct Parameter {
  std::string name;  // the parameter variable
  TypeName type;
};

// A procedure's signature: where its code comes from, its parameters and its result.
struct Signature {
  ProcedureKind kind = ProcedureKind::Sub;
  TypeName returnType;  // empty for a SUB
  std::vector<Parameter> parameters;
  bool cdecl = false;  // the caller removes the arguments (CDECL)

  bool isFunction() const { return !returnType.empty(); }
  bool isUserProcedure() const { return kind == ProcedureKind::Sub; }
  bool hasStackParameters() const { return kind == ProcedureKind::Std; }
  // The 32-bit argument slots: a DOUBLE or INT64 parameter takes two.
  int argumentDwords() const;
};

// One record of the symbol table. Variables, arrays and members keep their size in bytes
// and their data-definition word as the data-type table gives them, members their offset;
// labels and procedures are held by their kind (fieldsOf in symbols.h gives every
// record's fields as text). A program has a record for every name it uses, so the record
// is kept small: a procedure's signature, which few records have, lives beside it.
struct SymbolRecord {
  SymbolRecord() = default;
  // A variable or data item.
  SymbolRecord(std::string name, TypeName type, std::uint32_t size = 0, DataWord field3 = {},
               bool arraysAllowed = false)
      : name(std::move(name)),
        type(std::move(type)),
        size(size),
        field3(field3),
        arraysAllowed(arraysAllowed) {}
  // A member of a record, `offset` bytes from its start.
  static SymbolRecord member(std::string name, TypeName type, std::uint32_t size, DataWord field3,
                             std::uint32_t offset) {
    SymbolRecord record(std::move(name), std::move(type), size, field3);
    record.offset = offset;
    return record;
  }
  // A variable of the compiler's own, which the listing leaves out.
  static SymbolRecord unlisted(std::string name, TypeName type, std::uint32_t size) {
    SymbolRecord record(std::move(name), std::move(type), size, DataKind::Unlisted);
    record.listed = false;
    return record;
  }
  // A label, with the number of DATA items before it.
  static SymbolRecord label(std::string name, std::uint32_t dataItems) {
    SymbolRecord record(std::move(name), {});
    record.kind = SymbolKind::Label;
    record.dataItems = dataItems;
    return record;
  }
  // An array of elements of `type`, each `size` bytes.
  static SymbolRecord array(std::string name, TypeName type, std::uint32_t size) {
    SymbolRecord record(std::move(name), std::move(type), size, DataKind::None);
    record.kind = SymbolKind::Array;
    return record;
  }
  static SymbolRecord procedure(std::string name, Signature signature) {
    SymbolRecord record(std::move(name), {});
    record.kind = SymbolKind::Procedure;
    record.signature_ = std::make_shared<const Signature>(std::move(signature));
    return record;
  }

  // A procedure's signature; any other record has the empty one.
  const Signature& signature() const { return signature_ ? *signature_ : kNoSignature; }

  std::string name;
  TypeName type;           // variables, members, arrays (element type); data item: its definition
  std::uint32_t size = 0;  // bytes of one value (an array's element)
  DataWord field3;         // data-definition word
  std::optional<std::uint32_t> offset;  // a member: bytes from the start of its record
  std::uint32_t dataItems = 0;          // a label: the DATA items before it
  bool arraysAllowed = false;           // arrays of the variable's type may be declared
  bool listed = true;                   // false: left out of the symbol listing
  SymbolKind kind = SymbolKind::Variable;

 private:
  static inline const Signature kNoSignature{};
  // Shared by the copies a user type's members make of a procedure; never changed.
  std::shared_ptr<const Signature> signature_;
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

// The points of a pass, besides the keyword handlers, at which the compiler calls the
// statement families. Several families may take part in one hook: each adds its step
// under its own name, and the pass order (PassOrder) lists the steps of every hook in
// the order they run. ORDER kHookNames (statements.cpp)
enum class Hook {
  BeginPass,          // empties the symbol table and the generation state
  BeginStatement,     // resets the code generator's per-statement state
  CloseSingleLineIf,  // a pending single-line IF ends with its line
  LineNumberLabel,    // a statement starting with a line number
  // A statement starting with ".": makes the token the current WITH object's name, the
  // member is read next; the statement is then dispatched as one of that name.
  WithMember,
  DeclaredName,     // a declared name starting a statement (NameStep, the first that takes it)
  Label,            // an undeclared word followed by ":"
  Assignment,       // an undeclared word starting an assignment
  Prologue,         // everything the first statement emits
  EndData,          // the DATA text, before the closing "ret"
  CheckOpenBlocks,  // at the end of the source
  CheckReferences,  // labels and procedures referenced but never defined
  LibraryTable,     // the import table of the library functions, last of all
};
inline constexpr std::size_t kHookCount = static_cast<std::size_t>(Hook::LibraryTable) + 1;

// A step of Hook::DeclaredName: true when it took the statement (an object statement,
// a procedure call, an assignment), false to leave it to the next step.
using NameStep = std::function<bool(CompileState&, const SymbolRecord&)>;

// The steps of one hook by the names their families added them under, in running order.
struct HookOrder {
  Hook hook;
  std::vector<std::string_view> steps;
};
using PassOrder = std::vector<HookOrder>;

struct StatementTable {
  // Statement keywords (upper case) and their handlers; the handler is called with the
  // keyword as the current token and reads the rest of the statement.
  struct KeywordHash {
    using is_transparent = void;
    // The assembler's name hash: inline and word-wise, cheaper than the library's for
    // the short words a statement starts with.
    std::size_t operator()(std::string_view word) const { return assembler::hashName(word); }
  };
  std::unordered_map<std::string, Handler, KeywordHash, std::equal_to<>> keywords;
  // Resources declared by $RESOURCE and $OPTION ICON (name, file as found).
  std::function<void(CompileState&, const std::string&, const std::string&)> resource;

  // A family's step of a hook, under the family's name.
  void addStep(Hook hook, std::string_view family, Handler step);
  void addNameStep(std::string_view family, NameStep step);
  // Puts the added steps in the order of `order`. A step that the order does not list,
  // a listed step that no family added, and a step added twice are the compiler's own
  // faults (InternalFault): the compiler checks this when it starts.
  void arrange(const PassOrder& order);

  // The hook has a step (after arrange).
  bool has(Hook hook) const;
  // Runs the hook's steps in order.
  void run(Hook hook, CompileState& state) const;
  // Offers the statement to the DeclaredName steps in order, until one takes it.
  void runDeclaredName(CompileState& state, const SymbolRecord& name) const;

 private:
  std::array<OrderedSteps<Handler>, kHookCount> steps_;
  OrderedSteps<NameStep> nameSteps_;
};

}  // namespace tarn::frontend
