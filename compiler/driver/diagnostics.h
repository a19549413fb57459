// The one place that prints reports: errors and warnings with their source line and
// marker, the statistics, and the symbol-table listing.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "frontend.h"

namespace tarn::driver {

class ObjectBackend;

class Diagnostics : public frontend::Reporter {
 public:
  explicit Diagnostics(std::ostream& out) : out_(out) {}

  // A warning report; sets exit code 1 unless a higher code is set.
  void warning(frontend::CompileState& state, const std::string& text) override;
  // A warning report that leaves the exit code alone.
  void notice(const frontend::CompileState& state, const std::string& text);
  // The report of the pending error text, which it clears. Like a warning it starts
  // with an empty line (after ending the "Compiling" line).
  void error(frontend::CompileState& state);

  // The three statistics lines; `seconds` is already cut to its printed form.
  void statistics(const frontend::CompileState& state, const std::string& seconds,
                  std::size_t symbols);
  // The listing of the symbol table; addresses come from the object module when one is
  // being built.
  void listing(const std::deque<frontend::SymbolRecord>& symbols, const ObjectBackend* backend);

 private:
  void report(const frontend::CompileState& state, const std::string& text);

  std::ostream& out_;
};

// The elapsed seconds as the statistics print them: at most five characters.
std::string statisticsSeconds(double elapsed);

}  // namespace tarn::driver
