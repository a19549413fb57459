/*
 * Answers the reader's file queries from the disk by handing each to the platform layer.
 */
#include "source_files.h"

#include "platform.h"

namespace tarn::frontend {

bool DiskFiles::exists(const std::string& name) const {
  return platform::isFile(name);
}

std::optional<std::string> DiskFiles::read(const std::string& name) const {
  return platform::readFile(name);
}

}  // namespace tarn::frontend
