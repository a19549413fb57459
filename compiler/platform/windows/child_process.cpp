// Child processes of tarn.exe: the resource tools, the linker and the optimizer.
//
// Each starts with its window hidden and at high priority, and the compiler polls its
// exit state every 10 ms until it has ended; its exit code is never read. The state is
// polled by waiting on the process handle, not by comparing the exit code with
// STILL_ACTIVE (259), which a tool may also exit with.
//
// Under Wine the home directory's tools may be Linux programs (the wrappers of the LLVM
// tools that the Linux build uses), so that tarn.exe needs nothing installed on the
// Windows side. Wine starts a Linux program when asked to start a file that is not a
// Windows image, but detached: CreateProcess succeeds without a process handle, so there
// is no exit state to poll. Such a program gets one end of a loopback connection as its
// standard input instead; the other end reports the end of the stream once the last
// holder of the program's end has exited: the program and the programs it starts (a
// wrapper's LLVM tool), which inherit its standard input.

// clang-format off
#include <winsock2.h>  // before windows.h, which would bring the older winsock.h
#include <windows.h>
// clang-format on

#include <array>
#include <cstdio>
#include <string_view>

#include "platform.h"

namespace tarn::platform {
namespace {

constexpr DWORD kPollMilliseconds = 10;

// The command line of an argument vector, each word quoted as the C runtime's
// command-line parser reads it back.
std::string quotedWord(const std::string& word) {
  if (!word.empty() && word.find_first_of(" \t\"") == std::string::npos) return word;
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (const char c : word) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    quoted += c;
    backslashes = 0;
  }
  quoted.append(2 * backslashes, '\\');
  return quoted + '"';
}

// The program's file as word 0, then its arguments.
std::string commandLine(const std::string& file, const std::vector<std::string>& argv) {
  std::string line = quotedWord(file);
  for (std::size_t i = 1; i < argv.size(); ++i) line += ' ' + quotedWord(argv[i]);
  return line;
}

// The file that the program name stands for. A name without an extension is looked up
// as a Windows program (".exe"), then as a command script (".cmd"), then as the file of
// that very name (under Wine a Linux program): Windows builds of the tools take over
// from wrappers of the same name.
std::string programFile(const std::string& name) {
  const std::size_t nameStart = name.find_last_of("\\/:") + 1;
  if (name.find('.', nameStart) != std::string::npos) return name;
  for (const char* extension : {".exe", ".cmd"}) {
    if (isFile(name + extension)) return name + extension;
  }
  return name;
}

bool hasExtension(const std::string& file, std::string_view extension) {
  return file.size() >= extension.size() &&
         ::lstrcmpiA(file.c_str() + file.size() - extension.size(), extension.data()) == 0;
}

// A Windows image ("MZ") or a command script, which Windows runs through cmd.exe; under
// Wine anything else is a Linux program.
bool isWindowsProgram(const std::string& file) {
  if (hasExtension(file, ".cmd") || hasExtension(file, ".bat")) return true;
  std::array<char, 2> magic{};
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (in == nullptr) return false;
  const bool read = std::fread(magic.data(), 1, magic.size(), in) == magic.size();
  std::fclose(in);
  return read && magic[0] == 'M' && magic[1] == 'Z';
}

// Both ends of a loopback TCP connection, neither of them inheritable.
class Connection {
 public:
  Connection() {
    if (!socketsStarted()) return;
    const SOCKET listener = newSocket();
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof address;
    auto* name = reinterpret_cast<sockaddr*>(&address);
    if (::bind(listener, name, length) == 0 && ::listen(listener, 1) == 0 &&
        ::getsockname(listener, name, &length) == 0) {
      theirs_ = newSocket();
      if (::connect(theirs_, name, length) == 0) ours_ = ::accept(listener, nullptr, nullptr);
    }
    ::closesocket(listener);
    if (!isOwnPeer()) close();
  }
  ~Connection() { close(); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool open() const { return ours_ != INVALID_SOCKET && theirs_ != INVALID_SOCKET; }
  HANDLE theirs() const { return reinterpret_cast<HANDLE>(theirs_); }
  void closeTheirs() { closeSocket(theirs_); }

  // Polls every 10 ms until the other end is closed; whatever arrives is dropped.
  void waitForEnd() {
    u_long nonBlocking = 1;
    ::ioctlsocket(ours_, FIONBIO, &nonBlocking);
    std::array<char, 256> dropped{};
    for (;;) {
      const int received = ::recv(ours_, dropped.data(), dropped.size(), 0);
      if (received == 0) return;
      if (received > 0) continue;
      if (::WSAGetLastError() != WSAEWOULDBLOCK) return;
      ::Sleep(kPollMilliseconds);
    }
  }

 private:
  static bool socketsStarted() {
    static const bool started = [] {
      WSADATA data{};
      return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
  }
  static SOCKET newSocket() {
    return ::WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
  }
  static void closeSocket(SOCKET& socket) {
    if (socket != INVALID_SOCKET) ::closesocket(socket);
    socket = INVALID_SOCKET;
  }
  // Another local program could have connected to the listener first.
  bool isOwnPeer() const {
    if (!open()) return false;
    sockaddr_in mine{};
    sockaddr_in peer{};
    int mineLength = sizeof mine;
    int peerLength = sizeof peer;
    return ::getsockname(theirs_, reinterpret_cast<sockaddr*>(&mine), &mineLength) == 0 &&
           ::getpeername(ours_, reinterpret_cast<sockaddr*>(&peer), &peerLength) == 0 &&
           mine.sin_port == peer.sin_port && mine.sin_addr.s_addr == peer.sin_addr.s_addr;
  }
  void close() {
    closeSocket(ours_);
    closeSocket(theirs_);
  }

  SOCKET ours_ = INVALID_SOCKET;
  SOCKET theirs_ = INVALID_SOCKET;
};

// Waits for a started process unless it came without a handle, then closes its handles.
void waitForProcess(PROCESS_INFORMATION& started) {
  if (started.hProcess == nullptr) return;
  while (::WaitForSingleObject(started.hProcess, kPollMilliseconds) == WAIT_TIMEOUT) {
  }
  ::CloseHandle(started.hProcess);
  if (started.hThread != nullptr) ::CloseHandle(started.hThread);
}

bool start(const std::string& file, const std::vector<std::string>& argv, STARTUPINFOA& startup,
           PROCESS_INFORMATION& started) {
  std::string command = commandLine(file, argv);
  startup.cb = sizeof startup;
  startup.dwFlags |= STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  return ::CreateProcessA(file.c_str(), command.data(), nullptr, nullptr, TRUE, HIGH_PRIORITY_CLASS,
                          nullptr, nullptr, &startup, &started) != 0;
}

bool runWindowsProgram(const std::string& file, const std::vector<std::string>& argv) {
  STARTUPINFOA startup{};
  PROCESS_INFORMATION started{};
  if (!start(file, argv, startup, started)) return false;
  waitForProcess(started);
  return true;
}

// Under Wine: the program's standard input is the far end of a connection, its output
// goes where the compiler's goes.
bool runLinuxProgram(const std::string& file, const std::vector<std::string>& argv) {
  Connection connection;
  if (!connection.open()) return false;
  STARTUPINFOA startup{};
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = connection.theirs();
  startup.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION started{};
  if (!start(file, argv, startup, started)) return false;
  connection.closeTheirs();
  if (started.hProcess == nullptr) connection.waitForEnd();
  waitForProcess(started);
  return true;
}

}  // namespace

bool runAndWait(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  const std::string file = nativePath(programFile(argv.front()));
  if (!isFile(file)) return false;
  return isWindowsProgram(file) ? runWindowsProgram(file, argv) : runLinuxProgram(file, argv);
}

}  // namespace tarn::platform
