// Stands in for LLVM's llvm-rc.exe, llvm-cvtres.exe and lld-link.exe in a copy of the
// Windows distribution folder, by the name it is copied under. It appends its name and
// arguments to tools.log in the working directory (for lld-link.exe also the lines of
// its response file, indented) and creates the file the real tool would write.
#include <windows.h>

#include <fstream>
#include <string>

namespace {

std::string ownName() {
  std::string path(MAX_PATH, '\0');
  path.resize(::GetModuleFileNameA(nullptr, path.data(), path.size()));
  return path.substr(path.find_last_of('\\') + 1);
}

void touch(const std::string& path) {
  std::ofstream(path, std::ios::binary) << "made by " << ownName();
}

std::string withoutPrefix(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0 ? text.substr(prefix.size()) : "";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string name = ownName();
  std::ofstream log("tools.log", std::ios::app);
  log << name;
  for (int i = 1; i < argc; ++i) log << ' ' << argv[i];
  log << '\n';
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (name == "llvm-rc.exe" && argument == "/FO" && i + 1 < argc) touch(argv[i + 1]);
    if (name == "llvm-cvtres.exe" && !withoutPrefix(argument, "/out:").empty()) {
      touch(withoutPrefix(argument, "/out:"));
    }
    const std::string responseFile = withoutPrefix(argument, "@");
    if (name != "lld-link.exe" || responseFile.empty()) continue;
    std::ifstream commands(responseFile);
    std::string first;
    for (std::string line; std::getline(commands, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      log << "  " << line << '\n';
      if (first.empty()) first = line;
    }
    touch(first.substr(0, first.find('.')) + ".exe");
  }
  return 0;
}
