// Fuzz target over the source reader, the statement splitter, the lexer and the
// directives: any input must end in a compile error or the end of the source, never in
// a crash, a hang or a sanitizer report. The input is the main source; it can include
// itself under the name "self".
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "compile_state.h"
#include "directives.h"
#include "lexer.h"
#include "reader.h"
#include "statements.h"

namespace {

using namespace tarn::frontend;

class FuzzFiles : public SourceFiles {
 public:
  explicit FuzzFiles(std::string source) : source_(std::move(source)) {}
  bool exists(const std::string& name) const override {
    return name == "main.bas" || name == "self";
  }
  std::optional<std::string> read(const std::string& name) const override {
    if (!exists(name)) return std::nullopt;
    return source_;
  }

 private:
  std::string source_;
};

class SilentReporter : public Reporter {
 public:
  void warning(CompileState&, const std::string&) override {}
};

class NullSink : public tarn::assembler::LineSink {
 public:
  void emit(std::string_view) override {}
};

// Reads the rest of a statement token by token, as the statement handlers do.
void readStatement(CompileState& state) {
  while (state.line.scan <= state.line.statementEnd) {
    readToken(state, state.counters.statements % 2 ? CaseMode::Upper : CaseMode::AsWritten);
    if (state.token.cls == TokenClass::Text) resolveSuffix(state);
  }
}

// One pass of the statement loop, with every statement read to its end.
void compileSource(CompileState& state, const StatementTable& statements) {
  while (readNextLine(state)) {
    while (state.line.scan <= state.line.lineEnd) {
      findStatementEnd(state);
      readToken(state);
      ++state.counters.statements;
      if (!state.token.text.empty() && state.token.text.front() == '$') {
        const auto outcome = handleDirective(state, statements);
        if (outcome != DirectiveOutcome::Done) break;
      }
      readStatement(state);
      if (state.hasError()) return;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzFiles files(std::string(reinterpret_cast<const char*>(data), size));
  SilentReporter reporter;
  NullSink sink;
  StatementTable statements;
  CompileState state;
  state.sourceFiles = &files;
  state.reporter = &reporter;
  state.sink = &sink;
  state.inlineAssembly = size > 0 && data[0] == 'A';
  openMainSource(state, "main.bas");
  try {
    compileSource(state, statements);
  } catch (const CompileAbort&) {
  }
  return 0;
}
