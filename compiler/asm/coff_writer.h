// Lays an object module out as an i386 COFF object file.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string_view>
#include <vector>

#include "object_module.h"

namespace tarn::assembler {

// The 180-byte header image of the embedded table coff_header.txt: the file header and the headers
// of .text, .data, .bss and .drectve, with the fixed fields filled in.
const std::vector<uint8_t>& headerTemplate();
// Reads hexadecimal byte pairs, ignoring white space; empty on any other character.
std::vector<uint8_t> readHexBytes(std::string_view text);

// Writes the complete file to `out`, straight from the module's buffers. The module's
// symbols must be resolved; an odd .text gets a 0 byte appended.
void writeObjectFile(ObjectModule& module, std::ostream& out);

}  // namespace tarn::assembler
