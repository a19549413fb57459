#include <cstring>

#include "bytes.h"
#include "coff_input.h"

namespace tarn::link {

bool isShortImport(Bytes file) {
  return file.size() >= 20 && read16(file, 0) == 0 && read16(file, 2) == 0xFFFF;
}

ObjectFile readShortImport(Bytes, std::string name) {
  throw LinkError(name + ": short import objects are not supported");
}

}  // namespace tarn::link
