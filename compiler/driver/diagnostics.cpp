/*
 * Turns the compile state and the symbol table into the text the compiler prints. Notices,
 * warnings and errors put a prefix before their message and share one routine that adds the place,
 * the source line and the marker. A warning may also change the exit code and an error uses up the
 * pending text, so both alter the state they report on. The listing joins the frontend's field
 * texts with addresses asked of the backend, which may be null.
 */
#include "diagnostics.h"

#include <cstdio>
#include <unordered_set>

#include "frontend.h"
#include "messages.h"
#include "object_backend.h"
#include "platform.h"
#include "runtime_numbers.h"

namespace tarn::driver {
namespace {

// A longer text loses its tail, so the columns after it stay aligned.
std::string column(const std::string& text, std::size_t width) {
  std::string cut = text.substr(0, width);
  cut.resize(width, ' ');
  return cut;
}

// The object module's symbols are asked first, then the code labels, where a user procedure is
// looked up by its entry name. 0xFFFFFFFF means that neither has a value or that there is no
// backend.
std::uint32_t addressOf(const frontend::SymbolRecord& symbol, const ObjectBackend* backend) {
  constexpr std::uint32_t kUnknown = 0xFFFFFFFFu;
  if (backend == nullptr) return kUnknown;
  if (auto value = backend->coffSymbolValue(symbol.name)) return *value;
  const bool procedure =
      symbol.kind == frontend::SymbolKind::Procedure && symbol.signature().isUserProcedure();
  auto label =
      backend->labelValue(procedure ? frontend::names::procedureEntry(symbol.name) : symbol.name);
  return label.value_or(kUnknown);
}

}  // namespace

void Diagnostics::report(const frontend::CompileState& state, const std::string& text) {
  out_ << '\n' << messages::kReportIn;
  std::size_t lineNumber = 0;
  if (!state.fileStack.empty()) {
    if (state.includeDepth() == 0) out_ << platform::currentDirectory() << '\\';
    out_ << state.fileStack.back().name;
    lineNumber = state.fileStack.back().lineNumber;
  }
  out_ << messages::kReportLine << lineNumber << '\n' << text << '\n' << state.line.text << '\n';
  // The column counts from 1: column 5 gets four blanks. Columns 0 and 1 both leave the marker at
  // the left edge.
  if (state.errorColumn > 1) out_ << std::string(state.errorColumn - 1, ' ');
  out_ << messages::kMarker << '\n';
}

void Diagnostics::notice(const frontend::CompileState& state, const std::string& text) {
  out_ << '\n';
  report(state, std::string(messages::kWarningPrefix) + text);
}

void Diagnostics::warning(frontend::CompileState& state, const std::string& text) {
  notice(state, text);
  if (state.exitCode == ExitCode::Success) state.exitCode = ExitCode::SourceError;
}

void Diagnostics::error(frontend::CompileState& state) {
  out_ << '\n';
  report(state, std::string(messages::kErrorPrefix) + state.errorText);
  state.errorText.clear();
}

void Diagnostics::statistics(const frontend::CompileState& state, const std::string& seconds,
                             std::size_t symbols) {
  const auto& counters = state.counters;
  out_ << '\n'
       << counters.sourceLines << messages::kLinesIn << seconds << messages::kSeconds << '\n'
       << counters.statements << messages::kStatementsWith << counters.resources
       << messages::kResources << '\n'
       << symbols << messages::kSymbols << counters.declares << messages::kDeclares
       << counters.guiObjects << messages::kGuiObjects << '\n';
}

void Diagnostics::listing(const std::deque<frontend::SymbolRecord>& symbols,
                          const ObjectBackend* backend) {
  out_ << messages::kListingHeader << '\n';
  // The names are gathered before printing, so a member such as P.x finds P even when P comes
  // later in the table or is not itself listed.
  std::unordered_set<std::string> names;
  for (const auto& symbol : symbols) names.insert(symbol.name);
  for (const auto& symbol : symbols) {
    if (!symbol.listed) continue;
    // Members of type templates stay out; members of variables are listed.
    const std::size_t dot = symbol.name.find('.');
    if (dot != std::string::npos && names.count(symbol.name.substr(0, dot)) == 0) continue;
    const frontend::SymbolFields fields = frontend::fieldsOf(symbol);
    out_ << column(symbol.name, 42) << column(fields.type, 16) << column(fields.size, 8);
    if (const std::uint32_t address = addressOf(symbol, backend); address != 0) {
      char hex[9];
      // Eight digits and the terminator fill the nine characters. Skipping two digits shows the
      // low 24 bits: 0x00401000 prints as 401000, an unknown address as FFFFFF.
      std::snprintf(hex, sizeof hex, "%08X", address);
      out_ << (hex + 2) << ' ';
    }
    if (symbol.kind != frontend::SymbolKind::Array) out_ << fields.value;
    out_ << '\n';
  }
}

std::string statisticsSeconds(double elapsed) {
  // The text is cut, not rounded: 12.3456 gives 12.34. A negative time counts as zero.
  return realToText(elapsed < 0 ? 0 : elapsed).substr(0, 5);
}

}  // namespace tarn::driver
