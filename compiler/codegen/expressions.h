// The expression compiler: numeric expressions (value in eax or on the FPU), integer
// values, conditions, string expressions (esi = address, ecx = length), the conversion
// of numbers to text, and the stores of assignment statements. Every statement family
// that reads a value calls it; the families that add operands of their own (built-in
// functions, procedures, object properties) plug into its hooks.
//
// Precedence: the position of an operator in "^*/\SHLSHRMODINV+-<=<>=NOTANDORXOR" is
// its binding strength (lower binds tighter) and equal positions associate from the
// left. So by default * binds tighter than / and + tighter than -: a - b + c is
// a - (b + c). $EQUALPREC makes * / and + - equals that associate from the left.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "compile_state.h"
#include "statements.h"

namespace tarn::codegen {

// What the last operand loaded was: data type name (empty when unknown), size text,
// storage kind and array marker, as the symbol table gives them.
struct TypeRecord {
  std::string type;
  std::string size;
  std::string kind;
  std::string arrayMarker;

  bool isFloating() const { return type == "SINGLE" || type == "DOUBLE" || type == "REAL10"; }
};

// Where a numeric value ended up.
enum class Place { Eax, Fpu };

// Where an assignment stores its value.
struct Destination {
  enum class Form {
    Variable,  // a named variable (or a member of a user-type instance)
    Element,   // an array element whose address was pushed by pushElementAddress
  };
  Form form = Form::Variable;
  std::string name;  // assembly name of the variable or array
  TypeRecord type;   // its data type; for an array the element type and size
};

class ExpressionCompiler;

// Operands that later statement families compile. Each returns true when it compiled
// the operand and false when the name is not one of its own; an empty hook counts as
// false. The compiler reads the token that follows the operand itself.
struct OperandHooks {
  // A name followed by "(" that may be a built-in numeric function (name upper case).
  // The function leaves its value in eax or on the FPU and sets the type record.
  std::function<bool(ExpressionCompiler&, const std::string& upperName)> numericBuiltin;
  // The same for built-in string functions; the value ends in esi/ecx.
  std::function<bool(ExpressionCompiler&, const std::string& upperName)> stringBuiltin;
  // A user FUNCTION or a declared library function: compiles the call and sets the type
  // record to the function's return type (SINGLE/DOUBLE/REAL10 on the FPU, an integer
  // in eax, STRING in esi/ecx).
  std::function<bool(ExpressionCompiler&, const frontend::SymbolRecord& function)> functionCall;
  // A property of an object after "name." (ebx and twSrc already hold the object), as a
  // number or as a string.
  std::function<bool(ExpressionCompiler&, const frontend::SymbolRecord& object)> numericProperty;
  std::function<bool(ExpressionCompiler&, const frontend::SymbolRecord& object)> stringProperty;
  // Called before every store into a named variable: rejects a store into the loop
  // variable of an open FOR.
  std::function<void(frontend::CompileState&, const std::string& name)> checkStoreTarget;
  // Declares a name that an assignment or expression uses without declaration (or stops
  // the compile when type checking is on) and returns its record.
  std::function<frontend::SymbolRecord(frontend::CompileState&, const std::string& name)>
      declareImplicitly;
};

class ExpressionCompiler {
 public:
  explicit ExpressionCompiler(frontend::CompileState& state);
  ~ExpressionCompiler();
  ExpressionCompiler(const ExpressionCompiler&) = delete;
  ExpressionCompiler& operator=(const ExpressionCompiler&) = delete;

  OperandHooks& hooks() { return hooks_; }
  frontend::CompileState& state() { return state_; }

  // Per statement: clears the nesting counters and caller flags left by an aborted
  // statement. Per pass: also restarts the concatenation rotation and forgets literals.
  void beginStatement();
  void beginPass();

  // --- numbers --------------------------------------------------------------------
  // Compiles a numeric expression from the scan position; the value ends in eax or on
  // the FPU; an empty type record becomes LONG (eax) or DOUBLE (FPU).
  Place compileNumeric();
  // Compiles with FPU mode off and relational operators ending the expression, then
  // forces the value into eax.
  void compileInteger();
  // Compiles a condition (a leading "NOT " negates it as a whole) into eax and returns
  // the operand of ".IF": "eax" or "!eax".
  std::string compileCondition();
  // Compiles a numeric expression in FPU mode: the value ends on the FPU.
  void compileToFpu();

  Place place() const;
  const TypeRecord& typeRecord() const;
  void setTypeRecord(TypeRecord record);
  // The moves between eax and the FPU, chosen by the type record.
  void moveToFpu();
  void moveToEax();
  // The 64-bit FPU-to-eax form, which keeps values above 2^31 - 1.
  void moveToEaxWide();

  // --- strings --------------------------------------------------------------------
  // Compiles a string expression into esi/ecx; the type record becomes STRING.
  void compileString();
  // The same, but a single literal or variable is pushed (length, then address).
  // Returns true when the value was pushed, false when it is in esi/ecx.
  bool compileStringPushed();
  // Compiles a numeric expression and converts it to text with hSTR$ (esi/ecx).
  void compileNumberAsText();
  // True when the operand at the scan position is a string operand.
  bool startsString();

  // --- stores ---------------------------------------------------------------------
  // The assignment statement whose target is the current token (declared or not).
  void compileAssignment();
  void compileAssignment(const frontend::SymbolRecord& target);
  // Compiles the element reference "(i, j ...)" after an array name and pushes the
  // element address.
  void pushElementAddress(const frontend::SymbolRecord& array);
  // Emits the element address of `array` into esi (indices read from the scan position).
  void elementAddress(const frontend::SymbolRecord& array);
  // Stores the value just compiled (numeric or string, as the type record says).
  void store(const Destination& destination);

  // --- names ----------------------------------------------------------------------
  // "L" + source-line counter + the last two hex digits of `position` (upper case).
  std::string uniqueName(std::size_t position) const;
  // The constant of a string literal, defined on first use (empty text: twNull).
  std::string stringConstant(const std::string& text);

 private:
  struct Impl;
  frontend::CompileState& state_;
  OperandHooks hooks_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tarn::codegen
