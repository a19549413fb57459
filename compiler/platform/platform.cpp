// The platform services that read the same on every system.
#include "platform.h"

#include <fstream>

#include "interrupt_files.h"

namespace tarn::platform {

bool isSeparator(char c) {
  return c == '/' || c == '\\';
}

std::optional<std::string> readFile(const std::string& path) {
  if (!isFile(path)) return std::nullopt;
  // Read in one piece into a string of the file's size: a source can run to tens of
  // megabytes, and a growing buffer would hold it twice.
  std::ifstream in(nativePath(path), std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  std::string content(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  if (!in.read(content.data(), size)) return std::nullopt;
  return content;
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
