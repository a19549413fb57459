// tarnlink: links tarn's objects into a Windows executable; see linker.h.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "linker.h"

namespace {

namespace fs = std::filesystem;

// The directory of the running program: its lib/ holds the default import libraries.
fs::path homeDirectory(const char* argv0) {
  std::error_code error;
  // On Linux this link names the real executable even when it was started through PATH or a
  // symbolic link. Elsewhere reading it fails and argv[0] is made absolute instead.
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (!error) return self.parent_path();
  return fs::absolute(argv0, error).parent_path();
}

std::string outputName(const tarn::link::LinkOptions& options) {
  if (!options.output.empty()) return options.output;
  for (const auto& input : options.inputs) {
    const fs::path path(input);
    if (path.extension() == ".obj" || path.extension() == ".o") {
      // Only the file name is kept, so "build/app.obj" gives "app.exe" in the current directory.
      return path.filename().replace_extension(".exe").string();
    }
  }
  throw tarn::link::LinkError("no object among the inputs to name the output after (use -out:)");
}

// Writes the whole image or, on failure, leaves no file behind.
void writeOutput(const std::string& path, const std::vector<std::uint8_t>& image) {
  std::error_code error;
  fs::remove(path, error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(image.data()),
            static_cast<std::streamsize>(image.size()));
  // Closing flushes the buffered bytes, so a full disk shows up in the check below and not after
  // it.
  out.close();
  if (!out) {
    fs::remove(path, error);
    throw tarn::link::LinkError("cannot write " + path);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Declared outside the try block so that the cleanup can see it. It stays empty until the name
  // is known, and a failure before that removes nothing.
  std::string output;
  try {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto options =
        tarn::link::parseCommandLine(arguments, (homeDirectory(argv[0]) / "lib").string());
    output = outputName(options);
    // The image is built completely before writeOutput() touches the disk.
    writeOutput(output, tarn::link::linkImage(options));
    return 0;
  } catch (const tarn::link::LinkError& error) {
    std::fprintf(stderr, "tarnlink: error: %s\n", error.what());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tarnlink: error: %s\n", error.what());
  }
  // A failed link also removes an executable left by an earlier run, so a stale one cannot pass
  // for the result.
  if (!output.empty()) {
    std::error_code ignored;
    fs::remove(output, ignored);
  }
  return 1;
}
