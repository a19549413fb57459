// The table behind the built-in functions: each function is a row of steps. A step
// reads one argument (or none) and then emits its lines; the steps run in order, so a
// row reads like the code it produces. The few functions whose arguments are names or
// literals rather than expressions have a step of their own (Op::Special).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "expressions.h"

namespace tarn::codegen::builtins {

using frontend::Template;

class Call;

enum class Op {
  Emit,             // no argument
  Integer,          // an argument compiled as an integer value into eax
  Number,           // an argument compiled as a number on the FPU
  NumberWide,       // a number moved to eax with the 64-bit form (values up to 2^32 - 1)
  NumberText,       // a number converted to text (esi/ecx)
  Text,             // a string argument into esi/ecx
  PushedText,       // a string argument left on the stack: length, then address
  OptionalInteger,  // "," and an integer argument, or the `otherwise` lines without one
  Template,         // the invoke template `entry` of the command table
  DataItem,         // the data item `item`, defined once per program
  Special,          // a step of its own
};

// A data item a function needs in the program's data.
struct DataItem {
  std::string_view name;
  std::string_view definition;
  unsigned size;
};

struct Step {
  Op op = Op::Emit;
  std::vector<std::string> lines;      // emitted after the step's argument
  std::vector<std::string> otherwise;  // OptionalInteger without its argument
  Template entry{};                    // Template
  const DataItem* item = nullptr;      // DataItem
  void (*special)(Call&) = nullptr;    // Special
};

// Where a function leaves its value.
enum class Result {
  Text,      // esi/ecx
  Eax,       // eax, type record LONG
  Fpu,       // the FPU stack, type record REAL10
  Computed,  // as the special step decided (Call::result)
};

struct Builtin {
  std::string_view name;
  Result result;
  std::vector<Step> steps;
};

// The rows of the two tables.
const std::vector<Builtin>& stringFunctions();
const std::vector<Builtin>& numericFunctions();

// --- step builders -----------------------------------------------------------------------
inline Step step(Op op, std::vector<std::string> lines = {}) {
  Step made;
  made.op = op;
  made.lines = std::move(lines);
  return made;
}
inline Step emit(std::vector<std::string> lines) {
  return step(Op::Emit, std::move(lines));
}
inline Step integer(std::vector<std::string> lines = {}) {
  return step(Op::Integer, std::move(lines));
}
inline Step number(std::vector<std::string> lines = {}) {
  return step(Op::Number, std::move(lines));
}
inline Step numberWide(std::vector<std::string> lines) {
  return step(Op::NumberWide, std::move(lines));
}
inline Step numberText() {
  return step(Op::NumberText);
}
inline Step text(std::vector<std::string> lines = {}) {
  return step(Op::Text, std::move(lines));
}
inline Step pushedText() {
  return step(Op::PushedText);
}
inline Step optionalInteger(std::vector<std::string> lines, std::vector<std::string> otherwise) {
  Step made = step(Op::OptionalInteger, std::move(lines));
  made.otherwise = std::move(otherwise);
  return made;
}
inline Step entry(Template name) {
  Step made = step(Op::Template);
  made.entry = name;
  return made;
}
inline Step dataItem(const DataItem& item) {
  Step made = step(Op::DataItem);
  made.item = &item;
  return made;
}
inline Step special(void (*function)(Call&), std::vector<std::string> lines = {}) {
  Step made = step(Op::Special, std::move(lines));
  made.special = function;
  return made;
}

// 1 when the lexer gave the token just read, `upperName` in upper case, the prefix "v"
// that protects a word of the assembly language (NEG, TIMER, DWORD ...), else 0; the
// source line at the token tells.
std::size_t protectionPrefix(const frontend::CompileState& state, std::string_view upperName);

// One call of a built-in function being compiled: the argument list, read as the steps
// ask for it, and the place of the result.
class Call {
 public:
  Call(ExpressionCompiler& expressions, const Builtin& function);

  ExpressionCompiler& expressions;
  const Builtin& function;
  Result result;  // a special step may decide where the value ends

  // Runs the steps and closes the argument list.
  void compile();

  // Before an argument: "(" before the first, "," before the others.
  void beginArgument();
  // A text argument left on the stack: length, then address.
  void pushText();
  // Whether another argument follows (its "," is taken); false at the list's end.
  bool moreArguments();
  // Whether the function was written with an argument list at all.
  bool hasArgumentList();
  // Reads a name argument (type suffix resolved, name protected as declared).
  std::string readName();
  // Stops with "Expected " + what + ", but got " + the next token.
  [[noreturn]] void expected(std::string_view what);
  void emit(std::string_view line);
  void emit(const code::Line& line);

 private:
  void run(const Step& step);
  int arguments_ = 0;
};

}  // namespace tarn::codegen::builtins
