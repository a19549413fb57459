/*
 * Runs one link from options to image bytes. The inputs and then the default libraries are loaded
 * into the resolver, which settles every name before the entry point is looked up and the image is
 * built. The file bytes stay in inputs_ for the whole run, because archives and objects refer to
 * them instead of holding copies.
 */
#include "linker.h"

#include <filesystem>
#include <memory>
#include <set>

#include "image.h"
#include "input_file.h"
#include "resolver.h"

namespace tarn::link {
namespace {

namespace fs = std::filesystem;

// The "-entry:" (or "/entry:") value of a directive text, or "".
std::string entryDirective(const std::string& directives) {
  for (const char* prefix : {"-entry:", "/entry:", "-ENTRY:", "/ENTRY:"}) {
    const auto at = directives.find(prefix);
    if (at == std::string::npos) continue;
    const auto start = at + std::char_traits<char>::length(prefix);
    // The value ends at the first blank, so "-entry:start -x" gives "start". With no blank the
    // count is huge and substr stops at the end of the text.
    return directives.substr(start, directives.find_first_of(" \t\r\n", start) - start);
  }
  return "";
}

class Linker {
 public:
  explicit Linker(const LinkOptions& options) : options_(options) {}

  std::vector<std::uint8_t> link() {
    for (const auto& input : options_.inputs) addInput(input);
    // Default libraries come after the inputs because the resolver searches libraries in the order
    // they were added.
    for (const auto& library : options_.defaultLibraries) addLibrary(locate(library));
    resolver_.resolve();
    const ImageSettings settings{entryPoint(), options_.subsystem, options_.relocatable};
    return buildImage(resolver_, settings);
  }

 private:
  // A name as given when that file exists, else the first library directory holding it.
  std::string locate(const std::string& name) const {
    std::error_code error;
    if (fs::is_regular_file(name, error)) return name;
    // A name with a directory in it is taken literally and is not looked for in the library paths.
    if (!fs::path(name).has_parent_path()) {
      for (const auto& directory : options_.libraryPaths) {
        const fs::path candidate = fs::path(directory) / name;
        if (fs::is_regular_file(candidate, error)) return candidate.string();
      }
    }
    throw LinkError("cannot find " + name);
  }

  Bytes read(const std::string& path) { return inputs_.emplace_back(path).bytes(); }

  void addInput(const std::string& name) {
    const std::string path = locate(name);
    const Bytes bytes = read(path);
    if (isArchive(bytes)) {
      addArchive(path, bytes);
    } else {
      resolver_.addObject(readObject(bytes, path));
    }
  }

  void addLibrary(const std::string& path) { addArchive(path, read(path)); }

  void addArchive(const std::string& path, Bytes bytes) {
    std::error_code error;
    const auto canonical = fs::weakly_canonical(path, error).string();
    // A library named twice, perhaps by different relative paths, is added once and keeps its
    // first place in the search order.
    if (!libraries_.insert(canonical).second) return;
    resolver_.addLibrary(std::make_unique<Archive>(bytes, path));
  }

  Definition entryPoint() const {
    std::string name = options_.entry;
    // Without an option, the first loaded object with an entry directive decides. This includes
    // archive members, so it must run after resolve().
    for (const auto& object : resolver_.objects()) {
      if (name.empty()) name = entryDirective(object.file.directives);
    }
    if (name.empty()) throw LinkError("no entry point: no -entry option or directive");
    // i386 C names carry a leading underscore; the directive may give the bare name.
    for (const auto& candidate : {"_" + name, name}) {
      const Definition* definition = resolver_.find(candidate);
      if (!definition) continue;
      const Symbol& symbol = definition->object->file.symbols[definition->symbol];
      // The entry needs an address inside the image, which an absolute symbol (negative section
      // number) lacks.
      if (symbol.section <= 0) throw LinkError("entry point " + name + " is not in a section");
      return *definition;
    }
    throw LinkError("entry point " + name + " is not defined");
  }

  const LinkOptions& options_;
  std::deque<InputFile> inputs_;  // outlives the resolver, which points into it
  Resolver resolver_;
  std::set<std::string> libraries_;
};

}  // namespace

std::vector<std::uint8_t> linkImage(const LinkOptions& options) {
  return Linker(options).link();
}

}  // namespace tarn::link
