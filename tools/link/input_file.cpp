/*
 * Gives the linker a file's bytes through data_ and size_, from a private read-only mapping on
 * Unix or else from a heap buffer filled by a stream. mapped_ records which one holds them, so
 * that the destructor unmaps only a mapping while buffer_ frees itself.
 */
#include "input_file.h"

#include <fstream>

#if defined(__unix__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tarn::link {

InputFile::InputFile(const std::string& path) {
#if defined(__unix__)
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) throw LinkError("cannot open " + path);
  struct stat status {};
  if (::fstat(descriptor, &status) == 0 && status.st_size > 0) {
    void* address = ::mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ,
                           MAP_PRIVATE, descriptor, 0);
    if (address != MAP_FAILED) {
      data_ = static_cast<const std::uint8_t*>(address);
      size_ = static_cast<std::size_t>(status.st_size);
      mapped_ = true;
    }
  }
  ::close(descriptor);
  // mmap rejects a length of zero, so an empty file keeps the null data_ and size 0. A failed
  // mapping goes on to the stream.
  if (mapped_ || status.st_size == 0) return;
#endif
  // Opening at the end lets tellg() give the size.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw LinkError("cannot open " + path);
  size_ = static_cast<std::size_t>(in.tellg());
  buffer_.reset(new std::uint8_t[size_]);
  in.seekg(0);
  in.read(reinterpret_cast<char*>(buffer_.get()), static_cast<std::streamsize>(size_));
  if (!in) throw LinkError("cannot read " + path);
  data_ = buffer_.get();
}

InputFile::~InputFile() {
#if defined(__unix__)
  if (mapped_) ::munmap(const_cast<std::uint8_t*>(data_), size_);
#endif
}

}  // namespace tarn::link
