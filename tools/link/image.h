// The executable image: output sections merged by name (the part before "$", pieces
// ordered by the part after it), addresses, relocations, base relocations, the PE32
// headers and the import, IAT and resource directories.
#pragma once

#include <cstdint>
#include <vector>

#include "resolver.h"

namespace tarn::link {

struct ImageSettings {
  Definition entry;
  std::uint16_t subsystem;
  bool relocatable;
};

// Lays out the kept sections of every loaded object and returns the file's bytes.
// Throws LinkError on a relocation it cannot apply.
std::vector<std::uint8_t> buildImage(Resolver& resolver, const ImageSettings& settings);

}  // namespace tarn::link
