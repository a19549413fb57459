// Members of the built-in object types: methods and property assignments in statements
// ("f.OPEN name, 1", "d.YEAR = 2024") and property values in expressions ("f.EOF",
// "l.ITEM(2)"). One table maps a type name to its members, and a member word to the
// handler that reads the member's arguments and emits its lines. The dispatch reads the
// object and the member word, reports what is not a member with the language's texts,
// and tells the expression compiler where a value ended up.
//
// Adding an object type: write objects_<type>.cpp with a function
//     void addSocketType(ObjectTypes& types)
// that calls types.add("SOCKET") (or types.addBuiltIn for an object named by its own
// word, like APPLICATION) and fills in the members of the returned ObjectType; declare
// the function at the end of this header and list it in kObjectFamilies (objects.cpp).
// Adding a member: one line in that function, for example
//     type.statement("CLOSE", [](Member& m) { m.objectInEbx(); m.emit("call fCLOSE"); });
//     type.value("EOF", Result::Long, [](Member& m) { m.emit("call fEOF"); });
// A statement handler is called with the member word read and a following "=" taken;
// a value handler with ebx addressing the object (and twSrc too, for the types that
// read it there). Handlers read their arguments through Member.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "expressions.h"
#include "frontend.h"
#include "operand_steps.h"
#include "statements_common.h"

namespace tarn::codegen::objects {

// Where a value member leaves its value.
enum class Result {
  Long,   // eax, typed LONG
  Int64,  // the FPU stack, a 64-bit integer
  Real,   // the FPU stack, a real
  Text,   // esi/ecx
};

struct ObjectType;

// The member being compiled, and the steps its handler is made of.
class Member {
 public:
  Member(ExpressionCompiler& expressions, const frontend::SymbolRecord& object,
         const ObjectType& type, std::string word);

  ExpressionCompiler& x;
  frontend::CompileState& state;
  const frontend::SymbolRecord object;  // the variable; for a built-in object its word
  const ObjectType& type;
  const std::string word;  // the member, upper case
  std::string written;     // the member as written, for reports

  const std::string& name() const { return object.name; }

  void emit(std::string_view line);
  void emit(const code::Line& line);
  // The invoke line of a template of the command table.
  void invoke(Template name);
  // Makes a runtime routine that the external name table does not list known to the
  // assembler by its decorated name.
  void declareRoutine(std::string_view decorated);

  // --- arguments ---------------------------------------------------------------------
  void integer();        // a numeric argument into eax
  void toFpu();          // a numeric argument onto the FPU stack
  void text();           // a string argument into esi/ecx
  void comma();          // the "," before the next argument, or "Expected , but got ..."
  bool moreArguments();  // a "," follows (taken)
  // Value members: "(" before the first argument; false when there is none. closeList
  // takes the ")" when the list was opened.
  bool openList();
  void expectOpenList();  // the "(" or "Expected ("
  void closeList();
  // The next token, read: an integer literal's value, or the report
  // "Expected " + what + ", but got " + the token.
  long integerLiteral(std::string_view what);
  // A declared variable named as the next argument (a whole user-type variable, one of
  // its members, an array or an element, whose address is then in esi).
  frontend::SymbolRecord variable();
  stmt::Target target();
  // The next token as error texts show it, left unread.
  std::string peekToken();

  // --- the object ----------------------------------------------------------------------
  // "lea ebx," + object; for the types that keep the current object also "mov twDst,ebx".
  void objectInEbx();
  // ebx addressing the object again after an argument was compiled.
  void reloadEbx();
  void store32(int offset);  // eax at offset of the object in ebx
  void store16(int offset);
  void load32(int offset);  // into eax
  void load16(int offset);  // signed

  [[noreturn]] void fail(const std::string& text);
};

using Handler = std::function<void(Member&)>;

struct ValueMember {
  Result result;
  Handler code;
};

struct ObjectType {
  std::string name;
  bool builtIn = false;  // named by its own word, no variable
  bool current = false;  // statements keep the object in twDst
  bool source = false;   // values keep the object in twSrc
  std::map<std::string, Handler, std::less<>> statements;
  std::map<std::string, ValueMember, std::less<>> values;
  // Members that are not in the maps (a word list, a method table): true when compiled.
  std::function<bool(Member&)> otherStatement;
  std::function<bool(Member&)> otherValue;  // a LONG in eax

  // One handler for several member words.
  ObjectType& statement(std::initializer_list<std::string_view> words, Handler code);
  ObjectType& statement(std::string_view word, Handler code);
  ObjectType& value(std::initializer_list<std::string_view> words, Result result, Handler code);
  ObjectType& value(std::string_view word, Result result, Handler code);
  // The members of another type, as they stand when this is called.
  ObjectType& membersOf(const ObjectType& other);
};

class ObjectTypes {
 public:
  // A type of object variables, by the name of its data type (and aliases).
  ObjectType& add(std::string_view name);
  // A built-in object named by its word (APPLICATION, CONSOLE ...).
  ObjectType& addBuiltIn(std::string_view name);
  void alias(std::string_view alias, std::string_view name);

  const ObjectType* find(std::string_view name) const;
  std::vector<std::string> builtInWords() const;

 private:
  std::map<std::string, std::unique_ptr<ObjectType>, std::less<>> types_;
};

// The table with every family added.
const ObjectTypes& objectTypes();

// Hooks the members into the expression compiler: the string properties of declared
// objects (once per pass). registerObjectStatements adds the object statements to the
// statement table, and the numeric properties and the values of the built-in objects
// to the operand steps as the family "objects".
void installObjectValues(ExpressionCompiler& expressions);
void registerObjectStatements(frontend::StatementTable& table, OperandSteps& operands);

// The families, each in objects_<family>.cpp.
void addFileType(ObjectTypes& types);
void addMemoryTypes(ObjectTypes& types);  // MEMORY, RAM, ARRAY
void addListType(ObjectTypes& types);
void addRegistryType(ObjectTypes& types);
void addDateType(ObjectTypes& types);
void addApplicationType(ObjectTypes& types);  // APPLICATION, APP, CONSOLE
void addFpuType(ObjectTypes& types);
void addRecordTypes(ObjectTypes& types);   // RECT, NODE, VARIANT
void addGuiTypes(ObjectTypes& types);      // FORM, MENUITEM ..., SYSTRAY, FONT
void addControlTypes(ObjectTypes& types);  // BUTTON, EDIT ...: after addGuiTypes
void addTimerType(ObjectTypes& types);
void addSocketType(ObjectTypes& types);
void addSqliteType(ObjectTypes& types);
void addSystemTypes(ObjectTypes& types);  // CLIPBOARD, MOUSE, SCREEN, VERSION
void addDialogTypes(ObjectTypes& types);  // OPENDIALOG ... PAGEDIALOG

}  // namespace tarn::codegen::objects
