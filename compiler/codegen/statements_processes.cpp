// Process statements: starting programs, the environment, the random seed, unloading a
// library, and calling a routine by its address.
//
// SHELL waits for the child and leaves its exit code in eax (read it with RETFUNC);
// SHELL1 runs it hidden and waits; RUN starts it and goes on at once. The command line
// is the program's own text, run as given.
//
// RANDOMIZE passes its seed on the stack, as hRNDSEED takes it; without an argument the
// milliseconds since system start are the seed.
//
// UNLOADLIBRARY frees a library the program loaded (for the functions of a DECLARE
// ... LIB, for instance); calling its functions afterwards is the program's error.
//
// CALLFUNC (and its other spelling FUNCCALL) address [, argument ...] calls the routine
// at the address (CODEPTR of a procedure, an address from GetProcAddress) with integer
// arguments in the stdcall order, the first argument on top. The stack pointer is
// restored afterwards through ebp, so that a routine that leaves its arguments to the
// caller (CDECL) works as well. The routine's result is left in eax.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "control_flow_reading.h"
#include "frontend.h"
#include "messages.h"
#include "statements_common.h"
#include "statements_simple.h"

namespace tarn::codegen {
namespace {

// The wait mode of hSHELL, pushed before the command line.
constexpr std::pair<std::string_view, std::string_view> kShells[] = {
    {"SHELL", code::kPush1},  // wait for the child
    {"SHELL1", "push -1"},    // hidden, wait
    {"RUN", code::kPush0},    // do not wait
};

void shell(frontend::CompileState& state, std::string_view waitMode) {
  emit(state, waitMode);
  expressions(state).compileString();
  emit(state, code::kPushEsi);
  emit(state, "call hSHELL");
}

void setEnvironment(frontend::CompileState& state) {
  expressions(state).compileString();
  emit(state, "call hENVIRON");
}

void randomize(frontend::CompileState& state) {
  ExpressionCompiler& x = expressions(state);
  if (x.atStatementEnd()) {
    emit(state, "call GetTickCount");
  } else {
    x.compileInteger();
  }
  emit(state, code::kPushEax);
  emit(state, "call hRNDSEED");
}

void unloadLibrary(frontend::CompileState& state) {
  expressions(state).compileString();
  stmt::invoke(state, Template::FindLibrary);
  stmt::invoke(state, Template::FreeLibrary);
}

// One argument of CALLFUNC, compiled from `start` to the next "," or the end.
void callArgument(frontend::CompileState& state, std::size_t start) {
  ExpressionCompiler& x = expressions(state);
  state.line.scan = start;
  state.token.delimiter = ' ';
  x.compileInteger();
  flow::skipBlanks(state);
  const frontend::LineState& line = state.line;
  if (!x.atStatementEnd() && line.text[line.scan - 1] != ',') {
    frontend::fail(state, messages::expected(",", stmt::peekToken(state)));
  }
}

void callAddress(frontend::CompileState& state) {
  const std::vector<std::size_t> starts = stmt::argumentStarts(state);
  emit(state, "push ebp");
  emit(state, "mov ebp,esp");
  for (std::size_t k = starts.size() - 1; k > 0; --k) {
    callArgument(state, starts[k]);
    emit(state, code::kPushEax);
  }
  callArgument(state, starts.front());
  emit(state, "call eax");
  emit(state, "mov esp,ebp");
  emit(state, "pop ebp");
  frontend::skipRestOfStatement(state);
}

}  // namespace

void registerProcessStatements(frontend::StatementTable& table) {
  for (const auto& [keyword, waitMode] : kShells) {
    table.keywords[std::string(keyword)] = [mode = waitMode](frontend::CompileState& state) {
      shell(state, mode);
    };
  }
  table.keywords["ENVIRON"] = setEnvironment;
  table.keywords["RANDOMIZE"] = randomize;
  table.keywords["UNLOADLIBRARY"] = unloadLibrary;
  table.keywords["CALLFUNC"] = callAddress;
  table.keywords["FUNCCALL"] = callAddress;
}

}  // namespace tarn::codegen
