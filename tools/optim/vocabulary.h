// The names a piece of the program mentions and the names it may declare, as
// upper-case keys. Every comparison of the optimizer is on these keys: a name counts as
// mentioned wherever it appears as a word, in code, in a string literal (which may reach
// a run-time look-up) or in assembly text, whatever its case.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "listing.h"

namespace tarn::optim {

using Keys = std::set<std::string>;

// Every word of the text, by key; a word written with the prefix "v" (the compiler's
// protection of reserved words) also counts without it, and a number n also counts as
// the line-number label "L" + n.
void addMentions(std::string_view text, Keys& keys);

// The names a statement may declare or define in the program's single scope: every name
// in code position that is not a word of the language, a member or a literal, and every
// name in declaring position (the target of an assignment, of CONST, DIM, FOR ...). Raw
// statements and assembly lines may define anything they mention.
void addDefinitions(const Statement& statement, Keys& keys);
void addDefinitions(const Line& line, Keys& keys);

// Names the statement certainly declares where it stands: the target of an assignment,
// the names of DIM, STATIC, CONST, FOR and the DEF type statements.
void addDeclarations(const Statement& statement, Keys& keys);

// The keys of a declared name: the name itself and, with a type suffix, the name the
// compiler stores (count% is stored as counti).
Keys nameKeys(const Statement& statement, std::size_t tokenIndex);

// True for the statement keywords, built-in functions, types and operators.
bool isLanguageWord(std::string_view upperWord);

}  // namespace tarn::optim
