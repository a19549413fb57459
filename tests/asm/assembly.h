// Helpers of the assembler tests: a symbol table with fixed sizes, byte formatting,
// running the LLVM tools and scratch directories.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assembler.h"

namespace tarn::assembler::testing {

// Declared sizes of the variables the test programs use.
class FixedSymbols : public SymbolTableView {
 public:
  FixedSymbols(std::map<std::string, int, std::less<>> sizes =
                   {{"vbyte", 1}, {"vword", 2}, {"vdword", 4}, {"vqword", 8}, {"vtbyte", 10}})
      : sizes_(std::move(sizes)) {}
  std::optional<int> declaredSize(std::string_view name) const override {
    const auto found = sizes_.find(name);
    if (found == sizes_.end()) return std::nullopt;
    return found->second;
  }

 private:
  std::map<std::string, int, std::less<>> sizes_;
};

// "8B C1".
std::string hex(const std::vector<uint8_t>& bytes);

struct CommandResult {
  int status;  // the exit code, or -1 when the command did not end normally
  std::string output;
};

// Runs a shell command and collects its standard output.
CommandResult run(const std::string& command);

// A directory that is removed with everything in it when the object goes.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  const std::filesystem::path& path() const { return path_; }
  std::string file(std::string_view name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

void writeFile(const std::string& path, std::string_view content);

}  // namespace tarn::assembler::testing
