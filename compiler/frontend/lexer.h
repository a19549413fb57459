// The lexer: reads one token at a time from the current statement into the compile
// state's token (text, class, delimiter), and resolves type suffixes of names.
#pragma once

#include <string>
#include <string_view>

#include "compile_state.h"

namespace tarn::frontend {

enum class CaseMode {
  AsWritten,  // read the line as written
  Upper,      // read its upper-case copy
};

// Reads the next token from the scan position up to the statement end. In upper-case
// mode (-U, $UPPERCASE) every call reads the upper-case copy. Leaves the statement with
// "Expected &H" or "Missing close quote".
void readToken(CompileState& state, CaseMode mode = CaseMode::AsWritten);

// After a word: consumes a type suffix ($ ? ?? ??? % & ! #) from the delimiter, appends
// its letter to the name and sets the class to the type; then protects a name that is
// a reserved word of the assembly language with the prefix "v", and gives a procedure's
// local name its procedure prefix.
void resolveSuffix(CompileState& state);

// The two steps of resolveSuffix, for the statement dispatcher, which compares
// statement keywords with the name between them.
void resolveTypeSuffix(CompileState& state);
void protectName(CompileState& state);

// True when the upper-case word is in the reserved-word list of the assembly language.
bool isReservedWord(std::string_view upperWord);
// The same for a name in any case, compared without regard to case.
bool isReservedName(std::string_view name);

}  // namespace tarn::frontend
