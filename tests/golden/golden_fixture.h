// Compiles a source held in memory with the driver, the declarations and the program
// skeleton, and records what reaches the assembler: the lines, and the requests made of
// the object module beside them.
#pragma once

#include <algorithm>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "codegen.h"
#include "compile_fixtures.h"
#include "declarations.h"
#include "object_services.h"
#include "skeleton.h"

namespace tarn::golden {

class RecordingObject : public frontend::ObjectServices {
 public:
  void appendDirective(std::string_view text) override { directives += text; }
  void createSymbol(const frontend::DirectSymbol& symbol) override { symbols.push_back(symbol); }
  bool knowsExternal(std::string_view name) const override {
    return known.count(std::string(name)) != 0;
  }
  void addExternalName(std::string_view decorated) override { externals.emplace_back(decorated); }
  void beginUserType(std::string_view name) override {
    userTypes.push_back("begin " + std::string(name));
  }
  void endUserType() override { userTypes.push_back("end"); }
  std::vector<std::string> libraries() const override { return includedLibraries; }

  std::string directives;
  std::vector<frontend::DirectSymbol> symbols;
  std::vector<std::string> externals;
  std::vector<std::string> userTypes;
  std::set<std::string> known;  // names the assembler's external list holds
  std::vector<std::string> includedLibraries;
};

// A backend that leaves an (empty) object file, so that the driver goes on to the link
// step.
class ObjectFileBackend : public testing::RecordingBackend {
 public:
  using RecordingBackend::RecordingBackend;
  void writeObject(const std::string& path) override { std::ofstream(path, std::ios::binary); }
};

struct Run {
  int exitCode = 0;
  std::string output;
  std::vector<std::string> lines;  // one entry per line, the class number shown as "#"
  std::vector<std::string> texts;  // the texts as the sink received them
  std::shared_ptr<frontend::Declarations> program;
  RecordingObject object;
  std::vector<std::string> linkList;

  // The report's error text, or "" when there was none.
  std::string error() const { return testing::errorLine(output); }
  // The lines of the main routine: after the prologue of a console program ("inc
  // twConsole") and before its end (eax cleared, "ret").
  std::vector<std::string> body() const;
};

// Every line the recorded texts hold (the data template arrives as one text).
inline std::vector<std::string> splitLines(const std::vector<std::string>& texts) {
  static const std::regex className("Tarnwick[0-9]+");
  std::vector<std::string> lines;
  for (const auto& text : texts) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(std::regex_replace(line, className, "Tarnwick#"));
    }
  }
  return lines;
}

inline std::vector<std::string> Run::body() const {
  const auto begin = std::find(lines.begin(), lines.end(), "inc twConsole");
  const auto ret = std::find(lines.rbegin(), lines.rend(), "ret");
  if (begin == lines.end() || ret == lines.rend()) return {};
  const auto end = ret.base() - 2;  // before "dw 49203" and "ret"
  return begin < end ? std::vector<std::string>(begin + 1, end) : std::vector<std::string>{};
}

// Fills in what a test adds to the declarations before the compile.
using Setup = std::function<void(frontend::Declarations&)>;

// Compiles `files`; the main source is "main.bas".
inline std::unique_ptr<Run> compile(std::map<std::string, std::string> files,
                                    const Setup& setup = {},
                                    std::vector<std::string> arguments = {"main.bas"}) {
  auto run = std::make_unique<Run>();
  std::vector<std::string> recorded;
  driver::CompilerParts parts;
  parts.files = std::make_unique<testing::MemoryFiles>(std::move(files));
  parts.backends = [&recorded] { return std::make_unique<ObjectFileBackend>(&recorded); };
  run->program = std::make_shared<frontend::Declarations>();
  run->program->object = &run->object;
  driver::installStatementFamilies(parts, run->program);
  if (setup) setup(*run->program);
  auto* linkList = &run->linkList;
  // No resource tools run; the linker's part: the link list is kept and the executable
  // appears.
  parts.link.buildResources = nullptr;
  parts.link.runLinker = [linkList](frontend::CompileState& state) {
    *linkList = state.linkList;
    std::ofstream(state.files.output, std::ios::binary);
  };
  std::ostringstream out;
  testing::TempDirectory directory;
  driver::Compiler compiler(out, std::move(parts));
  run->exitCode = compiler.run(arguments);
  run->output = out.str();
  run->lines = splitLines(recorded);
  run->texts = recorded;
  return run;
}

inline std::unique_ptr<Run> compile(const std::string& source, const Setup& setup = {}) {
  return compile(std::map<std::string, std::string>{{"main.bas", source}}, setup);
}

using Lines = std::vector<std::string>;

// The main routine's lines that `statements` add after `declarations`; a compile error
// or a change to the declarations' own lines fails the test.
inline Lines addedLines(const std::string& declarations, const std::string& statements) {
  const Lines before = compile(declarations)->body();
  const auto run = compile(declarations + statements);
  EXPECT_EQ(run->error(), "") << statements;
  Lines added = run->body();
  if (added.size() < before.size() || !std::equal(before.begin(), before.end(), added.begin())) {
    ADD_FAILURE() << "the declarations' lines changed: " << statements;
    return added;
  }
  added.erase(added.begin(), added.begin() + static_cast<std::ptrdiff_t>(before.size()));
  return added;
}

// A statement and the exact lines it adds.
struct LineCase {
  const char* source;
  Lines expected;
};

// The parts one after another, for expected listings built from shared pieces.
inline Lines join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace tarn::golden
