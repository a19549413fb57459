// Steps the simple statements share: reading the variables they name, the commas
// between their arguments and the invoke templates of the command table.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "codegen.h"
#include "expressions_internal.h"

namespace tarn::codegen::stmt {

// A variable a statement names: a simple variable, a member of a user-type variable,
// an element of an array (its address computed into esi), or a whole array.
struct Target {
  SymbolRecord symbol;  // the variable, the member or the array
  bool element = false;
  bool wholeArray = false;
};

// Reads the name of a variable; an array name followed by "(" has its element's
// address computed into esi. Returns nothing when the name is not declared (the token
// then holds it); a token that is no name stops with "Expected variable, ...".
std::optional<Target> readTarget(CompileState& state);

// The same, for a name that must be declared: an undeclared one stops with
// name + " unknown variable".
Target readDeclaredTarget(CompileState& state);

// Takes the "," between two arguments, or stops with "Expected , but got ...".
void expectComma(CompileState& state);

// The next token of the statement, as error texts show it, left unread.
std::string peekToken(CompileState& state);

// Where the scanner stands, to read a stretch of the statement again.
struct Rewind {
  std::size_t scan;
  frontend::Token token;
};
Rewind markPosition(const CompileState& state);
void rewind(CompileState& state, const Rewind& mark);

// The positions where the arguments of the rest of the statement start: the scan
// position and every one after a "," outside parentheses and string literals.
std::vector<std::size_t> argumentStarts(CompileState& state);
// The first ";" or "," outside parentheses and string literals, or 0.
char firstSeparator(CompileState& state);

// The resource a statement names, into esi: RESOURCE(n), the program's resource of
// number n, or a name declared by $RESOURCE (both true: a resource of the program); or
// else a string expression (false), a sound or resource name in the text.
bool resourceName(CompileState& state);

// Emits the invoke line of a template of the command table.
void invoke(CompileState& state, Template name);

// A variable that a statement changes: the variable of an open FOR loop changes only
// through its STEP.
void checkChangeable(CompileState& state, const Target& target);

// The register that holds an integer of `type` for an instruction with a variable of
// that size: "al", "ax" or "eax".
std::string integerRegister(frontend::BasicType type);

}  // namespace tarn::codegen::stmt
