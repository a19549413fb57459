// The Linux (POSIX) side of the platform services.
#include <malloc.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>

#include "interrupt_files.h"
#include "platform.h"

// Maps the platform services onto POSIX calls. Paths from callers pass through nativePath before
// they reach the system, so either separator works, and the file queries share statPath, where an
// empty path counts as missing. deleteFilesOnInterrupt fills interruptFiles in normal flow; the
// SIGINT handler reads it later.
extern char** environ;

namespace tarn::platform {
namespace {

bool statPath(const std::string& path, struct stat& info) {
  return !path.empty() && ::stat(nativePath(path).c_str(), &info) == 0;
}

InterruptFiles interruptFiles;

// The default action comes back first, so a second Ctrl+C ends the process.
void onInterrupt(int) {
  ::signal(SIGINT, SIG_DFL);
  interruptFiles.removeAll(::unlink);
}

}  // namespace

std::string nativePath(const std::string& path) {
  std::string native = path;
  std::replace(native.begin(), native.end(), '\\', '/');
  return native;
}

std::string executableDirectory() {
  std::array<char, PATH_MAX> buffer{};
  const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0) return currentDirectory() + "/";
  const std::string path(buffer.data(), static_cast<std::size_t>(length));
  // The + 1 keeps the slash: "/opt/bin/x" gives "/opt/bin/".
  return path.substr(0, path.find_last_of('/') + 1);
}

std::string currentDirectory() {
  std::array<char, PATH_MAX> buffer{};
  if (::getcwd(buffer.data(), buffer.size()) == nullptr) return ".";
  return buffer.data();
}

bool changeDirectory(const std::string& path) {
  return ::chdir(nativePath(path).c_str()) == 0;
}

bool isFile(const std::string& path) {
  struct stat info {};
  return statPath(path, info) && S_ISREG(info.st_mode);
}

bool exists(const std::string& path) {
  struct stat info {};
  return statPath(path, info);
}

void removeFile(const std::string& path) {
  ::unlink(nativePath(path).c_str());
}

std::uint32_t tickMilliseconds() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  const auto ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                  static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
  // Keeps the low 32 bits, so the value restarts at 0 after about 49.7 days.
  return static_cast<std::uint32_t>(ms);
}

bool runAndWait(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  // The pointers borrow argv's strings, which outlive the spawn; word 0 stays as written, and only
  // the path to start takes the native form.
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  const std::string program = nativePath(argv.front());
  pid_t child = 0;
  // posix_spawn does not search PATH: a bare name is looked up in the current directory.
  if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, args.data(), environ) != 0) {
    return false;
  }
  int status = 0;
  // A signal handler can cut the wait short with EINTR; waiting again keeps the caller from
  // reading the child's files too early.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return true;
}

void tuneAllocator() {
#ifdef __GLIBC__
  constexpr int kTopPad = 64 << 20;
  constexpr int kLargestMmapThreshold = 32 << 20;  // the library's upper limit
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
  mallopt(M_MMAP_THRESHOLD, kLargestMmapThreshold);
  mallopt(M_TOP_PAD, kTopPad);
#endif
}

void setConsoleTitle(const std::string&) {}

void setConsoleInputMode(unsigned) {}

void deleteFilesOnInterrupt(const std::vector<std::string>& paths) {
  // The list must be complete before the handler that reads it is armed.
  interruptFiles.set(paths);
  ::signal(SIGINT, onInterrupt);
}

}  // namespace tarn::platform
