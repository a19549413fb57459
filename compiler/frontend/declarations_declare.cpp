// The declaration side of DECLARE and CDECL: the procedure symbol with its kind and
// parameter list, the parameter variables, the libraries for the link list and the
// run-time loader, and the external symbol of the object module.
#include <algorithm>

#include "declarations_internal.h"
#include "lexer.h"
#include "messages.h"
#include "reader.h"

namespace tarn::frontend::declarations {
namespace {

struct Procedure {
  std::string name;
  bool function = false;
  Signature signature;
  std::string library;
  std::string exportedName;  // ALIAS: the name the DLL exports, when it differs
};

bool endsWith(const std::string& text, std::string_view tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

void addToLinkList(CompileState& state, const std::string& file) {
  auto& list = state.linkList;
  if (std::find(list.begin(), list.end(), file) == list.end()) list.push_back(file);
}

// LIB library: a DLL bound when the program runs, or an object or library file linked in.
void library(CompileState& state, Procedure& procedure) {
  readToken(state);
  procedure.library = state.token.text;
  const std::string lower = [&] {
    std::string text = procedure.library;
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
  }();
  ProcedureKind& kind = procedure.signature.kind;
  kind = ProcedureKind::Dll;
  if (lower.find(".obj") != std::string::npos) {
    kind = ProcedureKind::Obj;
    addToLinkList(state, lower);
  } else if (endsWith(lower, ".lib")) {
    kind = ProcedureKind::Lib;
    const std::string prefixed = state.options.includeDir + procedure.library;
    if (state.sourceFiles->exists(procedure.library)) {
      addToLinkList(state, lower);
    } else if (state.sourceFiles->exists(prefixed)) {
      addToLinkList(state, prefixed);
    } else {
      fail(state, messages::notFound(procedure.library));
    }
  }
}

// A DLL bound when the program runs takes the next slot of the library table, once.
void enterRuntimeLibrary(Declarations& program, const Procedure& procedure) {
  if (procedure.signature.kind != ProcedureKind::Dll) return;
  auto& libraries = program.libraries;
  if (std::find(libraries.begin(), libraries.end(), procedure.library) == libraries.end()) {
    libraries.push_back(procedure.library);
  }
}

void warn(CompileState& state, std::string_view text) {
  if (state.reporter != nullptr) state.reporter->warning(state, std::string(text));
}

void parameter(CompileState& state, Declarations& program, Procedure& procedure) {
  resolveSuffix(state);
  const std::string name = state.token.text;
  expectAs(state);
  const TypeName type = readTypeWord(state);
  if (const auto existing = program.symbols.find(name)) {
    if (state.switches.dupArgErr || existing->type != type) {
      fail(state, messages::alreadyDefinedAs(name, existing->type.text()));
    }
  } else {
    declareVariable(state, program, name, type);
  }
  procedure.signature.parameters.push_back({name, type});
}

// The parameters after "(" up to ")".
void parameters(CompileState& state, Declarations& program, Procedure& procedure) {
  for (;;) {
    readToken(state);
    std::string word = upperToken(state);
    if (word.empty() && state.token.delimiter == ')') return;
    if (word == "VOID") break;
    if (word == "BYVAL" || word == "BYREF") {
      if (word == "BYREF") warn(state, messages::kByrefWarning);
      readToken(state);
    }
    parameter(state, program, procedure);
    if (accept(state, ',')) continue;
    break;
  }
  if (!accept(state, ')')) fail(state, messages::expected(")", state.token.text));
}

void returnType(CompileState& state, Procedure& procedure) {
  expectAs(state);
  const TypeName type = readTypeWord(state);
  if (!isTypeWord(type.basic())) fail(state, messages::notDefined(type.text()));
  procedure.signature.returnType = type;
}

// The external symbol: procedures linked from a library or object file, and STD
// procedures defined in this program, are known to the linker by their decorated names.
// A name the assembler's external list holds already (a runtime or system routine) needs
// no symbol of its own: an undefined symbol of the plain name would only make the link
// fail, since no library defines it.
void externalSymbol(Declarations& program, const Procedure& procedure) {
  ObjectServices* object = program.object;
  const Signature& signature = procedure.signature;
  const ProcedureKind kind = signature.kind;
  if (object == nullptr || object->knowsExternal(procedure.name)) return;
  if (kind == ProcedureKind::Sub || kind == ProcedureKind::Dll) return;
  // A C function's name carries no argument size.
  std::string decorated = "_" + procedure.name;
  if (!signature.cdecl) decorated += "@" + std::to_string(4 * signature.argumentDwords());
  object->addExternalName(decorated);
  object->createSymbol(
      {decorated, 0,
       kind == ProcedureKind::Std ? assembler::kSectionText : assembler::kSectionUndefined,
       assembler::kTypeFunction, assembler::kClassExternal});
}

}  // namespace

void declare(CompileState& state, Declarations& program, bool cdecl) {
  ++state.counters.declares;
  Procedure procedure;
  procedure.signature.cdecl = cdecl;
  readToken(state);
  const std::string word = upperToken(state);
  if (word != "SUB" && word != "FUNCTION") {
    fail(state, messages::expected("SUB or FUNCTION", state.token.text));
  }
  procedure.function = word == "FUNCTION";
  readToken(state);
  resolveTypeSuffix(state);
  procedure.name = state.token.text;
  const std::string upperName = upperToken(state);
  if (procedure.name.empty() || upperName == "SUB" || upperName == "FUNCTION") {
    fail(state, messages::expected(messages::kUserName, procedure.name));
  }
  bool returnTypeRead = false;
  while (!accept(state, '(') && !atStatementEnd(state)) {
    const LineState beforeWord = state.line;
    readToken(state);
    const std::string option = upperToken(state);
    if (option == "LIB") {
      if (!state.switches.dupProcErr && program.symbols.contains(procedure.name)) {
        skipRestOfStatement(state);
        return;
      }
      library(state, procedure);
    } else if (option == "ALIAS") {
      readToken(state);
      procedure.exportedName = state.token.text;
    } else if (option == "STD") {
      procedure.signature.kind = ProcedureKind::Std;
    } else if (option == "AS" && procedure.function) {
      state.line = beforeWord;
      returnType(state, procedure);
      returnTypeRead = true;
      break;
    } else {
      fail(state, messages::expected("(", state.token.text));
    }
  }
  if (state.token.delimiter == '(') parameters(state, program, procedure);
  if (procedure.function && !returnTypeRead) returnType(state, procedure);

  declareSymbol(state, program, SymbolRecord::procedure(procedure.name, procedure.signature));
  enterRuntimeLibrary(program, procedure);
  externalSymbol(program, procedure);
  if (procedure.signature.kind == ProcedureKind::Dll && program.bindLibraryFunction) {
    const std::string& exported =
        procedure.exportedName.empty() ? procedure.name : procedure.exportedName;
    program.bindLibraryFunction(state, *program.symbols.lookup(procedure.name), procedure.library,
                                exported);
  }
}

}  // namespace tarn::frontend::declarations
