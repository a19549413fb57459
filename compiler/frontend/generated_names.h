// The names the compiler makes up for the program it generates: labels of blocks and
// loops, line-number labels, data names of literals and control blocks, procedure
// labels. Every such name is built here, by one scheme:
//
//   A generated name carries a "$" that is neither its first nor its last character.
//
// No word a user writes has one: the lexer ends a word at "$" and keeps the "$" only as
// the type suffix at the end of a name (name$) or as the first character of a directive
// word. So no variable, array, procedure, label or member of a program can equal a
// generated name, whatever the user calls it or numbers a line. (A local name inside a
// FUNCTION f$ is "f$" + a word; after a kind's "$" comes a number, which no word starts
// with, so only a function named like a kind, S$ say, could give a local that looks
// like a procedure label.) The part before the "$" says what the name is, and no two
// kinds share that part, so two generated names of different kinds never meet either;
// within a kind the numbers after the "$" make the name unique in a pass.
//
//   line-number label     L + number             the user's own label, written as the
//                                                reports and the listing show it: the
//                                                label L305 and line number 305 are one
//   procedure code        S$ + name              entry label of a SUB or FUNCTION
//   function result       R$ + name
//   procedure end         E$ + name
//   bound DLL function    P$ + name              its address, filled at run time
//   IF end label          twIF$ + line
//   RUNONCE flag          twRO$ + line           companion of the IF end label
//   THREAD flag           twTH$ + line           companion of the IF end label
//   DO loop label         twDO$ + line
//   WHILE loop label      twW$ + line
//   FOR control block     twF$ + n               n = FOR statements so far, from 1
//   FOR body label        twL$ + line _ column
//   SELECT selector       twS$ + level           level = SELECT nesting, from 1
//   SELECT text copy      twSC$ + level
//   SELECT end label      twSE$ + level _ line
//   CASE joining label    twCS$ + line _ column
//   RESTORE count         twRS$ + label          the DATA items before the label
//   text literal          twT$ + line _ column
//   real literal          twN$ + line _ column
//   kept text argument    twH$ + line _ column   a built-in's text argument, copied
//                                                before a later argument's user call
//   loop exit label       E + the loop's label   (derived names: a role in capitals
//   NEXT entry label      NXT0 / NXT1 + label     before a generated name)
//
// "line" is the source-line counter, "column" the 1-based place in the line. Two blocks
// of one kind on one line get "_2", "_3" ... after their label (the control flow's
// claim). The assembler's own labels (hA$, hL$, hI$ + number) follow the same rule.
//
// Not made here: the fixed names of the runtime data and the program skeleton (twMain,
// twStart, twDAT1, twB0, hWnd ...), which the runtime library links against and which a
// program uses by those names.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarn::frontend::names {

// The kinds: the part before the "$".
inline constexpr std::string_view kIfEnd = "twIF";
inline constexpr std::string_view kRunOnceFlag = "twRO";
inline constexpr std::string_view kThreadFlag = "twTH";
inline constexpr std::string_view kDoLoop = "twDO";
inline constexpr std::string_view kWhileLoop = "twW";
inline constexpr std::string_view kForControl = "twF";
inline constexpr std::string_view kForBody = "twL";
inline constexpr std::string_view kSelector = "twS";
inline constexpr std::string_view kSelectorCopy = "twSC";
inline constexpr std::string_view kSelectEnd = "twSE";
inline constexpr std::string_view kCaseJoin = "twCS";
inline constexpr std::string_view kRestoreCount = "twRS";
inline constexpr std::string_view kTextLiteral = "twT";
inline constexpr std::string_view kRealLiteral = "twN";
inline constexpr std::string_view kKeptArgument = "twH";

// The roles of derived labels.
inline constexpr std::string_view kExit = "E";
inline constexpr std::string_view kNextInteger = "NXT1";
inline constexpr std::string_view kNextReal = "NXT0";

// kind + "$" + number.
std::string numbered(std::string_view kind, long long number);
// kind + "$" + first + "_" + second.
std::string numbered(std::string_view kind, long long first, long long second);
// The name of `kind` that belongs with the generated name `name` (its numbers).
std::string companion(std::string_view kind, std::string_view name);
// role + a generated label.
std::string derived(std::string_view role, std::string_view label);
// kind + "$" + a user's label.
std::string ofLabel(std::string_view kind, std::string_view label);

std::string lineNumberLabel(std::string_view number);
std::string procedureEntry(std::string_view name);
std::string procedureResult(std::string_view name);
std::string procedureEnd(std::string_view name);
std::string libraryAddress(std::string_view name);

}  // namespace tarn::frontend::names
