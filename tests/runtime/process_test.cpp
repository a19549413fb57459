// Child processes, the run-time error report, command-line words and the program's
// directory. Cases that must end a process run in a child: this test program started
// again by hSHELL with TW_PROCESS_CASE naming what the child does before doctest starts.
#include <windows.h>

#include <string>

#include "doctest.h"
#include "regcall.h"

RUNTIME_ENTRY(hRUNTIME, "_hRUNTIME@4");
RUNTIME_ENTRY(hCOMMAND, "_hCOMMAND@0");
RUNTIME_ENTRY(hCMDCNT, "_hCMDCNT@0");
RUNTIME_ENTRY(hPATH, "_hPATH@0");
RUNTIME_ENTRY(hSLEEP, "_hSLEEP@0");
RUNTIME_ENTRY(hVAR1, "_hVAR1@0");
RUNTIME_ENTRY(hVAR2, "_hVAR2@0");

extern "C" {
__stdcall uint32_t hSHELL(const char* command, int32_t wait) __asm__("_hSHELL@8");
extern char twNull[];
}

namespace {

constexpr char kCaseVariable[] = "TW_PROCESS_CASE";
constexpr char kOutputVariable[] = "TW_CHILD_OUTPUT";

std::string variable(const char* name) {
  char value[512];
  const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
  return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
}

HANDLE createOutput() {
  return CreateFileA(variable(kOutputVariable).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::string textOf(const Registers& regs) {
  return std::string(reinterpret_cast<const char*>(regs.esi), regs.ecx);
}

std::string commandWord(int32_t n) {
  Registers regs{static_cast<uint32_t>(n), 0, 0, 0, 0, 0};
  regcall(hCOMMAND, &regs);
  return textOf(regs);
}

// "error <code> <detail>": standard error goes to the output file, then hRUNTIME.
void raiseError(const std::string& arguments) {
  SetStdHandle(STD_ERROR_HANDLE, createOutput());
  const uint32_t code = static_cast<uint32_t>(arguments[0] - '0');
  const std::string detail = arguments.substr(1);
  Registers regs{};
  regs.esi = detail.empty() ? 0 : reinterpret_cast<uint32_t>(detail.c_str());
  stackcall(hRUNTIME, &regs, &code, 1);
}

// "variant <routine> <type>": converts a VARIANT of that type (data 0, or its own
// address for VT_VARIANT) with hVAR1 or hVAR2, standard error to the output file.
void convertVariant(const std::string& arguments) {
  SetStdHandle(STD_ERROR_HANDLE, createOutput());
  struct {
    uint16_t type;
    uint16_t reserved[3];
    const void* data[2];
  } variant{static_cast<uint16_t>(std::stoul(arguments.substr(2), nullptr, 0)), {}, {}};
  variant.data[0] = &variant;
  Registers regs{0, reinterpret_cast<uint32_t>(&variant), 0, 0, 0, 0};
  regcall(arguments[0] == '1' ? hVAR1 : hVAR2, &regs);
  ExitProcess(0);
}

// "startup": exit code 1 when the window was started hidden. (Wine does not report the
// priority class a child was created with, so that is not checked.)
void reportStartup() {
  STARTUPINFOA startup;
  GetStartupInfoA(&startup);
  ExitProcess((startup.dwFlags & STARTF_USESHOWWINDOW) && startup.wShowWindow == SW_HIDE);
}

// "words": the command-line words and their count, separated by "|", to the output.
void reportWords() {
  Registers count{};
  regcall(hCMDCNT, &count);
  std::string report;
  for (int32_t n = 0; n <= static_cast<int32_t>(count.eax) + 1; ++n) report += commandWord(n) + "|";
  report += std::to_string(count.eax);
  DWORD written;
  WriteFile(createOutput(), report.data(), report.size(), &written, nullptr);
  ExitProcess(0);
}

[[maybe_unused]] const int kChildRun = [] {
  const std::string what = variable(kCaseVariable);
  if (what.empty()) return 0;
  if (what.rfind("exit ", 0) == 0) ExitProcess(std::stoul(what.substr(5)));
  if (what.rfind("error ", 0) == 0) raiseError(what.substr(6));
  if (what.rfind("variant ", 0) == 0) convertVariant(what.substr(8));
  if (what == "startup") reportStartup();
  if (what == "words") reportWords();
  ExitProcess(99);
}();

std::string programPath() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return path;
}

std::string outputPath() {
  char directory[MAX_PATH];
  GetTempPathA(MAX_PATH, directory);
  return std::string(directory) + "tw_child_output.txt";
}

// Runs this program as a child doing `what`, through hSHELL with `wait`.
uint32_t runChild(const std::string& what, int32_t wait, const std::string& arguments = "") {
  SetEnvironmentVariableA(kCaseVariable, what.c_str());
  SetEnvironmentVariableA(kOutputVariable, outputPath().c_str());
  const std::string command = "\"" + programPath() + "\"" + arguments;
  const uint32_t result = hSHELL(command.c_str(), wait);
  SetEnvironmentVariableA(kCaseVariable, nullptr);
  return result;
}

std::string childOutput() {
  std::string text;
  HANDLE file = CreateFileA(outputPath().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  char chunk[256];
  DWORD got;
  while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) text.append(chunk, got);
  CloseHandle(file);
  DeleteFileA(outputPath().c_str());
  return text;
}

}  // namespace

TEST_CASE("hRUNTIME reports each error and ends with exit code = code + 1") {
  struct Case {
    const char* arguments;
    uint32_t exitCode;
    const char* line;
  };
  const Case cases[] = {
      {"0user32x.dll", 1, "Library not found  user32x.dll\r\n"},
      {"1MissingFunction", 2, "Function not found MissingFunction\r\n"},
      {"2", 3, "Insufficient memory\r\n"},
      {"3", 4, "Array index error  \r\n"},
      {"4ICON", 5, "Resource not found ICON\r\n"},
      {"5", 6, "Variant type error \r\n"},
  };
  for (const Case& c : cases) {
    CAPTURE(c.line);
    CHECK(runChild(std::string("error ") + c.arguments, 1) == c.exitCode);
    CHECK(childOutput() == c.line);
  }
}

TEST_CASE("hVAR1 and hVAR2 raise the variant type error for types they do not take") {
  // The routine (1 or 2) and the VARIANT type.
  for (const char* c : {"2 8", "2 14", "2 30", "2 65", "2 12", "1 11", "1 0x2008", "1 0x1003",
                        "1 20", "1 17", "1 9", "1 14", "1 12"}) {
    CAPTURE(c);
    CHECK(runChild(std::string("variant ") + c, 1) == 6);
    CHECK(childOutput() == "Variant type error \r\n");
  }
}

TEST_CASE("hSHELL waits for the exit code or returns the process handle") {
  CHECK(runChild("exit 42", 1) == 42);
  // The system's "still active" code must not make the wait go on forever.
  CHECK(runChild("exit 259", 1) == 259);

  const HANDLE process = reinterpret_cast<HANDLE>(runChild("exit 7", 0));
  REQUIRE(process != nullptr);
  REQUIRE(WaitForSingleObject(process, 30000) == WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeProcess(process, &code);
  CHECK(code == 7);
  CloseHandle(process);

  CHECK(runChild("startup", 1) == 0);   // window shown
  CHECK(runChild("startup", -1) == 1);  // hidden, and still waited for
}

TEST_CASE("hSHELL of a command that cannot start") {
  CHECK(hSHELL("tw_no_such_program_here.exe", 1) == 0xFFFFFFFF);
  CHECK(hSHELL("tw_no_such_program_here.exe", -1) == 0xFFFFFFFF);
  CHECK(hSHELL("tw_no_such_program_here.exe", 0) == 0);
}

TEST_CASE("hCOMMAND splits the command line into words, quotes kept together") {
  struct Case {
    const char* arguments;
    const char* words;  // words 1 .. count + 1, each followed by "|", then the count
  };
  const Case cases[] = {
      {" \"a b\" c", "a b|c||2"},
      {"  one   two  ", "one|two||2"},
      {" \"\" after", "|0"},  // an empty quoted argument ends the count
      {" x\"y z\"", "x\"y|z\"||2"},
      {" \"open quote", "open quote||1"},
      {"", "|0"},
  };
  for (const Case& c : cases) {
    CAPTURE(c.arguments);
    REQUIRE(runChild("words", 1, c.arguments) == 0);
    const std::string report = childOutput();
    const size_t first = report.find('|');
    CHECK(report.substr(0, first) == programPath());
    CHECK(report.substr(first + 1) == c.words);
  }
  CHECK(commandWord(-1).empty());
  Registers missing{1000, 0, 0, 0, 0, 0};
  regcall(hCOMMAND, &missing);
  CHECK(missing.esi == reinterpret_cast<uint32_t>(twNull));
  CHECK(missing.ecx == 0);
}

TEST_CASE("hPATH is the program's directory with its backslash") {
  Registers regs{};
  regcall(hPATH, &regs);
  const std::string program = programPath();
  CHECK(textOf(regs) == program.substr(0, program.rfind('\\') + 1));
}

TEST_CASE("hSLEEP sleeps the given seconds and pops them") {
  struct Case {
    long double seconds;
    DWORD atLeast, below;
  };
  for (const Case& c : {Case{0.05L, 40, 5000}, Case{-3, 0, 2000}, Case{0.0009765625L, 0, 2000}}) {
    FpuCall call{};
    call.pushCount = 1;
    call.stack[0] = c.seconds;
    const DWORD start = GetTickCount();
    fpucall(hSLEEP, &call);
    const DWORD spent = GetTickCount() - start;
    CHECK(spent >= c.atLeast);
    CHECK(spent < c.below);
    CHECK(call.leftOver == 0);
  }
}
