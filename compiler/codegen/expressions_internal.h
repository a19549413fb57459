// The shared insides of the expression compiler: its state and the steps that the
// numeric, string, array and store files call in one another.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "expressions.h"
#include "frontend.h"

namespace tarn::codegen {

using frontend::CompileState;
using frontend::SymbolRecord;

// An operator waiting on the operator stack.
struct Operator {
  // Upper case, as written ("NEG" for a unary minus): a constant of the expression
  // compiler, or for a comparison it does not know the characters of the line.
  std::string_view text;
  bool numeric = true;    // false: a comparison of two strings pushed on the stack
  bool heldText = false;  // the left string is a held copy (holdText)
};

// The position of the scanner and the token, for looking ahead without reading.
struct ScanMark {
  std::size_t scan = 0;
  frontend::Token token;
};

struct ExpressionCompiler::Impl {
  Impl(ExpressionCompiler& owner, CompileState& state, frontend::Declarations& program)
      : owner(owner), state(state), program(program) {}

  ExpressionCompiler& owner;
  CompileState& state;
  frontend::Declarations& program;
  OperandHooks hooks;

  // --- numeric state ----------------------------------------------------------------
  bool fpuMode = false;     // operands go onto the FPU stack
  bool valueInEax = false;  // the value so far is in eax, not on the FPU
  bool computed = false;    // the value so far is an operator's result, not an operand
  TypeRecord type;          // the last operand loaded
  std::vector<Operator> operators;
  std::vector<std::size_t> parens;  // operator-stack height at each open parenthesis
  int depth = 0;                    // nested numeric compilations
  bool integerContext = false;      // relational operators end the expression
  // The value is wanted as a 32-bit integer (an integer value, a store into an integer
  // variable of up to 32 bits): a literal of up to 32 bits is then its bit pattern.
  bool integerWanted = false;
  // The decimal literal (text and position) whose bit pattern is the value in eax, as
  // loaded where an integer is wanted. An operator that follows needs its value, not the
  // signed reading of its bits: moved to the FPU it becomes its real constant. Valid
  // only until another operand is loaded or the expression ends.
  std::optional<std::pair<std::string, std::size_t>> wideLiteral;
  bool noStringComparison = false;  // an operand is never a string comparison
  int ediChanges = 0;               // lines emitted (or hooks run) that may change edi

  // --- string state -----------------------------------------------------------------
  int stringDepth = 0;     // nested string compilations
  int rotation = 0;        // the concatenation buffer used last: twC0, twC1, twC2
  int concatenations = 0;  // concatenations in progress
  std::unordered_map<std::string, std::string> literalConstants;  // text -> constant name
  std::unordered_map<std::string, std::string> constantTexts;     // constant name -> text

  void emit(std::string_view line);
  void emit(const code::Line& line);
  void emit(assembler::Mnemonic mnemonic, assembler::Arg first = {}, assembler::Arg second = {});
  void invoke(std::string_view procedure, std::initializer_list<assembler::Arg> arguments);
  void call(std::string_view routine) {
    emit(assembler::Mnemonic::kCall, assembler::Arg::symbol(routine));
  }
  // Runs an operand hook; its code may change any register.
  template <class Hook, class... Arguments>
  bool runHook(const Hook& hook, const Arguments&... arguments) {
    if (!hook) return false;
    ++ediChanges;
    return hook(owner, arguments...);
  }
  [[noreturn]] void fail(std::string text);
  void warn(const std::string& text);

  // --- scanning (expressions_scan.cpp) ------------------------------------------------
  // The next character after blanks, 0 at the end of the statement (its ":" included).
  // Inline: the expression loop asks for it several times per operand.
  char peek() {
    frontend::LineState& line = state.line;
    while (line.scan <= line.statementEnd && line.text[line.scan - 1] == ' ') ++line.scan;
    if (line.scan > line.statementEnd) return 0;
    const char c = line.text[line.scan - 1];
    // The ":" that ends the statement belongs to the statement loop.
    if (c == ':' && line.scan == line.statementEnd) return 0;
    return c;
  }
  bool atEnd() { return peek() == 0; }
  // Takes the character that peek() returned.
  void consume();
  // The token's delimiter is `c`, or `c` follows after blanks (and is taken).
  bool accept(char c);
  // The upper-case word at the scan position is `word`, followed by one of `ends`
  // (or the statement end); takes it when `take` is set.
  bool atWord(std::string_view word, std::string_view ends, bool take);
  // Reads a token (with its type suffix resolved and its name protected for a word).
  void readOperandToken();
  // After a token: a delimiter that belongs to what follows is given back.
  void settle();
  // Marks the end of an expression: the delimiter becomes a blank (0 at the end).
  void endExpression();
  ScanMark mark() const;
  void restore(const ScanMark& mark);
  // The next token, for an error text ("NULL" when none).
  std::string nextTokenForError();

  // --- numeric expressions (expressions.cpp) ----------------------------------------
  Place numeric(bool startInFpu);
  // `wanted`: the value is wanted as a 32-bit integer (integerWanted).
  Place nestedNumeric(bool startInFpu, bool integer, bool noStrings, bool wanted = false);
  void integerValue();
  void readPrefixes();
  std::optional<Operator> readOperator();
  void pushOperator(Operator op);
  void popOperatorsTo(std::size_t height);
  void emitOperator(const Operator& op);
  void emitRelational(std::string_view op);
  void stringComparison();

  // --- operands (expressions_operands.cpp) ---------------------------------------------
  void loadOperand();
  void loadNumberLiteral(const std::string& text, std::size_t position);
  void loadInteger(const std::string& text, long long value);
  void moveIntegerToEax(const std::string& text, long long value);
  void loadRealConstant(const std::string& text, std::size_t position);
  // The variable `name` of the type that `symbol` records.
  void loadVariable(const std::string& name, const SymbolRecord& symbol);
  void loadMember(const SymbolRecord& variable);
  void loadObject(const SymbolRecord& object);
  void loadNamedOperand(const std::string& name);
  void setOperandType(const TypeRecord& record);
  void setOperandType(const SymbolRecord& symbol);
  // A literal's or a computed value's operand: no type of its own.
  void clearOperandType();
  // The member symbol of a user-type variable whose token ends at "."; stops with
  // "Expected . but got ..." when no member follows.
  const SymbolRecord& readMember(const SymbolRecord& variable);

  // --- arrays (expressions_arrays.cpp) -----------------------------------------------
  void elementAddress(const SymbolRecord& array);
  void loadNumericElement(const SymbolRecord& array);

  // --- moves (expressions_moves.cpp) -------------------------------------------------
  void moveToFpu();
  void moveToEax();
  void moveToEaxWide();

  // --- strings (string_expressions.cpp) ----------------------------------------------
  void string(bool pushed);
  bool stringOperand(bool pushed, int& open);
  bool namedStringOperand(const frontend::Token& token, bool pushed, int& open);
  void stringElement(const SymbolRecord& array);
  void closeParentheses(int& open);
  bool concatenationFollows();
  bool startsString();
  // Whether the operand at the scan position is a string; the scan position stays where
  // it was, except that an operand whose token alone told it is not a string stays read
  // (`tokenRead`), so that it is not read twice.
  bool stringAhead(bool& tokenRead);
  // Whether the operand whose token was read last is a string; `readPastToken` is set
  // when telling it read on (a member or property name).
  bool tokenIsString(bool& readPastToken);
  void numberAsText();
  std::string stringConstant(const std::string& text, std::size_t position);
  std::string uniqueName(std::string_view kind, std::size_t position) const;
  bool userCallAhead();
  bool namesUserProcedure(std::size_t at, std::size_t end) const;
  bool userCallInLaterArguments() const;
  void holdText();
  void dropHeldText();

  // --- stores (assignment.cpp) -------------------------------------------------------
  void assignment(const SymbolRecord& target);
  void storeNumber(bool element, const std::string& name, const TypeName& type);
  void storeString(bool element, const std::string& name, const TypeRecord& type);
  void storeVariant(bool element, const std::string& name);
  const SymbolRecord* singleVariant();
  bool skipParenthesised();
};

// Whether `c` is a character of a short set: a plain loop, cheaper than the library's
// search for sets of a few characters (0 is in none).
constexpr bool isOneOf(char c, std::string_view set) {
  for (char member : set) {
    if (member == c) return true;
  }
  return false;
}

// True for a line that may change edi: a call, or a write to edi (expressions_arrays.cpp).
bool mayChangeEdi(std::string_view line);
bool mayChangeEdi(assembler::Mnemonic mnemonic, assembler::Arg first);

// --- symbols and types (expressions_types.cpp) -----------------------------------------
// A 32-bit integer type: a lone decimal literal above 2147483647 stored into it is its bit
// pattern (a store through the FPU would overflow).
bool wantsBitPattern(BasicType type);
// A RAM descriptor holding text: string variables, memory and list objects, by their word,
// and an array element of those object types (RAM, MEMORY, LIST) by its type name.
bool isStringKind(frontend::DataWord word);
bool isStringType(const frontend::TypeName& type);
bool isArray(const SymbolRecord& symbol);
bool isUserType(const SymbolRecord& symbol);
bool isProcedure(const SymbolRecord& symbol);
// A SUB or FUNCTION of the program (not one bound from a library).
bool isUserProcedure(const SymbolRecord& symbol);
TypeRecord typeOf(const SymbolRecord& symbol);
// Whether a numeric property of the object finds it addressed by ebx and twSrc already
// (expressions_operands.cpp); other objects address themselves.
bool addressedForValues(const SymbolRecord& object);

}  // namespace tarn::codegen
