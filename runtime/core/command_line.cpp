// Command-line words and the program's directory: hCOMMAND, hCMDCNT and hPATH.
//
// The process's command line is split into words at blanks; a word that starts with a
// double quote runs to the next double quote (or the end), the quotes not being part of
// it, so blanks inside quotes do not end it. Word 0 is the program. hCOMMAND (n) copies
// word n into a temporary; a negative n or a missing word gives the empty twNull.
// hCMDCNT counts the non-empty words after the program, stopping at the first empty one
// (an empty quoted argument ends the count).
//
// hPATH gives the directory of the running program with its final backslash. It is
// taken from the module's own file name rather than from command-line word 0: a
// program started through the search path, or by a bare name, has no directory in its
// command line, and would otherwise get an empty or wrong directory.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "buffers.h"

namespace {

// The start and length of word n of `line`; length 0 when there is none.
Text findWord(const char* line, int32_t n) {
  const char* at = line;
  for (int32_t index = 0;; ++index) {
    while (*at == ' ') ++at;
    if (*at == 0) return {at, 0};
    const bool quoted = *at == '"';
    if (quoted) ++at;
    const char* start = at;
    while (*at != 0 && (quoted ? *at != '"' : *at != ' ')) ++at;
    const Text word{start, static_cast<uint32_t>(at - start)};
    if (quoted && *at == '"') ++at;
    if (index == n) return word;
  }
}

}  // namespace

extern "C" {

Text twCommandWord(int32_t n) {
  if (n < 0) return {twNull, 0};
  const Text word = findWord(GetCommandLineA(), n);
  if (word.length == 0) return {twNull, 0};
  return twResult(word.address, static_cast<int32_t>(word.length));
}

int32_t twCommandCount() {
  const char* line = GetCommandLineA();
  int32_t count = 0;
  while (findWord(line, count + 1).length != 0) ++count;
  return count;
}

Text twProgramDirectory() {
  char path[MAX_PATH + 1];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  int32_t end = 0;
  for (DWORD i = 0; i < length && i < MAX_PATH; ++i) {
    if (path[i] == '\\') end = static_cast<int32_t>(i) + 1;
  }
  return twResult(path, end);
}
}
