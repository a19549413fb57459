/*
 * Declares names in the symbol table and emits the assembler lines that give them storage. For a
 * variable, the type is looked up first, then the symbol is recorded, the data lines go out and
 * last comes any start-up code its kind needs. A name that exists already is left alone for
 * compiler-made items but stops the compile for labels. Registration ties the statements and hooks
 * to one shared Declarations object, whose beginPass must run before a pass declares anything,
 * because it empties the tables and hands the symbol table to the state.
 */
#include "declarations.h"

#include <utility>

#include "declarations_internal.h"
#include "generated_names.h"
#include "lexer.h"
#include "messages.h"
#include "reader.h"

namespace tarn::frontend {
namespace {

// Values up to this size start as " 0", larger ones as " <>".
constexpr std::uint32_t kLargestScalar = 10;
constexpr std::string_view kSocketData = "WSAStart";
constexpr std::string_view kSocketDataDefinition = "BYTE 398 dup(?)";
constexpr std::uint32_t kSocketDataSize = 398;

// ".DATA", "name kind initialisers" and ".CODE": a data item defined from code.
void emitData(CompileState& state, std::string_view name, std::string_view kind,
              std::string_view initialisers) {
  assembler::emitData(state.sink, name, kind, initialisers);
}

// An instance of a user type gets a copy of every member symbol of the type.
void copyMembers(CompileState& state, Declarations& program, const std::string& instance,
                 const std::string& type) {
  for (const SymbolRecord* member : program.symbols.membersOf(type)) {
    SymbolRecord copy = *member;
    // Keeps what follows the type name: for type POINT and instance p, a member POINT.X becomes
    // p.X.
    copy.name = instance + member->name.substr(type.size());
    declareSymbol(state, program, std::move(copy), Origin::Compiler);
  }
}

void startKind(CompileState& state, Declarations& program, const std::string& name, DataWord kind) {
  if (kind == DataKind::Ram) {
    emit(state, "invoke bufinit,ADDR " + name + ",59");
  } else if (kind == DataKind::Socket && !program.symbols.contains(kSocketData)) {
    // Declaring this item also marks the start-up as done: the next SOCKET of the pass finds the
    // name and emits nothing.
    declareDataItem(state, program, std::string(kSocketData), std::string(kSocketDataDefinition),
                    kSocketDataSize);
    emit(state, program.commands.invoke(Template::SocketStart));
  }
}

// The type a suffix gave the name's token; a name without one takes the default type.
TypeName implicitType(const std::string& name, TokenClass suffixClass, const CompileState& state) {
  // The $ decides before the token class. Classes with no case below fall to the default type.
  if (!name.empty() && name.back() == '$') return "STRING";
  switch (suffixClass) {
    case TokenClass::Byte:
      return "BYTE";
    case TokenClass::Word:
      return "WORD";
    case TokenClass::Dword:
      return "DWORD";
    case TokenClass::Short:
      return "SHORT";
    case TokenClass::Long:
      return "LONG";
    case TokenClass::Single:
      return "SINGLE";
    case TokenClass::Double:
      return "DOUBLE";
    default:
      return state.switches.defaultType;
  }
}

}  // namespace

namespace declarations {

std::string_view extraDefinition(const DataType& type) {
  // Every window object starts as a form would: style WS_OVERLAPPEDWINDOW at 80, 80,
  // 480 x 320; the rest of its 31 fields are 0.
  if (type.kind == DataKind::Window) return "dd 0,0,0,0CF0000h,80,80,480,320,23 dup(0)";
  return type.extra;
}

}  // namespace declarations

void Declarations::beginPass(CompileState& state) {
  if (state.assembler != nullptr) {
    assemblerServices_ = std::make_unique<AssemblerServices>(*state.assembler);
    // Must follow the assignment above, which destroys the adapter that object pointed to in an
    // earlier pass.
    object = assemblerServices_.get();
  } else if (assemblerServices_) {
    // An adapter left from an earlier pass goes together with the pointer to it. Where there was
    // none, object keeps the value it was given from outside.
    assemblerServices_.reset();
    object = nullptr;
  }
  symbols.clear();
  types.resetUserTypes();
  dataText.clear();
  dataItems = 0;
  libraries.clear();
  state.symbols = &symbols;
}

void declareSymbol(CompileState& state, Declarations& program, SymbolRecord record, Origin origin) {
  if (auto error = program.symbols.declare(std::move(record), origin)) {
    fail(state, std::move(*error));
  }
}

void predeclareRuntimeVariable(CompileState& state, Declarations& program,
                               const std::string& name) {
  if (program.symbols.contains(name)) return;
  declareSymbol(state, program, SymbolRecord::unlisted(name, "LONG", 4), Origin::Compiler);
  emitData(state, name, "dd", "0");
}

void declareDataItem(CompileState& state, Declarations& program, const std::string& name,
                     const std::string& definition, std::uint32_t size) {
  if (program.symbols.contains(name)) return;
  declareSymbol(state, program, SymbolRecord::unlisted(name, definition, size), Origin::Compiler);
  // The definition is the data word and its initialisers: "TBYTE 1.5", "BYTE 398 dup(?)".
  const std::string_view whole = definition;
  // Splits at the first blank: "BYTE 398 dup(?)" gives the word BYTE and the initialisers 398
  // dup(?), whose own blank stays.
  const std::size_t blank = whole.find(' ');
  if (blank == std::string_view::npos) {
    emitData(state, name, whole, {});
  } else {
    emitData(state, name, whole.substr(0, blank), whole.substr(blank + 1));
  }
}

void declareVariable(CompileState& state, Declarations& program, const std::string& name,
                     const TypeName& type) {
  const DataType* found = program.types.find(type.text());
  if (found == nullptr) fail(state, messages::unknownDataType(type.text()));
  const DataType& dataType = *found;
  // Recorded before any data line, so a name the table refuses stops the compile before storage is
  // emitted for it.
  declareSymbol(state, program,
                {name, type, dataType.size, dataType.kind, dataType.allowsArrays()});
  if (dataType.kind == DataKind::Type) {
    // The type's own name serves as the data word here, not the text of its kind. The early return
    // skips startKind, which acts on Ram and Socket and has nothing to do for a user type.
    emitData(state, name, type.text(), "<>");
    copyMembers(state, program, name, type.text());
    return;
  }
  const std::string_view initialisers = dataType.size <= kLargestScalar ? "0" : "<>";
  const std::string_view extra = declarations::extraDefinition(dataType);
  // emitData opens and closes the data section itself. A second definition must also stand between
  // .DATA and .CODE, and a NODE gets no line with its kind word, so both cases write the section
  // out line by line.
  if (extra.empty() && dataType.kind != DataKind::Node) {
    emitData(state, name, dataType.kind.text(), initialisers);
  } else {
    emit(state, ".DATA");
    if (dataType.kind != DataKind::Node) {
      emit(state, name + " " + std::string(dataType.kind.text()) + " " + std::string(initialisers));
    }
    if (!extra.empty()) emit(state, name + " " + std::string(extra));
    emit(state, ".CODE");
  }
  // Comes after .CODE, since it may emit instructions, and those for a RAM variable address the
  // storage just defined.
  startKind(state, program, name, dataType.kind);
}

const SymbolRecord& declareImplicitly(CompileState& state, Declarations& program,
                                      const std::string& name, TokenClass suffixClass) {
  if (state.options.typeCheck) fail(state, messages::notDefined(name));
  declareVariable(state, program, name, implicitType(name, suffixClass, state));
  // The lookup succeeds because declareVariable has either declared the name or stopped the
  // compile. The record belongs to the symbol table, which the next beginPass empties.
  return *program.symbols.lookup(name);
}

void defineLabel(CompileState& state, Declarations& program, const std::string& name) {
  // Checked here so that the user sees the label message and not the table's own error text.
  if (program.symbols.contains(name)) fail(state, std::string(messages::kDuplicateLabel));
  declareSymbol(state, program, SymbolRecord::label(name, program.dataItems));
  assembler::emitLabel(state.sink, name);
}

void registerDeclarations(StatementTable& statements, std::shared_ptr<Declarations> program) {
  namespace d = declarations;
  // The handlers hold the shared pointer by value, so the Declarations object lives as long as a
  // handler that uses it.
  auto bind = [program](void (*handler)(CompileState&, Declarations&)) {
    return [program, handler](CompileState& state) { handler(state, *program); };
  };
  auto& keywords = statements.keywords;
  keywords["DIM"] = bind(d::dim);
  keywords["STATIC"] = bind(d::dim);
  keywords["REDIM"] = bind(d::redim);
  keywords["CONST"] = bind(d::constant);
  keywords["DECLARE"] = [program](CompileState& state) { d::declare(state, *program, false); };
  keywords["CDECL"] = [program](CompileState& state) { d::declare(state, *program, true); };
  for (const char* word : {"TYPE", "OBJECT"}) {
    keywords[word] = [program, word](CompileState& state) {
      d::typeDefinition(state, *program, word);
    };
  }
  static const std::pair<const char*, const char*> kDefTypes[] = {
      {"DEFBYTE", "BYTE"},   {"DEFDBL", "DOUBLE"}, {"DEFDWORD", "DWORD"},   {"DEFINT", "LONG"},
      {"DEFINT64", "INT64"}, {"DEFLNG", "LONG"},   {"DEFREAL10", "REAL10"}, {"DEFSHORT", "SHORT"},
      {"DEFSNG", "SINGLE"},  {"DEFSTR", "STRING"}, {"DEFWORD", "WORD"}};
  for (const auto& [word, type] : kDefTypes) {
    // The TypeName is built once at registration and kept in the handler, so its basic type is not
    // looked up again when the statement runs.
    keywords[word] = [program, type = TypeName(type)](CompileState& state) {
      d::defType(state, *program, type);
    };
  }

  statements.addStep(Hook::BeginPass, "declarations",
                     [program](CompileState& state) { program->beginPass(state); });
  // A line number is turned into a label name first, while a written label uses its token text as
  // it stands. Both end in the same symbol table, so repeating either one stops the compile.
  statements.addStep(Hook::LineNumberLabel, "declarations", [program](CompileState& state) {
    defineLabel(state, *program, names::lineNumberLabel(state.token.text));
  });
  statements.addStep(Hook::Label, "declarations", [program](CompileState& state) {
    defineLabel(state, *program, state.token.text);
  });
}

}  // namespace tarn::frontend
