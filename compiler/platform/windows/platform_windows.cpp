// The Windows side of the platform services (tarn.exe): files, directories, the clock
// and the console. Child processes are in child_process.cpp.
#include <windows.h>

#include <algorithm>

#include "interrupt_files.h"
#include "platform.h"

namespace tarn::platform {
namespace {

InterruptFiles interruptFiles;

// Runs on the system's handler thread: disarms itself, deletes the files and reports
// the event as handled, so that the compile goes on.
BOOL WINAPI onConsoleEvent(DWORD) {
  ::SetConsoleCtrlHandler(onConsoleEvent, FALSE);
  interruptFiles.removeAll(::DeleteFileA);
  return TRUE;
}

DWORD attributes(const std::string& path) {
  if (path.empty()) return INVALID_FILE_ATTRIBUTES;
  return ::GetFileAttributesA(nativePath(path).c_str());
}

}  // namespace

std::string nativePath(const std::string& path) {
  std::string native = path;
  std::replace(native.begin(), native.end(), '/', '\\');
  return native;
}

// The directory of the executable file itself: the first word of the command line
// would name no directory when tarn.exe was found through PATH.
std::string executableDirectory() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameA(nullptr, path.data(), path.size());
    if (length == 0) return currentDirectory() + "\\";
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return path.substr(0, path.find_last_of("\\/") + 1);
}

std::string currentDirectory() {
  std::string path(::GetCurrentDirectoryA(0, nullptr), '\0');
  path.resize(::GetCurrentDirectoryA(path.size(), path.data()));
  // Only a drive's root ("C:\") carries a separator at the end.
  if (!path.empty() && isSeparator(path.back())) path.pop_back();
  return path;
}

bool changeDirectory(const std::string& path) {
  return ::SetCurrentDirectoryA(nativePath(path).c_str()) != 0;
}

bool isFile(const std::string& path) {
  const DWORD found = attributes(path);
  return found != INVALID_FILE_ATTRIBUTES && (found & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool exists(const std::string& path) {
  return attributes(path) != INVALID_FILE_ATTRIBUTES;
}

void removeFile(const std::string& path) {
  ::DeleteFileA(nativePath(path).c_str());
}

std::uint32_t tickMilliseconds() {
  return ::GetTickCount();
}

void tuneAllocator() {}

void setConsoleTitle(const std::string& title) {
  ::SetConsoleTitleA(title.c_str());
}

void setConsoleInputMode(unsigned mode) {
  ::SetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), mode);
}

void deleteFilesOnInterrupt(const std::vector<std::string>& paths) {
  interruptFiles.set(paths);
  ::SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

}  // namespace tarn::platform
