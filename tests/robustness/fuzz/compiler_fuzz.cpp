// Fuzz target over the whole compiler: the input is the main source, compiled by the
// driver with every statement family, the assembler and the object writer; only the
// resource tools and the linker are left out. Any input must end in a report or an
// object module, with an exit code of 0 to 4 and at most one ERROR report: never a
// crash, a hang, an escaped exception or a sanitizer report. The input can include
// itself under the name "self".
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "compiler.h"
#include "source_files.h"

namespace {

constexpr const char* kMainSource = "fuzz.bas";
constexpr int kHighestExitCode = 4;

class InputFiles : public tarn::frontend::SourceFiles {
 public:
  explicit InputFiles(std::string source) : source_(std::move(source)) {}
  bool exists(const std::string& name) const override {
    return name == kMainSource || name == "self";
  }
  std::optional<std::string> read(const std::string& name) const override {
    if (!exists(name)) return std::nullopt;
    return source_;
  }

 private:
  std::string source_;
};

int errorReports(const std::string& output) {
  std::istringstream lines(output);
  int reports = 0;
  for (std::string line; std::getline(lines, line);) reports += line.rfind("ERROR", 0) == 0;
  return reports;
}

std::filesystem::path workDirectory;

void removeWorkDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(workDirectory, ignored);
}

}  // namespace

// The driver deletes and writes files in the current directory (the old executable,
// the object module), so the runs happen in a private directory.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern = (std::filesystem::temp_directory_path() / "tarn-fuzz-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr || ::chdir(pattern.c_str()) != 0) std::abort();
  workDirectory = pattern;
  std::atexit(removeWorkDirectory);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto parts = tarn::driver::standardParts();
  parts.files =
      std::make_unique<InputFiles>(std::string(reinterpret_cast<const char*>(data), size));
  parts.link = {};
  std::ostringstream out;
  tarn::driver::Compiler compiler(out, std::move(parts));
  const int code = compiler.run({kMainSource});
  const std::string output = out.str();
  if (code < 0 || code > kHighestExitCode || errorReports(output) > 1) {
    std::fprintf(stderr, "exit code %d after this output:\n%s\n", code, output.c_str());
    std::abort();
  }
  return 0;
}
