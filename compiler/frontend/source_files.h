// Where the reader finds source files: the disk in the compiler, memory in tests and in
// the fuzz target.
#pragma once

#include <optional>
#include <string>

namespace tarn::frontend {

class SourceFiles {
 public:
  virtual ~SourceFiles() = default;
  // True for a readable regular file (a directory does not count).
  virtual bool exists(const std::string& name) const = 0;
  // The whole content, or nothing when it cannot be read.
  virtual std::optional<std::string> read(const std::string& name) const = 0;
};

// The files of the file system, relative to the current directory.
class DiskFiles : public SourceFiles {
 public:
  bool exists(const std::string& name) const override;
  std::optional<std::string> read(const std::string& name) const override;
};

}  // namespace tarn::frontend
