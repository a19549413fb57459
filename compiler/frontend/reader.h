// The source reader: the stack of open source files, logical lines (continuations,
// comments, macros, tabs, REM) and the cutting of a line into statements.
#pragma once

#include <string>
#include <string_view>

#include "compile_state.h"

namespace tarn::frontend {

// Opens the main source as the only entry of the file stack; false when no such file.
bool openMainSource(CompileState& state, const std::string& name);
// Starts reading the main source again from its first line.
void rewindMainSource(CompileState& state);
// Opens an included file one level deeper; reading goes on in it.
void pushSource(CompileState& state, const std::string& name, std::string content);

// Reads the next logical line into the line state. Returns false, and sets the
// end-of-source flag, when the main source is exhausted.
bool readNextLine(CompileState& state);

// From the scan position, sets the end of the current statement: the first ":" outside
// string literals, or the end of the line. A DATA line is never cut.
void findStatementEnd(CompileState& state);
// The raw text from the scan position to the statement end (a final ":" excluded), in
// its case; the scan position moves past the statement end.
std::string readRestOfStatement(CompileState& state);
void skipRestOfStatement(CompileState& state);

// The upper-case copy of a text (ASCII letters only).
std::string upperCase(std::string_view text);
// The text from `at` on starts with the upper-case `word`, compared without regard to case.
bool hasWordAt(std::string_view text, std::size_t at, std::string_view upperWord);
// The character at the 1-based position of the line, in upper case.
char upperAt(const LineState& line, std::size_t position);

}  // namespace tarn::frontend
