// Procedures and calls: SUB and FUNCTION bodies, RESULT and RETVAL, the calls of user
// procedures (CALL, a procedure name as a statement, a function inside an expression),
// the calls of declared library functions, the run-time binding of DLL functions, code
// addresses (CODEPTR, CALLBACK) and threads (CREATETHREAD, WAITTHREAD, THREAD blocks).
//
// User procedures have no stack frame. Their bodies stand inline in the main code,
// jumped over by "jmp E$" + name, and start at the label "S$" + name. Their parameters
// are ordinary variables of the program, assigned by the caller before "call S$" +
// name; a function's result is kept in the record "R$" + name (dd 0,0,0) and loaded
// into registers just before it returns: a string into esi/ecx, a floating or 64-bit
// value onto the FPU, any other number into eax. Parameters and results are static, so
// a procedure that calls itself overwrites its own parameters.
//
// Declared library functions are called with "invoke" after their arguments were
// evaluated into the scratch globals tw0 ... tw10, the first argument into the
// highest-numbered global; DOUBLE and INT64 arguments take two globals (low half first)
// and a CDECL function is followed by "add esp," + the argument bytes. A function of a
// DLL is bound when control passes its DECLARE: the library's handle goes into its slot
// of twDLL, the function's address into "P$" + name, and a stub labelled with the
// function's name jumps through that address.
//
// A STD procedure takes its parameters on the stack (stdcall), so the system can call
// it (window procedures, COM methods, thread procedures). Its body is entered at its
// decorated name "_" + name + "@" + argument bytes, copies the stack arguments into its
// parameter variables, keeps ebx, esi, edi and ebp for its caller and returns with
// "db 194," + argument bytes + ",0" (ret n).
//
// Threads: CREATETHREAD(procedure [, argument]) starts the procedure on a new thread
// through the runtime's tCREATE with the argument as its one stack argument (a STD
// procedure finds it in its first parameter; for a user procedure it is also stored
// into its first parameter before the thread starts); WAITTHREAD waits for a thread,
// and as a function returns its exit code, the eax its procedure returned.
//
// A THREAD block is a piece of code that runs each time control reaches it until it
// leaves itself with EXIT THREAD: an IF block on the flag "T" + the number of its end
// label, which starts at 1 and which EXIT THREAD clears before it jumps to the end of
// the block. END THREAD (or END IF) closes the block. EXIT THREAD must stand in the
// thread block itself (a single-line IF inside it counts as the block); anywhere else
// it is rejected with "Cannot EXIT THREAD here".
#pragma once

#include <memory>

#include "control_flow.h"
#include "frontend.h"
#include "operand_steps.h"

namespace tarn::codegen {

// Registers the statements SUB, FUNCTION, CALL, RESULT, RETVAL, WAITTHREAD and THREAD,
// the END and EXIT forms of their blocks, procedure names as statements, the function
// and code-address operands of the expression compiler (CODEPTR, CALLBACK,
// CREATETHREAD, WAITTHREAD) and the run-time binding of DECLARE ... LIB. The code-address
// operands are its step "procedures" of the operand steps.
void registerProcedures(frontend::StatementTable& table, FlowForms& forms, OperandSteps& operands,
                        std::shared_ptr<frontend::Declarations> program);

}  // namespace tarn::codegen
