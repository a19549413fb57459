/*
 * Decides whether a library exports a function by searching the raw bytes of its import library
 * for the decorated name. Copies of the returned check share one cache, so an archive is read once
 * for all of them. An unusable library name, an empty function name or an absent file gives false.
 */
#include "system_libraries.h"

#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "listing.h"

namespace tarn::optim {
namespace {

std::string lowerCase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The import library's archive holds the decorated link names, each ended by a NUL in
// the symbol index: "_Sleep@4" for a stdcall function, "_wsprintfA" for a C one.
bool archiveNames(const std::string& archive, const std::string& function) {
  // The NUL is built separately because a literal starting with it would convert to an empty
  // string. It pins the start of the name, so "__imp__Sleep@4" does not match.
  const std::string stdcall = std::string(1, '\0') + "_" + function + "@";
  const std::string plain = std::string(1, '\0') + "_" + function + std::string(1, '\0');
  return archive.find(stdcall) != std::string::npos || archive.find(plain) != std::string::npos;
}

class ImportLibraries {
 public:
  explicit ImportLibraries(std::string directory) : directory_(std::move(directory)) {}

  bool exports(const std::string& library, const std::string& function) {
    std::string name = lowerCase(library);
    if (name.find_first_of("/\\:") != std::string::npos || function.empty()) return false;
    // "KERNEL32.DLL" becomes "kernel32"; a bare ".dll" is too short to be cut and is refused for
    // its dot.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dll") == 0)
      name.resize(name.size() - 4);
    if (name.empty() || name.find('.') != std::string::npos) return false;
    const std::string& archive = load(name);
    return !archive.empty() && archiveNames(archive, function);
  }

 private:
  const std::string& load(const std::string& name) {
    auto found = archives_.find(name);
    if (found != archives_.end()) return found->second;
    std::ifstream file(directory_ + "lib/" + name + ".lib", std::ios::binary);
    std::ostringstream content;
    if (file) content << file.rdbuf();
    // An absent file is cached as an empty string, so it is not tried again. References into a map
    // survive later insertions.
    return archives_.emplace(name, content.str()).first->second;
  }

  std::string directory_;
  std::map<std::string, std::string> archives_;
};

}  // namespace

ExportCheck systemExports(std::string libraryDirectory) {
  auto libraries = std::make_shared<ImportLibraries>(std::move(libraryDirectory));
  return [libraries](const std::string& library, const std::string& function) {
    return libraries->exports(library, function);
  };
}

}  // namespace tarn::optim
