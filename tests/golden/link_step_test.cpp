// The link step end to end: the compiler of the home directory builds executables in a
// directory that holds nothing but the sources, and leaves nothing else behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "compile_fixtures.h"

namespace {

namespace fs = std::filesystem;

// exitCode stays -1 when the command could not be started, and is also -1 when it did not exit
// normally.
struct Result {
  int exitCode = -1;
  std::string output;
};

Result run(const std::string& command) {
  Result result;
  // stderr is joined to stdout so that the compiler's messages reach output, where lastLine looks
  // for them.
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    result.output.append(buffer, n);
  }
  const int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

Result compile(const std::string& source, const std::string& options = "") {
  // The temporary stream is closed at the end of this statement, so the source is completely
  // written before the compiler starts. Options go into the shell command as they are, so a caller
  // quotes them itself, as '-Rres\' does for its backslash.
  std::ofstream("prog.bas") << source;
  return run(std::string("'") + TARN_DIST + "/tarn' " + options + " prog.bas");
}

std::set<std::string> directoryContents() {
  std::set<std::string> names;
  // The iteration order of a directory is unspecified; the set makes the result comparable.
  for (const auto& entry : fs::directory_iterator(".")) names.insert(entry.path().filename());
  return names;
}

std::string lastLine(const std::string& text) {
  const auto end = text.find_last_not_of('\n');
  const auto start = text.rfind('\n', end);
  // For "a\nERROR\n" start is 1 and end is 6, giving 5 characters from index 2. Without an earlier
  // newline start is npos, and end - npos wraps to end + 1, the full length.
  return text.substr(start == std::string::npos ? 0 : start + 1, end - start);
}

TEST(LinkStep, ResourcesAreCarriedAndNothingIsLeftBehind) {
  tarn::testing::TempDirectory directory;
  fs::copy(fs::path(TARN_SOURCE_DIR) / "tests/programs/decl_resources.files", ".");
  const Result result = compile(
      "$APPTYPE CONSOLE\n$RESOURCE Notes AS \"notes.txt\"\n$OPTION ICON \"app.ico\"\n"
      "$RESOURCE Logo AS \"logo.bmp\"\nDIM x AS LONG\n");
  // The later checks need prog.exe, so a failed build stops the test here.
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(directoryContents(),
            (std::set<std::string>{"prog.bas", "prog.exe", "app.ico", "logo.bmp", "notes.txt"}));
  const Result resources = run("llvm-readobj --coff-resources prog.exe");
  for (const char* name : {"Name: NOTES", "Name: LOGO", "Name: APPICO", "Type: GROUP_ICON"}) {
    EXPECT_NE(resources.output.find(name), std::string::npos) << name << "\n" << resources.output;
  }
}

TEST(LinkStep, ResourcesFromTheResourceDirectory) {
  tarn::testing::TempDirectory directory;
  fs::create_directory("res");
  // The file exists only under res, so the build can succeed only if the -R option is used in the
  // search.
  std::ofstream("res/notes.txt") << "notes";
  const Result result =
      compile("$APPTYPE CONSOLE\n$RESOURCE Notes AS \"notes.txt\"\nDIM x AS LONG\n", "'-Rres\\'");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const Result resources = run("llvm-readobj --coff-resources prog.exe");
  EXPECT_NE(resources.output.find("Name: NOTES"), std::string::npos) << resources.output;
}

TEST(LinkStep, ALinkFailureLeavesNoObject) {
  tarn::testing::TempDirectory directory;
  const Result result =
      compile("$APPTYPE CONSOLE\nDECLARE SUB Helper LIB \"missing.obj\" (x AS LONG)\n");
  EXPECT_EQ(result.exitCode, 4) << result.output;
  EXPECT_EQ(lastLine(result.output), "ERROR linking modules");
  // Neither an object nor an executable may remain, only the source.
  EXPECT_EQ(directoryContents(), std::set<std::string>{"prog.bas"});
}

}  // namespace
