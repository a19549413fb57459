// The expression compiler: numeric expressions (value in eax or on the FPU), integer
// values, conditions, string expressions (esi = address, ecx = length), the conversion
// of numbers to text, and the stores of assignment statements. Every statement family
// that reads a value calls it; the families that add operands of their own (built-in
// functions, procedures, object properties) plug into its hooks.
//
// Precedence: the position of an operator in "^*/\SHLSHRMODINV+-<=<>=NOTANDORXOR" is
// its binding strength (lower binds tighter) and equal positions associate from the
// left. So by default * binds tighter than / and + tighter than -: a - b + c is
// a - (b + c), the language's documented rule. $EQUALPREC makes * / and + - equals
// that associate from the left: a - b + c is then (a - b) + c.
//
// Reading: every compile starts at the scan position and stops in front of the first
// character that does not belong to the expression ("," ";" ")" "]" ":" or a word such
// as THEN or TO). That character is not consumed; the token's delimiter is then a blank
// (0 at the end of the statement), so the caller reads or accepts what follows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "frontend.h"

namespace tarn::frontend {
struct Declarations;
}

namespace tarn::codegen {

// The named machine-code lines (frontend/code_snippets.h), as code::kPushEax and the like.
namespace code = frontend::code;

using frontend::BasicType;
using frontend::TypeName;

// What the last operand loaded was: its data type (empty when unknown), the bytes of one
// value and its storage kind (the data-definition word the symbol table gives it).
struct TypeRecord {
  frontend::TypeName type;
  std::uint32_t size = 0;
  frontend::DataWord kind;
};

// The records of the values the code generator makes itself.
inline const TypeRecord kLongValue{"LONG", 4, frontend::DataKind::Dword};
inline const TypeRecord kDwordValue{"DWORD", 4, frontend::DataKind::Dword};
inline const TypeRecord kDoubleValue{"DOUBLE", 8, frontend::DataKind::Qword};
inline const TypeRecord kInt64Value{"INT64", 8, frontend::DataKind::Qword};
inline const TypeRecord kReal10Value{"REAL10", 10, frontend::DataKind::Tbyte};
inline const TypeRecord kStringValue{"STRING", 28, frontend::DataKind::Ram};

// Where a numeric value ended up.
enum class Place { Eax, Fpu };

class ExpressionCompiler;

// Operands and statements that later families compile. A compiling hook returns true
// when it compiled the name and false when the name is not one of its own; an empty
// hook counts as false and the expression compiler reports the name.
struct OperandHooks {
  // A name that is not declared and may be a built-in numeric function (upper case);
  // "(" is the token's delimiter when an argument list follows. The function leaves
  // its value in eax or on the FPU (setPlace) and sets the type record.
  std::function<bool(ExpressionCompiler&, const std::string& upperName)> numericBuiltin;
  // The same for built-in string functions; the value ends in esi/ecx.
  std::function<bool(ExpressionCompiler&, const std::string& upperName)> stringBuiltin;
  // Whether an undeclared name is a built-in string function (default: it ends in "$").
  std::function<bool(const std::string& upperName)> isStringBuiltin;
  // A user FUNCTION or a declared library function (any procedure symbol): compiles the
  // call with its arguments and leaves the result as its return type says (SINGLE,
  // DOUBLE, REAL10 on the FPU, other numbers in eax, STRING in esi/ecx).
  std::function<bool(ExpressionCompiler&, const frontend::SymbolRecord& function)> functionCall;
  // A property of an object; the token is the object and "." its delimiter, ebx (and
  // twSrc for the object kinds that need it) hold the object. A property as a number,
  // as a string, and whether it is a string property (upper-case member word).
  std::function<bool(ExpressionCompiler&, const frontend::SymbolRecord& object)> numericProperty;
  std::function<bool(ExpressionCompiler&, const frontend::SymbolRecord& object)> stringProperty;
  std::function<bool(const frontend::SymbolRecord& object, const std::string& upperMember)>
      isStringProperty;
  // Loads the code address of the procedure `name` into eax (event handler slots); a
  // name not declared yet must become a procedure before the source ends.
  std::function<void(ExpressionCompiler&, const std::string& name)> procedureAddress;
  // Called before every store into a named variable: rejects a store into the loop
  // variable of an open FOR.
  std::function<void(frontend::CompileState&, const std::string& name)> checkStoreTarget;
};

class ExpressionCompiler {
 public:
  ExpressionCompiler(frontend::CompileState& state, frontend::Declarations& program);
  ~ExpressionCompiler();
  ExpressionCompiler(const ExpressionCompiler&) = delete;
  ExpressionCompiler& operator=(const ExpressionCompiler&) = delete;

  OperandHooks& hooks();
  frontend::CompileState& state();
  frontend::Declarations& program();

  // Clears the nesting and the caller flags an aborted statement may have left.
  void beginStatement();

  // --- reading what follows an expression ------------------------------------------
  // Nothing but blanks is left of the statement (its closing ":" counts as the end).
  bool atStatementEnd();
  // The token's delimiter is `c`, or `c` is the next character after blanks (taken).
  bool accept(char c);
  // The upper-case word at the scan position, followed by a blank or the end.
  bool atKeyword(std::string_view upperWord);

  // --- numbers --------------------------------------------------------------------
  // A numeric expression, started with FPU mode off; the value ends in eax or on the
  // FPU and an empty type record becomes LONG (eax) or DOUBLE (FPU).
  Place compileNumeric();
  // The same for a value to be stored into a variable of `type`: for a 32-bit integer
  // type a lone decimal literal above 2147483647 is its bit pattern, as in an assignment.
  Place compileNumericFor(const TypeName& type);
  // The same started in FPU mode: the value ends on the FPU.
  void compileToFpu();
  // An integer value: relational operators end the expression; the value ends in eax.
  void compileInteger();
  // A condition (a leading "NOT " negates it as a whole) in eax; returns the operand of
  // ".IF": "eax" or "!eax".
  std::string compileCondition();

  Place place() const;
  // For operand hooks: where their value ended up.
  void setPlace(Place place);
  void setTypeRecord(const TypeRecord& record);
  // The moves between eax and the FPU, chosen by the type record (DWORD is unsigned).
  void moveToFpu();
  void moveToEax();
  // The 64-bit FPU-to-eax form, which keeps values above 2^31 - 1.
  void moveToEaxWide();

  // --- strings --------------------------------------------------------------------
  // A string expression into esi/ecx; the type record becomes STRING.
  void compileString();
  // The same, left on the stack as two dwords: length, then address on top. A single
  // literal or variable is pushed directly.
  void compileStringPushed();
  // A numeric expression converted to text with hSTR$ (esi/ecx).
  void compileNumberAsText();
  // True when the operand at the scan position is a string (nothing is read).
  bool startsString();
  // True when the string operand at the scan position calls a user procedure (nothing
  // is read): such a call may reuse the storage of a text computed before it.
  bool userCallAhead();
  // True when an argument after the one at the scan position, in the same list, calls a
  // user procedure (nothing is read).
  bool userCallInLaterArguments() const;
  // The text in esi/ecx kept as a copy of its bytes on the stack: its address on top of
  // its length, as a pushed text, and below them the copy's block. A later operand may
  // then reuse the text's storage without changing it.
  void holdText();
  // Frees the block of a held text once its address and length are off the stack.
  void dropHeldText();
  // The text in esi/ecx copied into a buffer of its own for the place `position` of the
  // line (zero-terminated); esi/ecx then give the copy. For an argument that must keep
  // its bytes until a call that follows later arguments.
  void copyText(std::size_t position);

  // --- stores ---------------------------------------------------------------------
  // The assignment statement whose target is the current token; an undeclared target
  // is declared first.
  void compileAssignment();
  void compileAssignment(const frontend::SymbolRecord& target);
  // The element named by "(i [, j ...])" after the array name (the token, with "(" as
  // its delimiter): its address in esi.
  void elementAddress(const frontend::SymbolRecord& array);
  // Stores the value just computed (a number where place() says, or a string in
  // esi/ecx) into `target`: a variable or user-type member, or, when `element` is set,
  // the element of the array `target` whose address was pushed before the value.
  void storeValue(const frontend::SymbolRecord& target, bool element);

  // --- values that other statements keep (FOR/NEXT, SELECT CASE) -------------------
  // Loads a numeric variable as the next operand.
  void loadVariable(const frontend::SymbolRecord& variable);
  // Stores the value just computed (in eax or on the FPU) into a numeric variable.
  void storeVariable(const frontend::SymbolRecord& variable);
  // Turns the sign of a comparison in eax into 1 (true) or 0 for the operator.
  void emitRelation(const std::string& op);
  // A line of an operand that a hook compiles, seen as the compiler's own lines are (an
  // index list notices a call that changes edi).
  void emit(std::string_view line);
  void emit(const code::Line& line);
  // "call routine", the same way.
  void call(std::string_view routine);

  // --- names ----------------------------------------------------------------------
  // The generated name of `kind` for the item at `position` of the current line:
  // kind + "$" + source-line counter + "_" + position.
  std::string uniqueName(std::string_view kind, std::size_t position) const;
  // The constant of a string literal, defined on first use (the empty text: twNull).
  std::string stringConstant(const std::string& text, std::size_t position);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace tarn::codegen
