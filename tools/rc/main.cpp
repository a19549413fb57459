// tarnrc [SCRIPT [OBJECT]]: compiles a resource script (rsrc.rc) to a COFF resource
// object (rsrc.obj); see resource_compiler.h. On an error it writes no object.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "resource_compiler.h"

namespace {

// Yields nothing when the file cannot be opened, while an empty file gives an empty vector. It
// reads the script and, handed to compileScript, the files the script names.
std::optional<std::vector<std::uint8_t>> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

int main(int argc, char** argv) {
  const std::string script = argc > 1 ? argv[1] : "rsrc.rc";
  const std::string output = argc > 2 ? argv[2] : "rsrc.obj";
  std::error_code ignored;
  // Done before any work, so that a failed run cannot leave an older object behind; the error code
  // keeps a failed removal from throwing.
  std::filesystem::remove(output, ignored);
  try {
    const auto text = readFile(script);
    if (!text) throw tarn::rc::ResourceError("cannot open " + script);
    const auto resources = tarn::rc::compileScript(
        std::string_view(reinterpret_cast<const char*>(text->data()), text->size()), script,
        readFile);
    const auto object = tarn::rc::resourceObject(resources);
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(object.data()),
              static_cast<std::streamsize>(object.size()));
    // Closing flushes the buffer, so the check below also sees a failure of the last write.
    out.close();
    if (!out) throw tarn::rc::ResourceError("cannot write " + output);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tarnrc: %s\n", error.what());
  }
  // Reached after an exception, when the object may be partly written.
  std::filesystem::remove(output, ignored);
  return 1;
}
