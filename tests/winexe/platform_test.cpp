// The Windows platform layer of tarn.exe under Wine: child processes (Windows programs,
// command scripts and Linux programs, names and arguments with blanks, tools that are
// missing or leave nothing behind), the file functions and the console control
// handler. run-platform-tests prepares the Linux tools in "tool dir".
//
// Called as "platform_tests --tool CODE MILLISECONDS [FILE TEXT...]" the program is a
// tool itself: it sleeps, writes the texts joined by "|" to FILE and exits with CODE.
#define DOCTEST_CONFIG_IMPLEMENT
#include "platform.h"

#include <windows.h>

#include <string>
#include <vector>

#include "doctest.h"

namespace platform = tarn::platform;

namespace {

int runAsTool(int argc, char** argv) {
  ::Sleep(std::stoul(argv[3]));
  if (argc > 4) {
    std::string text;
    for (int i = 5; i < argc; ++i) text += (i > 5 ? "|" : "") + std::string(argv[i]);
    HANDLE out = ::CreateFileA(argv[4], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    ::WriteFile(out, text.data(), text.size(), &written, nullptr);
    ::CloseHandle(out);
  }
  return std::stoi(argv[2]);
}

std::string toolDir() {
  return platform::currentDirectory() + "\\tool dir\\";
}

// This program as a Windows tool of the given name in the tool directory.
std::string windowsTool(const std::string& name) {
  std::string self(MAX_PATH, '\0');
  self.resize(::GetModuleFileNameA(nullptr, self.data(), self.size()));
  const std::string tool = toolDir() + name;
  ::CopyFileA(self.c_str(), (tool + ".exe").c_str(), FALSE);
  return tool;
}

std::string contentOf(const std::string& path) {
  return platform::readFile(path).value_or("<no file>");
}

}  // namespace

TEST_CASE("a Windows tool is waited for; its name and arguments may hold blanks") {
  const std::string tool = windowsTool("slow tool");
  platform::removeFile("out file.txt");
  CHECK(platform::runAndWait(
      {tool, "--tool", "0", "400", "out file.txt", "two words", "\"q\"", "end\\"}));
  CHECK(contentOf("out file.txt") == "two words|\"q\"|end\\");
}

TEST_CASE("a Linux program under Wine is waited for") {
  platform::removeFile("linux out.txt");
  CHECK(platform::runAndWait({toolDir() + "linux tool", "linux out.txt", "two words"}));
  CHECK(contentOf("linux out.txt") == "two words");
}

TEST_CASE("a name without extension: .exe before .cmd before the file of that name") {
  windowsTool("both");
  windowsTool("script tool");
  platform::removeFile("which.txt");
  CHECK(platform::runAndWait({toolDir() + "both", "--tool", "0", "0", "which.txt", "exe"}));
  CHECK(contentOf("which.txt") == "exe");
  CHECK(platform::runAndWait({toolDir() + "script", "which.txt", "cmd"}));
  CHECK(contentOf("which.txt") == "cmd");
  CHECK(platform::runAndWait({toolDir() + "linux only", "which.txt"}));
  CHECK(contentOf("which.txt") == "linux");
}

TEST_CASE("a tool that does not exist is not started") {
  for (const std::string name : {"missing", "missing.exe", "missing dir\\tarnlink", ""}) {
    CHECK_FALSE(platform::runAndWait({toolDir() + name}));
  }
  CHECK_FALSE(platform::runAndWait({platform::currentDirectory() + "\\tool dir"}));
}

TEST_CASE("a tool that leaves no output file ends the wait, whatever its exit code") {
  // 259 is the value GetExitCodeProcess reports for a process still running.
  for (const std::string code : {"0", "1", "259"}) {
    CHECK(platform::runAndWait({windowsTool("quiet tool"), "--tool", code, "50"}));
  }
  CHECK(platform::runAndWait({toolDir() + "linux tool"}));
}

TEST_CASE("file functions with blanks in the path") {
  const std::string dir = "a dir";
  ::CreateDirectoryA(dir.c_str(), nullptr);
  const std::string file = dir + "/a file.txt";
  HANDLE out =
      ::CreateFileA("a dir\\a file.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  ::WriteFile(out, "x\r\ny", 4, &written, nullptr);
  ::CloseHandle(out);

  CHECK(platform::isFile(file));
  CHECK_FALSE(platform::isFile(dir));
  CHECK(platform::exists(dir));
  CHECK(platform::readFile(file) == "x\r\ny");
  CHECK_FALSE(platform::readFile(dir).has_value());
  CHECK(platform::nativePath("a dir/a file.txt") == "a dir\\a file.txt");

  const std::string before = platform::currentDirectory();
  REQUIRE(platform::changeDirectory(dir));
  CHECK(platform::currentDirectory() == before + "\\a dir");
  CHECK(platform::isFile("a file.txt"));
  REQUIRE(platform::changeDirectory(".."));

  platform::removeFile(file);
  platform::removeFile(file);  // a missing file is no error
  CHECK_FALSE(platform::exists(file));
  CHECK_FALSE(platform::changeDirectory("no such dir"));
}

TEST_CASE("the executable's directory ends in a separator and holds the program") {
  const std::string home = platform::executableDirectory();
  REQUIRE_FALSE(home.empty());
  CHECK(home.back() == '\\');
  CHECK(platform::isFile(home + "platform_tests.exe"));
}

TEST_CASE("a console control event deletes the two files and is handled") {
  for (const char* name : {"rsrc.rc", "rsrc.res"}) {
    HANDLE out = ::CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ::CloseHandle(out);
  }
  platform::deleteFilesOnInterrupt({"rsrc.rc", "rsrc.res"});
  // Started by Wine from a Linux shell the program has a console without a window,
  // which takes no control events: give it a console of its own.
  ::FreeConsole();
  REQUIRE(::AllocConsole());
  REQUIRE(::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0));
  // The handler runs on another thread; the process goes on because it was handled.
  for (int i = 0; i < 200 && platform::exists("rsrc.res"); ++i) ::Sleep(10);
  CHECK_FALSE(platform::exists("rsrc.rc"));
  CHECK_FALSE(platform::exists("rsrc.res"));
}

int main(int argc, char** argv) {
  if (argc > 3 && std::string(argv[1]) == "--tool") return runAsTool(argc, argv);
  doctest::Context context(argc, argv);
  return context.run();
}
