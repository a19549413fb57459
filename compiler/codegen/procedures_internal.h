// The shared insides of the procedures family: what a procedure symbol says, the state
// of the procedure being compiled, and the handlers of the family's files.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "blocks.h"
#include "expressions.h"
#include "expressions_internal.h"
#include "frontend.h"

namespace tarn::codegen::procedures {

using frontend::CompileState;
using frontend::SymbolRecord;

// Codes of the runtime's error report hRUNTIME (exit code = code + 1).
inline constexpr int kLibraryNotFound = 0;
inline constexpr int kFunctionNotFound = 1;

// The scratch globals tw0 ... tw10 that carry the arguments of library calls.
inline constexpr int kScratchGlobals = 11;

using frontend::Parameter;

// A procedure symbol's signature with the name its labels are made from.
struct Signature : frontend::Signature {
  std::string name;

  // The label of the procedure's first instruction: "S$" + name for a user procedure,
  // the decorated name for a STD procedure, the name itself for a library function.
  std::string entryLabel() const;
};

Signature signatureOf(const SymbolRecord& symbol);

// The procedure whose body is being compiled.
struct OpenProcedure {
  Signature signature;
  int results = 0;  // RESULT statements so far
};

// The family's state for one generating pass; the handlers live in the files named
// after their concern.
class Procedures {
 public:
  explicit Procedures(std::shared_ptr<frontend::Declarations> program)
      : program_(std::move(program)) {}

  void beginPass(CompileState& state);

  // --- bodies (procedures_bodies.cpp) -------------------------------------------------
  void procedureStatement(CompileState& state, bool function);
  void endProcedure(CompileState& state, bool function);
  void exitProcedure(CompileState& state, bool function);
  void resultStatement(CompileState& state);
  void retvalStatement(CompileState& state);

  // --- calls (procedures_calls.cpp) ---------------------------------------------------
  void callStatement(CompileState& state);
  void namedCall(CompileState& state, const SymbolRecord& procedure);
  bool functionOperand(ExpressionCompiler& expressions, const SymbolRecord& function);
  void checkCalledProcedures(CompileState& state) const;

  // --- library functions bound at run time (procedures_externals.cpp) ---------------
  void bindLibraryFunction(CompileState& state, const SymbolRecord& function,
                           const std::string& library, const std::string& exportedName);

  // --- code addresses and threads (procedures_threads.cpp) --------------------------
  bool addressOperand(ExpressionCompiler& expressions, const std::string& upperName);
  void threadStatement(CompileState& state);
  void endThread(CompileState& state);
  void exitThread(CompileState& state);
  void waitThreadStatement(CompileState& state);

 private:
  // Bodies.
  void openBody(CompileState& state, const Signature& signature, bool function);
  void copyStackParameters(CompileState& state, const Signature& signature);
  void loadResult(CompileState& state, const OpenProcedure& procedure);
  void epilogue(CompileState& state, const Signature& signature);
  void closeBody(CompileState& state, bool function);
  const OpenProcedure& requireOpen(CompileState& state, bool function) const;

  // Calls.
  void compileCall(CompileState& state, const Signature& signature);
  void startArgument(CompileState& state, const Parameter& parameter, std::size_t k);
  const SymbolRecord& parameterVariable(CompileState& state, const Parameter& parameter) const;
  void userArguments(CompileState& state, const Signature& signature);
  void libraryArguments(CompileState& state, const Signature& signature);
  void userArgument(CompileState& state, const SymbolRecord& variable);
  void pushArgument(CompileState& state, const SymbolRecord& variable);
  void popArgument(CompileState& state, const SymbolRecord& variable);
  bool recordAddress(CompileState& state);
  int libraryArgument(CompileState& state, const Parameter& parameter, int global, bool saveFilled,
                      int dwords);
  void resultAfterCall(ExpressionCompiler& expressions, const Signature& signature);
  void dropUnusedResult(CompileState& state, const Signature& signature);

  // Code addresses and threads.
  std::string codeAddressOf(CompileState& state, const std::string& name);
  void loadCodeAddress(CompileState& state, const std::string& label);

  std::shared_ptr<frontend::Declarations> program_;
  std::optional<OpenProcedure> open_;
  std::unordered_set<std::string> calledUserProcedures_;
  std::vector<std::string> calledInOrder_;
  std::unordered_set<std::string> loadedLibraries_;
  std::unordered_set<std::string> threadBlocks_;  // end labels of THREAD blocks
};

}  // namespace tarn::codegen::procedures
