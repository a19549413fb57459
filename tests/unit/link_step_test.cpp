// The resource script and the link step: script lines, tool command lines, link.cmd,
// and the tools run from the home directory with an argument vector.
#include "link_step.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "compile_fixtures.h"
#include "resources.h"

namespace {

using tarn::driver::resourceLine;
using tarn::driver::ResourceScript;
using tarn::driver::resourceTypeWord;

// The ending is matched in any case, and an unknown ending or a name too short to have one falls
// back to RCDATA. The blanks around each word are part of the result.
TEST(ResourceScript, TypeWordsFromTheFileEnding) {
  const std::pair<const char*, const char*> cases[] = {
      {"a.ani", " 21 "},        {"logo.BMP", " BITMAP "}, {"x.cur", " CURSOR "},
      {"app.manifest", " 24 "}, {"app.Ico", " ICON "},    {"s.wav", " WAVE "},
      {"clip.avi", " AVI "},    {"t.tlb", " TYPELIB "},   {"data.bin", " RCDATA "},
      {"ab", " RCDATA "}};
  for (const auto& [file, word] : cases) EXPECT_EQ(resourceTypeWord(file), word) << file;
}

// A backslash starts an escape inside a quoted resource script string, so each one in the path has
// to be written twice.
TEST(ResourceScript, LinesDoubleBackslashes) {
  EXPECT_EQ(resourceLine("Logo", "c:\\img\\logo.bmp"),
            "Logo BITMAP MOVEABLE PURE LOADONCALL DISCARDABLE \"c:\\\\img\\\\logo.bmp\"");
}

// The first AppIco moves to the front although it was added second, and the later one is dropped.
// AppIcon with the file AppIco.bmp checks that only the exact resource name counts as the icon;
// the other entries keep their order.
TEST(ResourceScript, TheFirstIconComesFirstAndAlone) {
  ResourceScript script;
  script.add("AppIcon", "AppIco.bmp");
  script.add("AppIco", "first.ico");
  script.add("Data", "data.bin");
  script.add("AppIco", "second.ico");
  EXPECT_EQ(script.text(),
            "AppIco ICON MOVEABLE PURE LOADONCALL DISCARDABLE \"first.ico\"\r\n"
            "AppIcon BITMAP MOVEABLE PURE LOADONCALL DISCARDABLE \"AppIco.bmp\"\r\n"
            "Data RCDATA MOVEABLE PURE LOADONCALL DISCARDABLE \"data.bin\"\r\n");
}

// Only the command text is split at blanks, so a home directory containing one stays within a
// single argument. In the response file a path with a blank needs quotes instead, and backslashes
// become slashes.
TEST(LinkStep, CommandLinesAndResponseFile) {
  EXPECT_EQ(
      tarn::driver::toolCommand("/opt/tarn dist/", "tarnlink -subsystem:CONSOLE @link.cmd"),
      (std::vector<std::string>{"/opt/tarn dist/tarnlink", "-subsystem:CONSOLE", "@link.cmd"}));
  EXPECT_EQ(tarn::driver::linkCommands({"prog.obj", "libs\\x.lib", "/opt/tarn dist/TarnRT11.lib"}),
            "prog.obj\r\nlibs/x.lib\r\n\"/opt/tarn dist/TarnRT11.lib\"\r\n");
}

// Binary mode keeps the CR LF line ends that the expected texts contain.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// A tool of the home directory that notes its arguments and leaves its output file.
void writeTool(const std::string& path, const std::string& output) {
  // The script ends each argument with a bar in the log, so an argument split at a blank would
  // show up as two fields. Log and output file are created in the current directory, not beside
  // the tool.
  std::ofstream(path)
      << "#!/bin/sh\nfor a in \"$(basename \"$0\")\" \"$@\"; do printf '%s|' \"$a\"; done"
         " >> calls.log\necho >> calls.log\ntouch "
      << output << "\n";
  ::chmod(path.c_str(), 0755);
}

TEST(LinkStep, ToolsRunFromTheHomeDirectory) {
  tarn::testing::TempDirectory directory;
  // The blank in the name makes the test fail if the tool path is ever split into words.
  const std::string home = directory.path().string() + "/home dir/";
  std::filesystem::create_directory(home);
  writeTool(home + "tarnrc", "rsrc.obj");
  writeTool(home + "tarnlink", "prog.exe");

  tarn::driver::CompilerParts parts;
  auto program = std::make_shared<tarn::frontend::Declarations>();
  // Fills in the resource, buildResources and runLinker hooks used below. They share program with
  // the test, which can therefore look up the symbols they add.
  tarn::driver::installLinkStage(parts, program);
  tarn::testing::MemoryFiles files({{"pics\\logo.bmp", "12345"}, {"app.ico", "1"}});
  tarn::frontend::CompileState state;
  state.sourceFiles = &files;
  state.files.home = home;
  state.subsystem = "CONSOLE";
  state.linkList = {"prog.obj"};

  parts.statements.resource(state, "Logo", "pics\\logo.bmp");
  parts.statements.resource(state, "AppIco", "app.ico");
  parts.statements.resource(state, "AppIco", "pics\\logo.bmp");  // only the first icon counts
  // The size is the byte count of the file: 1 for app.ico. The second icon, of 5 bytes, is ignored
  // without an error, whereas reusing another name such as Logo aborts.
  EXPECT_EQ(program->symbols.lookup("AppIco")->size, 1u);
  const auto* logo = program->symbols.lookup("Logo");
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->type, "RES");
  EXPECT_EQ(logo->size, 5u);
  EXPECT_THROW(parts.statements.resource(state, "Logo", "app.ico"), tarn::frontend::CompileAbort);
  EXPECT_EQ(state.errorText, "Logo already used; try another name");

  parts.link.buildResources(state);
  // Two lines only: neither the ignored icon nor the rejected second Logo left anything in the
  // script.
  EXPECT_EQ(readAll("rsrc.rc"),
            "AppIco ICON MOVEABLE PURE LOADONCALL DISCARDABLE \"app.ico\"\r\n"
            "Logo BITMAP MOVEABLE PURE LOADONCALL DISCARDABLE \"pics/logo.bmp\"\r\n");
  // Added after buildResources, which has appended rsrc.obj to the list; link.cmd below keeps that
  // order.
  state.linkList.push_back(home + "TarnRT11.lib");
  parts.link.runLinker(state);
  EXPECT_EQ(readAll("calls.log"), "tarnrc|\ntarnlink|-subsystem:CONSOLE|@link.cmd|\n");
  EXPECT_EQ(readAll("link.cmd"), "prog.obj\r\nrsrc.obj\r\n\"" + home + "TarnRT11.lib\"\r\n");
  EXPECT_TRUE(std::filesystem::exists("prog.exe"));
}

}  // namespace
