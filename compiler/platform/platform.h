// The few services of the compiler that differ between operating systems: paths and
// files, the current directory, the millisecond clock, child processes and the console.
// One implementation per system: posix/ (Linux) and windows/ (tarn.exe). On both, "/"
// and "\" separate directories. On Linux console title and input mode are no-ops, and
// Ctrl+C takes the place of the console control events.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarn::platform {

// True for "/" and "\", the directory separators the compiler accepts on every system.
bool isSeparator(char c);

// A path as the user wrote it, in the system's own form (on Linux every "\" becomes
// "/", on Windows every "/" becomes "\"): the form for the external tools.
std::string nativePath(const std::string& path);

// The directory of the running executable, ending in a separator.
std::string executableDirectory();

// The current directory as the system reports it, without a trailing separator.
std::string currentDirectory();
bool changeDirectory(const std::string& path);

// A regular file (a directory does not count).
bool isFile(const std::string& path);
// Anything of that name: file, directory or other.
bool exists(const std::string& path);
// Deletes a file; a missing file is no error.
void removeFile(const std::string& path);
// The whole content of a regular file, or nothing when it cannot be read.
std::optional<std::string> readFile(const std::string& path);

// Milliseconds since system start, wrapping at 2^32 like the Windows tick counter.
std::uint32_t tickMilliseconds();

// Runs a program with the given argument vector (no shell) and waits for it to end.
// Returns false when the program could not be started. Its exit code is not examined:
// callers judge success by the files the program leaves. On Windows the program runs
// with its window hidden and at high priority, and a name without an extension means
// name + ".exe" when there is one, then name + ".cmd" (a command script), else the file
// of that very name (under Wine that may be a Linux program, see
// windows/child_process.cpp).
bool runAndWait(const std::vector<std::string>& argv);

// A compile grows to its peak and then ends: the allocator keeps freed memory for
// reuse and takes memory from the system in large steps instead of page by page.
// Effective with the GNU C library only.
void tuneAllocator();

// Console title and console input mode: effective on Windows only.
void setConsoleTitle(const std::string& title);
void setConsoleInputMode(unsigned mode);

// Arms a one-shot handler for Ctrl+C (on Windows: any console control event) that
// deletes the given files and lets the process go on, as if the event was handled.
void deleteFilesOnInterrupt(const std::vector<std::string>& paths);

}  // namespace tarn::platform
