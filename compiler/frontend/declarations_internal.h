// Shared by the files of the declaration statements: reading the pieces every
// declaration has (names, AS and type words) and the handlers of each family.
#pragma once

#include <string>
#include <string_view>

#include "compile_state.h"
#include "declarations.h"

namespace tarn::frontend::declarations {

// --- Reading the statement --------------------------------------------------------

// Moves the scan position over blanks; returns the character there, 0 at the end of
// the statement.
char skipBlanks(CompileState& state);
// True when the character `c` follows the last token: as its delimiter, or as the next
// character after blanks (which is then consumed and becomes the delimiter).
bool accept(CompileState& state, char c);
// True when nothing but blanks is left of the statement.
bool atStatementEnd(CompileState& state);

// A name being declared, as written (suffix resolved) and as declared: a reserved word
// protected with "v", and inside a procedure entered in the procedure's local list and
// given the procedure's name as prefix. An empty name stops with "NULL symbol", a number
// or a string literal with "Expected User Name".
struct DeclaredName {
  std::string written;
  std::string declared;
};
DeclaredName readDeclaredName(CompileState& state);
// The word AS, else "Expected AS, but got " + the token.
void expectAs(CompileState& state);
// A type word after AS, upper case; INTEGER is LONG. Empty: "Expected Data Type ...".
TypeName readTypeWord(CompileState& state);
// The integer after "*" of a fixed-length string; "Expected integer value ..." else.
std::uint32_t readLength(CompileState& state);

// The first word of a statement, upper case, for keyword comparisons.
std::string upperToken(const CompileState& state);
// The token is the upper-case word, written in any case.
bool tokenIs(const CompileState& state, std::string_view upperWord);

// The data line a variable of the type has after its own, or "": the window record of
// a window object, the table's extra definition of the other types.
std::string_view extraDefinition(const DataType& type);

// --- The statement families -------------------------------------------------------

void dim(CompileState& state, Declarations& program);
void redim(CompileState& state, Declarations& program);
void defType(CompileState& state, Declarations& program, const TypeName& type);
void constant(CompileState& state, Declarations& program);
void typeDefinition(CompileState& state, Declarations& program, const std::string& word);
void declare(CompileState& state, Declarations& program, bool cdecl);

}  // namespace tarn::frontend::declarations
