// Helpers shared by the tests of the driver and the front end: sources held in memory,
// a backend that records the generated lines, and a state that reads from memory.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "compile_state.h"
#include "compiler.h"
#include "object_backend.h"
#include "reader.h"
#include "source_files.h"

namespace tarn::testing {

class MemoryFiles : public frontend::SourceFiles {
 public:
  explicit MemoryFiles(std::map<std::string, std::string> files) : files_(std::move(files)) {}
  bool exists(const std::string& name) const override { return files_.count(name) != 0; }
  std::optional<std::string> read(const std::string& name) const override {
    auto found = files_.find(name);
    if (found == files_.end()) return std::nullopt;
    return found->second;
  }

 private:
  std::map<std::string, std::string> files_;
};

// Records every generated line; rejects the line it is told to reject; writes an empty
// object file when asked to.
class RecordingBackend : public driver::ObjectBackend {
 public:
  explicit RecordingBackend(std::vector<std::string>* lines, std::string rejected = {},
                            bool writesObject = false)
      : lines_(lines), rejected_(std::move(rejected)), writesObject_(writesObject) {}
  void emit(std::string_view text) override {
    lines_->emplace_back(text);
    if (!rejected_.empty() && text == rejected_) error_ = std::string(text) + " ;rejected";
  }
  bool failed() const override { return !error_.empty(); }
  std::string errorText() const override { return error_; }
  void writeObject(const std::string& path) override {
    if (writesObject_) std::ofstream(path) << "object";
  }
  std::optional<std::uint32_t> coffSymbolValue(std::string_view) const override { return {}; }
  std::optional<std::uint32_t> labelValue(std::string_view) const override { return {}; }

 private:
  std::vector<std::string>* lines_;
  std::string rejected_;
  bool writesObject_;
  std::string error_;
};

// A compile state reading the main source "main.bas" from memory.
struct MemoryState {
  explicit MemoryState(std::string mainSource) : files({{"main.bas", std::move(mainSource)}}) {
    state.sourceFiles = &this->files;
    frontend::openMainSource(state, "main.bas");
  }
  MemoryFiles files;
  frontend::CompileState state;
};

// Runs a test inside a fresh directory, since the driver deletes and creates files in
// the current directory.
class TempDirectory {
 public:
  TempDirectory() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarn-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
    std::filesystem::current_path(path_);
  }
  ~TempDirectory() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

struct CompileRun {
  int exitCode = 0;
  std::string output;
  std::vector<std::string> shown;    // what the SHOW statements saw
  std::vector<std::string> emitted;  // lines handed to the assembler
  std::vector<std::pair<std::string, std::string>> resources;
};

// How far a test compile gets: the line the assembler rejects, whether an object file
// and an executable appear, or the linker step failing as the compiler's own fault.
struct Toolchain {
  std::string rejectedLine;
  bool writesObject = false;
  bool linkerWritesExecutable = false;
  std::string linkerFault;  // thrown by the linker step as an InternalFault
};

// Compiles with the driver, sources from memory, a recording backend and two statement
// keywords: SHOW records the rest of its statement; FAULT throws the rest of its
// statement as an InternalFault, the compiler's own fault.
inline CompileRun compile(std::map<std::string, std::string> files,
                          std::vector<std::string> arguments = {"main.bas"},
                          Toolchain toolchain = {}) {
  CompileRun run;
  driver::CompilerParts parts;
  parts.files = std::make_unique<MemoryFiles>(std::move(files));
  parts.backends = [&run, toolchain] {
    return std::make_unique<RecordingBackend>(&run.emitted, toolchain.rejectedLine,
                                              toolchain.writesObject);
  };
  if (toolchain.linkerWritesExecutable) {
    parts.link.runLinker = [](frontend::CompileState& state) {
      std::ofstream(state.files.output) << "exe";
    };
  }
  if (!toolchain.linkerFault.empty()) {
    parts.link.runLinker = [fault = toolchain.linkerFault](frontend::CompileState&) {
      throw InternalFault(fault);
    };
  }
  parts.statements.keywords["SHOW"] = [&run](frontend::CompileState& state) {
    run.shown.push_back(frontend::readRestOfStatement(state));
  };
  parts.statements.keywords["FAULT"] = [](frontend::CompileState& state) {
    throw InternalFault(frontend::readRestOfStatement(state));
  };
  parts.statements.resource = [&run](frontend::CompileState&, const std::string& name,
                                     const std::string& file) {
    run.resources.emplace_back(name, file);
  };
  std::ostringstream out;
  driver::Compiler compiler(out, std::move(parts));
  run.exitCode = compiler.run(arguments);
  run.output = out.str();
  return run;
}

// The error text of the error report, or nothing.
inline std::string errorLine(const std::string& output) {
  std::istringstream lines(output);
  bool reportStarted = false;
  for (std::string line; std::getline(lines, line);) {
    if (reportStarted && line.rfind("ERROR ", 0) == 0) return line.substr(6);
    reportStarted = line.rfind("In ", 0) == 0;
  }
  return {};
}

}  // namespace tarn::testing
