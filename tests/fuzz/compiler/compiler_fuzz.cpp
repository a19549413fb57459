// Fuzz target over the whole compiler: the input is the main source, compiled by the
// driver with every statement family, the assembler and the object writer; only the
// resource tools and the linker are left out. Any input must end in a report or an
// object module, with an exit code of 0 to 4 and at most one ERROR report: never a
// crash, a hang, an escaped exception or a sanitizer report. The input can include
// itself under the name "self".
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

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

// The error reports in the compiler's output: an "ERROR" line right after a report's
// "In FILE: Line N" header, and a pending final text ("ERROR linking modules") as the
// last line. Source lines quoted in a report may begin with ERROR themselves.
int errorReports(const std::string& output) {
  std::istringstream text(output);
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  const auto isError = [](const std::string& line) { return line.rfind("ERROR", 0) == 0; };
  const auto isHeader = [](const std::string& line) {
    return line.rfind("In ", 0) == 0 && line.find(": Line ") != std::string::npos;
  };
  int reports = 0;
  for (std::size_t i = 1; i < lines.size(); ++i)
    reports += isHeader(lines[i - 1]) && isError(lines[i]);
  const std::size_t last = lines.size() - 1;
  if (!lines.empty() && isError(lines[last]) && (last == 0 || !isHeader(lines[last - 1])))
    ++reports;
  return reports;
}

// The driver deletes and writes files in the current directory (the old executable,
// the object module), so every input is compiled in a private directory; the fuzzer's
// own relative paths (corpus, artifacts) keep meaning the directory it started in.
class WorkDirectory {
 public:
  WorkDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarn-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~WorkDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class InsideDirectory {
 public:
  explicit InsideDirectory(const std::filesystem::path& path)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
  }
  ~InsideDirectory() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const WorkDirectory work;
  const InsideDirectory inside(work.path());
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
