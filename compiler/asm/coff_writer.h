// Lays an object module out as an i386 COFF object file.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "object_module.h"

namespace tarn::assembler {

// The 180-byte header image of tarn_res7: the file header and the headers of .text,
// .data, .bss and .drectve, with the fixed fields filled in.
const std::vector<uint8_t>& headerTemplate();
// Reads hexadecimal byte pairs, ignoring white space; empty on any other character.
std::vector<uint8_t> readHexBytes(std::string_view text);

// The complete file image. The module's symbols must be resolved; an odd .text gets
// a 0 byte appended.
std::vector<uint8_t> buildObjectFile(ObjectModule& module);

}  // namespace tarn::assembler
