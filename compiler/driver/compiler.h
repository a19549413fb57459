// The compiler driver: reads the command line, runs one pass over the source (two in
// optimizing mode), dispatches every statement, and finishes with the statistics, the
// object module, the link step and the exit code.
#pragma once

#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "diagnostics.h"
#include "frontend.h"
#include "object_backend.h"
#include "runtime_numbers.h"

namespace tarn::frontend {
struct Declarations;
}

namespace tarn::driver {

// The steps around the linker, filled by the link stage.
struct LinkStage {
  // Writes rsrc.rc, runs the resource tools and appends rsrc.obj to the link list.
  frontend::Handler buildResources;
  // Writes link.cmd and runs the linker, which should leave the output file.
  frontend::Handler runLinker;
};

struct CompilerParts {
  frontend::StatementTable statements;
  // The order of the hooks' steps; empty for a compiler without statement families.
  frontend::PassOrder passOrder;
  LinkStage link;
  BackendFactory backends;
  std::unique_ptr<frontend::SourceFiles> files;
};

// The parts of the real compiler: every statement family, the assembler, the disk.
CompilerParts standardParts();
// Every statement family and the link stage, registered in `parts` with their pass order.
void installStatementFamilies(CompilerParts& parts,
                              std::shared_ptr<frontend::Declarations> program);

class Compiler {
 public:
  Compiler(std::ostream& out, CompilerParts parts);
  // Compiles as the command line says; returns the process exit code.
  int run(const std::vector<std::string>& arguments);

 private:
  enum class PassEnd { Finished, Aborted, Restart, Optimized };
  enum class Step { NextStatement, NextLine, Restart };

  bool selectSource(const std::string& argument);
  int sourceNotFound();
  int compile();
  int compilePasses();
  void beginPass();
  PassEnd runPass();
  void noteInternalFault(const InternalFault& fault);
  PassEnd statementLoop();
  Step runStatement();
  Step endOfStatement();
  void substituteCreateObject();
  // Returns true when the rest of the statement is a statement of its own.
  bool dispatch();
  void prologue();
  void endOfSource();
  void abortPass();
  void closePass();
  bool runOptimizer();
  void buildAndLink();
  int finish();
  void writeListing();
  void progressDot();

  std::ostream& out_;
  CompilerParts parts_;
  frontend::CompileState state_;
  Diagnostics diagnostics_;
  RuntimeRandom random_;
  std::unique_ptr<ObjectBackend> backend_;
  std::unique_ptr<assembler::LineSink> checkedSink_;
  std::unique_ptr<assembler::LineSink> listingSink_;
  std::ofstream listing_;
  bool sourceNamed_ = false;
  std::string writtenWord_;  // the first word of the statement being dispatched
};

}  // namespace tarn::driver
