// Little-endian fields in byte buffers, read with a bounds check.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "coff_input.h"

namespace tarn::link {

// Throws LinkError naming `file` when [offset, offset + size) is not inside `data`.
inline void requireRange(Bytes data, std::uint64_t offset, std::uint64_t size,
                         const std::string& file, const char* what) {
  // Comparing by subtraction keeps a huge size from wrapping the sum. With 100 bytes, offset 90
  // and size 20 fail because only 10 remain.
  if (offset > data.size() || size > data.size() - offset) {
    throw LinkError(file + ": malformed file: " + what + " lies outside the file");
  }
}

// The caller must have checked the range first, since nothing is tested here. The lower address
// holds the low byte: 34 12 reads as 0x1234.
inline std::uint16_t read16(Bytes data, std::size_t offset) {
  return static_cast<std::uint16_t>(data[offset] | data[offset + 1] << 8);
}

inline std::uint32_t read32(Bytes data, std::size_t offset) {
  // Each byte is widened before its shift, since a plain byte of 0x80 or more shifted by 24 would
  // run into int's sign bit.
  return static_cast<std::uint32_t>(data[offset]) |
         static_cast<std::uint32_t>(data[offset + 1]) << 8 |
         static_cast<std::uint32_t>(data[offset + 2]) << 16 |
         static_cast<std::uint32_t>(data[offset + 3]) << 24;
}

// Only the low 16 bits are stored; write32 relies on that.
inline void write16(std::uint8_t* at, std::uint32_t value) {
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

inline void write32(std::uint8_t* at, std::uint32_t value) {
  write16(at, value);
  write16(at + 2, value >> 16);
}

// The alignment must be a power of two: 0x201 at 0x200 gives 0x400.
inline std::uint32_t alignUp(std::uint32_t value, std::uint32_t alignment) {
  return (value + alignment - 1) & ~(alignment - 1);
}

// A NUL-padded fixed-width name field.
inline std::string_view fixedName(Bytes data, std::size_t offset, std::size_t width) {
  std::size_t length = 0;
  while (length < width && data[offset + length] != 0) ++length;
  // The view borrows the buffer and must not outlive it.
  return std::string_view(reinterpret_cast<const char*>(data.data() + offset), length);
}

}  // namespace tarn::link
