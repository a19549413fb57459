// The frame every generated program shares: the class and application names, the
// runtime's data template, the entry routine twStart that calls the main routine twMain,
// the start-up of console and GUI programs, and after the last statement the DATA text,
// the table of libraries loaded at run time and the window table of a GUI program.
#pragma once

#include <memory>

#include "compile_state.h"
#include "declarations.h"
#include "statements.h"

namespace tarn::frontend {

// At the first statement, once the driver has drawn the class number and set the
// program kind: everything up to the main routine's first line.
void emitPrologue(CompileState& state, Declarations& program);

// The DATA text in pieces of 200 characters, twDAT1 onwards, ended by twDAT0.
void emitDataText(CompileState& state, const Declarations& program);
// After the last statement, before the main routine's "ret": the DATA text, and eax
// cleared, so that a program that runs to its end exits with code 0.
void emitMainEnd(CompileState& state, const Declarations& program);

// After the open-block and reference checks: one handle slot per library loaded at run
// time, and for a GUI program the window table. The INCLUDELIB libraries of the
// assembly text join the link list.
void emitLibraryTable(CompileState& state, const Declarations& program);

// The operating-system version record twVER, declared on first use and filled with
// GetVersionExA at every use, so that whichever use runs first finds it filled.
void emitVersionRecord(CompileState& state, Declarations& program);

// Registers the prologue and the end-of-source steps.
void registerSkeleton(StatementTable& statements, std::shared_ptr<Declarations> program);

}  // namespace tarn::frontend
