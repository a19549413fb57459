// Reading helpers of the control-flow statements: keywords, single characters and the
// end of the statement, on top of the lexer.
#pragma once

#include <string>
#include <string_view>

#include "frontend.h"

namespace tarn::codegen::flow {

// Moves the scan position past blanks.
void skipBlanks(frontend::CompileState& state);

// True when only blanks, and the ":" that ends the statement, are left of it.
bool atStatementEnd(frontend::CompileState& state);

// True when only blanks and ":" are left of the whole line.
bool atLineEnd(const frontend::CompileState& state);

// True when the token just read is a name: a word that starts with a letter, "_" or a
// byte from 128 on (not a literal, a number, "-", "@" or a hexadecimal number).
bool isName(const frontend::Token& token);

// Reads the next token in upper case (a keyword); empty at the end of the statement.
std::string readKeyword(frontend::CompileState& state);

// After blanks: consumes `c` and returns true when it is the next character.
bool acceptChar(frontend::CompileState& state, char c);

// After blanks: true when the upper-case `word` stands next as a whole word.
bool atWord(frontend::CompileState& state, std::string_view word);
// The same, and the word is consumed.
bool acceptWord(frontend::CompileState& state, std::string_view word);

// After blanks: consumes the run of "<", ">" and "=" characters that follows.
std::string readRelation(frontend::CompileState& state);

}  // namespace tarn::codegen::flow
