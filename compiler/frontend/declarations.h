// The declarations of a program: the symbol table and the data-type table behind it,
// the statements that declare names (DIM, STATIC, REDIM, CONST, the DEF type
// statements, TYPE and OBJECT, DECLARE and CDECL, CREATE, labels) and the services the
// code generator uses to declare names of its own. Every declaration records the name
// and emits the data lines that make it exist in the program's data section.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "command_table.h"
#include "compile_state.h"
#include "data_types.h"
#include "object_services.h"
#include "statements.h"
#include "symbols.h"

namespace tarn::frontend {

// The most dimensions an array may have.
inline constexpr int kMaxArrayDimensions = 5;

// What one program has declared; the driver keeps one for the whole run and starts it
// afresh for every generating pass.
struct Declarations {
  SymbolTable symbols;
  DataTypeTable types;
  CommandTable commands;
  ObjectServices* object = nullptr;  // the object module of the current pass

  std::string dataText;       // the items of all DATA statements, as one text
  std::size_t dataItems = 0;  // DATA items collected so far (a label records it)
  // Libraries of DECLARE ... LIB loaded when the program runs; slot k of twDLL holds the
  // handle of line k.
  std::vector<std::string> libraries;

  // Seams the expression compiler fills. compileInteger compiles an integer expression
  // from the scan position into eax (an array bound); the character that ended it is
  // the token's delimiter, or the scan position stands before the word that follows
  // (TO). compileAssignment compiles the current statement again as an assignment to
  // the declared name `target` (CONST); the token holds the name.
  std::function<void(CompileState&)> compileInteger;
  std::function<void(CompileState&, const SymbolRecord& target)> compileAssignment;
  // Emits, where a DECLARE of a function from a DLL stands, the code that binds the
  // function (looked up by its exported name) when control passes there (the code
  // generator's procedures).
  std::function<void(CompileState&, const SymbolRecord& function, const std::string& library,
                     const std::string& exportedName)>
      bindLibraryFunction;

  // Empties the symbol table, the user types and the collected data, and makes the
  // symbol table the compile state's. The assembler of the pass, when there is one,
  // receives the object module's requests; otherwise `object` is left as it was set.
  void beginPass(CompileState& state);

 private:
  std::unique_ptr<ObjectServices> assemblerServices_;
};

// Declares a symbol or stops the compile with the table's error text.
void declareSymbol(CompileState& state, Declarations& program, SymbolRecord record,
                   Origin origin = Origin::Program);

// A runtime variable the compiler needs: declared once as LONG (size 4, fields "X"), with
// its data line "name dd 0".
void predeclareRuntimeVariable(CompileState& state, Declarations& program, const std::string& name);
// A data item the compiler makes: declared once with its definition as the type, fields
// "X", and its data line "name definition".
void declareDataItem(CompileState& state, Declarations& program, const std::string& name,
                     const std::string& definition, std::uint32_t size);

// A variable of `type` (upper case): the symbol, its data lines and the start-up code its
// kind needs. Stops with type + " unknown data type" for a type not in the table.
void declareVariable(CompileState& state, Declarations& program, const std::string& name,
                     const TypeName& type);

// A name used without declaration: stops with name + " invalid or not defined" while type
// checking is on; otherwise declares it with the type of its suffix (`suffixClass`, the
// token class after suffix resolution) or the default type. Returns the record.
const SymbolRecord& declareImplicitly(CompileState& state, Declarations& program,
                                      const std::string& name, TokenClass suffixClass);

// A label: the symbol (type LABEL, field 3 = DATA items so far) and the line name + ":".
// An existing name stops with "Duplicate label".
void defineLabel(CompileState& state, Declarations& program, const std::string& name);

// The declaration of a CREATE line: the object as DIM declares it, its name remembered
// as the open block's object; inside another CREATE block the outer parent window is
// pushed first ("push twParent"). The GUI family's CREATE statement starts with it.
void declareCreatedObject(CompileState& state, Declarations& program);

// Registers the declaration statements, the label hooks and the pass start.
void registerDeclarations(StatementTable& statements, std::shared_ptr<Declarations> program);

}  // namespace tarn::frontend
