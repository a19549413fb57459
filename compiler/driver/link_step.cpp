#include "link_step.h"

#include <filesystem>
#include <fstream>

#include "platform.h"
#include "resources.h"

namespace tarn::driver {
namespace {

constexpr const char* kResourceScript = "rsrc.rc";
constexpr const char* kResourceObject = "rsrc.obj";
constexpr const char* kLinkCommands = "link.cmd";
constexpr const char* kIconName = "AppIco";

// A library named by INCLUDELIB that has a DLL beside it in the home directory's lib/
// (sqlite.lib and sqlite.dll): the DLL is copied beside the executable, where the
// program finds it when it starts.
void placeLibraryDlls(const frontend::CompileState& state) {
  namespace fs = std::filesystem;
  const fs::path outputDirectory = fs::path(state.files.output).parent_path();
  for (const std::string& entry : state.linkList) {
    const fs::path library(entry);
    if (library.extension() != ".lib" || library.has_parent_path()) continue;
    const fs::path dll = fs::path(state.files.home + "lib") / library.stem().concat(".dll");
    std::error_code ignored;
    if (fs::exists(dll, ignored)) {
      fs::copy_file(dll, outputDirectory / dll.filename(), fs::copy_options::overwrite_existing,
                    ignored);
    }
  }
}

void writeFile(const char* path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

// An empty command-table line names no tool: that step has nothing to run.
void runTool(const frontend::CompileState& state, std::string_view commandLine) {
  const auto command = toolCommand(state.files.home, commandLine);
  if (!command.empty()) platform::runAndWait(command);
}

// The resource's symbol: type RES, the file's size (its low 32 bits) as the size. A
// second program icon is no error: only the first one counts, and it has its symbol.
void declareResourceSymbol(frontend::CompileState& state, frontend::Declarations& program,
                           const std::string& name, const std::string& file) {
  if (name == kIconName && program.symbols.contains(name)) return;
  const auto content = state.sourceFiles->read(file);
  const auto size = static_cast<std::uint32_t>(content ? content->size() : 0);
  frontend::declareSymbol(state, program, {name, "RES", size});
}

}  // namespace

std::vector<std::string> toolCommand(const std::string& home, std::string_view commandLine) {
  std::vector<std::string> words;
  while (!commandLine.empty()) {
    const auto blank = commandLine.find(' ');
    if (blank != 0) words.emplace_back(commandLine.substr(0, blank));
    commandLine.remove_prefix(blank == std::string_view::npos ? commandLine.size() : blank + 1);
  }
  if (!words.empty()) words.front().insert(0, home);
  return words;
}

std::string linkCommands(const std::vector<std::string>& linkList) {
  std::string text;
  for (const auto& entry : linkList) {
    const std::string file = platform::nativePath(entry);
    text += file.find(' ') == std::string::npos ? file : '"' + file + '"';
    text += "\r\n";
  }
  return text;
}

void installLinkStage(CompilerParts& parts, std::shared_ptr<frontend::Declarations> program) {
  auto script = std::make_shared<ResourceScript>();
  auto& statements = parts.statements;

  statements.addStep(frontend::Hook::BeginPass, "link stage",
                     [script](frontend::CompileState&) { script->clear(); });
  statements.resource = [program, script](frontend::CompileState& state, const std::string& name,
                                          const std::string& file) {
    declareResourceSymbol(state, *program, name, file);
    script->add(name, platform::nativePath(file));
  };
  parts.link.buildResources = [program, script](frontend::CompileState& state) {
    writeFile(kResourceScript, script->text());
    runTool(state, program->commands.resourceCompiler());
    runTool(state, program->commands.resourceConverter());
    state.linkList.push_back(kResourceObject);
  };
  parts.link.runLinker = [program](frontend::CompileState& state) {
    writeFile(kLinkCommands, linkCommands(state.linkList));
    runTool(state,
            std::string(program->commands.linkerPrefix()) + state.subsystem + " @" + kLinkCommands);
    placeLibraryDlls(state);
  };
}

}  // namespace tarn::driver
