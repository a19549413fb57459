// An input file's bytes for the whole link: mapped into memory where the system can
// (only the pages the linker touches are ever read, which matters for large import
// libraries), read whole otherwise.
#pragma once

#include <memory>
#include <string>

#include "coff_input.h"

namespace tarn::link {

class InputFile {
 public:
  // Throws LinkError when the file cannot be opened or read.
  explicit InputFile(const std::string& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  Bytes bytes() const { return Bytes(data_, size_); }

 private:
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  bool mapped_ = false;
  std::unique_ptr<std::uint8_t[]> buffer_;
};

}  // namespace tarn::link
