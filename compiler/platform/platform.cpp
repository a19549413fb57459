// The platform services that read the same on every system.
#include "platform.h"

#include <fstream>
#include <sstream>

#include "interrupt_files.h"

namespace tarn::platform {

bool isSeparator(char c) {
  return c == '/' || c == '\\';
}

std::optional<std::string> readFile(const std::string& path) {
  if (!isFile(path)) return std::nullopt;
  std::ifstream in(nativePath(path), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  return std::move(content).str();
}

void InterruptFiles::set(const std::vector<std::string>& paths) {
  count_ = 0;
  std::size_t count = 0;
  for (const auto& path : paths) {
    const std::string native = nativePath(path);
    if (count == kMaxFiles || native.size() >= kMaxPath) continue;
    native.copy(paths_[count].data(), native.size());
    paths_[count][native.size()] = '\0';
    ++count;
  }
  count_ = count;
}

}  // namespace tarn::platform
