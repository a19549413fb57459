/*
 * Formats bytes, runs shell commands through a pipe, and creates temporary directories that are
 * deleted with their owner.
 */
#include "assembly.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace tarn::assembler::testing {

std::string hex(const std::vector<uint8_t>& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  for (uint8_t byte : bytes) {
    if (!text.empty()) text += ' ';
    text += digits[byte >> 4];
    text += digits[byte & 15];
  }
  return text;
}

CommandResult run(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, {}};
  std::string output;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int status = pclose(pipe);
  // A command ended by a signal has no exit code and gives -1, the same status as a pipe that
  // could not be opened.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::move(output)};
}

ScratchDirectory::ScratchDirectory() {
  // mkdtemp replaces the six X characters in place, so it needs a writable string, and path_ is
  // set only once the directory exists.
  std::string pattern = (std::filesystem::temp_directory_path() / "tarn-asm-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a scratch directory");
  path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void writeFile(const std::string& path, std::string_view content) {
  std::ofstream(path, std::ios::binary)
      .write(content.data(), static_cast<std::streamsize>(content.size()));
}

}  // namespace tarn::assembler::testing
