// File existence, directory listings, environment variables and the printer port.
#include <windows.h>

#include <set>
#include <string>

#include "doctest.h"
#include "regcall.h"
#include "runtime.h"

RUNTIME_ENTRY(hEXISTS, "_hEXISTS@0");
RUNTIME_ENTRY(hDIR, "_hDIR$@0");
RUNTIME_ENTRY(hENVIRON, "_hENVIRON@0");
RUNTIME_ENTRY(hENVIR, "_hENVIR$@0");
RUNTIME_ENTRY(hLPRINT, "_hLPRINT@0");

// The size matches WIN32_FIND_DATAA without its end padding: attributes at 0, the file name at 44
// (4 + 3 * 8 + 4 * 4), then 260 and 14 bytes of names.
extern "C" char twFILEREC[318];

namespace {

uint32_t u32(const void* p) {
  return reinterpret_cast<uint32_t>(p);
}

std::string textOf(const Registers& regs) {
  return std::string(reinterpret_cast<const char*>(regs.esi), regs.ecx);
}

std::string tempPath(const char* name) {
  char directory[MAX_PATH];
  GetTempPathA(MAX_PATH, directory);
  return std::string(directory) + name;
}

// A directory holding a.txt, b.log and the subdirectory sub, removed afterwards.
struct Tree {
  std::string root = tempPath("tw_dir_test");

  // Results are ignored, so directories left by an earlier run are simply used again. The files
  // are closed at once, as they are opened without sharing and the destructor must delete them.
  Tree() {
    CreateDirectoryA(root.c_str(), nullptr);
    CreateDirectoryA((root + "\\sub").c_str(), nullptr);
    for (const char* name : {"\\a.txt", "\\b.log"}) {
      CloseHandle(CreateFileA((root + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    }
  }
  // RemoveDirectoryA takes only empty directories, so the files and sub must go before the root.
  ~Tree() {
    DeleteFileA((root + "\\a.txt").c_str());
    DeleteFileA((root + "\\b.log").c_str());
    RemoveDirectoryA((root + "\\sub").c_str());
    RemoveDirectoryA(root.c_str());
  }
};

// The path is passed without a length and so must end in a zero. A result of 0 means no match.
uint32_t exists(const std::string& path) {
  Registers regs{0, 0, 0, 0, u32(path.c_str()), 0};
  regcall(hEXISTS, &regs);
  return regs.eax;
}

// A pattern starts a listing and a null pattern continues it; an empty text marks the end. The
// position is kept between calls on the routine's side, so finish one listing before starting
// another.
std::string nextEntry(const char* pattern, uint32_t mask) {
  Registers regs{mask, 0, 0, 0, u32(pattern), 0};
  regcall(hDIR, &regs);
  return textOf(regs);
}

bool recordCleared() {
  for (char byte : twFILEREC) {
    if (byte != 0) return false;
  }
  return true;
}

}  // namespace

TEST_CASE("hEXISTS returns the attributes of the first match") {
  Tree tree;
  const uint32_t file = exists(tree.root + "\\a.txt");
  CHECK(file != 0);
  CHECK((file & FILE_ATTRIBUTE_DIRECTORY) == 0);
  CHECK((exists(tree.root + "\\sub") & FILE_ATTRIBUTE_DIRECTORY) != 0);
  CHECK(exists(tree.root + "\\*.log") != 0);
  CHECK(exists(tree.root + "\\missing.txt") == 0);
  CHECK(exists("") == 0);
}

TEST_CASE("hDIR$ lists the matches of a pattern, filtered by the attribute mask") {
  Tree tree;
  const std::string txt = tree.root + "\\*.txt";
  CHECK(nextEntry(txt.c_str(), 0) == "a.txt");
  CHECK(std::string(twFILEREC + 44) == "a.txt");
  CHECK(nextEntry(nullptr, 0).empty());
  CHECK(recordCleared());
  CHECK(nextEntry(nullptr, 0).empty());  // nothing to continue

  const std::string all = tree.root + "\\*";
  std::set<std::string> directories;
  // The later calls pass mask 0, yet a.txt must not appear, so the mask of the first call has to
  // hold for the whole listing.
  for (std::string name = nextEntry(all.c_str(), FILE_ATTRIBUTE_DIRECTORY); !name.empty();
       name = nextEntry(nullptr, 0)) {
    // The record describes the entry just returned, so it has to be read before the next call.
    CHECK((*reinterpret_cast<uint32_t*>(twFILEREC) & FILE_ATTRIBUTE_DIRECTORY) != 0);
    directories.insert(name);
  }
  // Membership is checked instead of the exact set, because the pattern * can also match the
  // entries . and .. of a directory.
  CHECK(directories.count("sub") == 1);
  CHECK(directories.count("a.txt") == 0);

  std::set<std::string> everything;
  // A mask of 0 filters nothing: files and directories are both listed.
  for (std::string name = nextEntry(all.c_str(), 0); !name.empty(); name = nextEntry(nullptr, 0)) {
    everything.insert(name);
  }
  CHECK(everything.count("a.txt") == 1);
  CHECK(everything.count("b.log") == 1);
  CHECK(everything.count("sub") == 1);
  CHECK(nextEntry((tree.root + "\\*.none").c_str(), 0).empty());
}

namespace {

// The assignment goes in esi with its length in ecx, and eax comes back 1 on success or 0 when it
// is refused.
uint32_t setEnvironment(const std::string& assignment) {
  Registers regs{0, 0, static_cast<uint32_t>(assignment.size()), 0, u32(assignment.data()), 0};
  regcall(hENVIRON, &regs);
  return regs.eax;
}

// The value is expected in buf2 and not in a ring temporary, so it is copied out before another
// call can replace it.
std::string environmentValue(const std::string& name) {
  Registers regs{0, 0, static_cast<uint32_t>(name.size()), 0, u32(name.data()), 0};
  regcall(hENVIR, &regs);
  CHECK(regs.esi == u32(buf2.loc));
  CHECK(regs.ecx == static_cast<uint32_t>(buf2.len));
  return textOf(regs);
}

}  // namespace

TEST_CASE("hENVIRON sets and removes variables; hENVIR$ reads them into buf2") {
  CHECK(setEnvironment("TW_RT_VALUE=hello world") == 1);
  CHECK(environmentValue("TW_RT_VALUE") == "hello world");
  const std::string longValue(1000, 'v');
  CHECK(setEnvironment("TW_RT_VALUE=" + longValue) == 1);
  CHECK(environmentValue("TW_RT_VALUE") == longValue);
  CHECK(setEnvironment("TW_RT_VALUE=") == 1);
  CHECK(environmentValue("TW_RT_VALUE").empty());
  // With no buffer this call returns the size needed including the zero, so a variable that
  // existed but was empty would give 1. The 0 shows that it was removed.
  CHECK(GetEnvironmentVariableA("TW_RT_VALUE", nullptr, 0) == 0);
  // An assignment is refused without an equals sign, and also with an empty name before it.
  CHECK(setEnvironment("TW_RT_NO_EQUALS") == 0);
  CHECK(setEnvironment("=value") == 0);
  CHECK(environmentValue("TW_RT_NEVER_SET").empty());
}

TEST_CASE("hLPRINT writes to the port named by the first Printers value") {
  // A file path stands in for the port, so the printed bytes can be read back. Deleting it first
  // keeps output of an earlier run out of the comparison.
  const std::string port = tempPath("tw_printer_port.txt");
  DeleteFileA(port.c_str());
  HKEY key;
  REQUIRE(RegCreateKeyExA(HKEY_CURRENT_USER, "Printers", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                          &key, nullptr) == ERROR_SUCCESS);
  // The value has the form name,driver,port, and the routine must take the part behind the second
  // comma.
  const std::string entry = "Tarnwick test printer,winspool," + port;
  // The size of a REG_SZ value includes its ending zero, hence the added 1.
  RegSetValueExA(key, "Device", 0, REG_SZ, reinterpret_cast<const BYTE*>(entry.c_str()),
                 entry.size() + 1);
  const struct {
    const char* text;
    // eax must hold the number of bytes written, which is 0 for the empty text.
    uint32_t written;
  } prints[] = {{"hello ", 6}, {"", 0}, {"printer", 7}};
  for (const auto& p : prints) {
    Registers regs{0, 0, static_cast<uint32_t>(strlen(p.text)), 0, u32(p.text), 0};
    regcall(hLPRINT, &regs);
    CHECK(regs.eax == p.written);
  }
  RegDeleteValueA(key, "Device");
  RegCloseKey(key);
  RegDeleteKeyA(HKEY_CURRENT_USER, "Printers");

  // Sharing for writing lets this open succeed even while a handle for writing to the port is
  // still held.
  HANDLE file = CreateFileA(port.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  char content[64] = {};
  DWORD got = 0;
  ReadFile(file, content, sizeof content - 1, &got, nullptr);
  CloseHandle(file);
  // The 6 and 7 bytes follow each other, so a later print must append and not start the file
  // again.
  CHECK(std::string(content, got) == "hello printer");
}
