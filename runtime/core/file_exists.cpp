// hEXISTS: esi = a path (wildcards allowed). eax = 0 when nothing matches; otherwise
// the first match's attribute bits, or 1 when these are 0, so a directory counts as
// existing too (FILEEXISTS and DIREXISTS mask the directory bit). The search record is
// private: a program that only tests for files need not hold the directory record of
// DIR$, and a DIR$ listing in progress is left alone.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "runtime.h"

extern "C" uint32_t twExists(const char* path) {
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA(path, &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  FindClose(search);
  return found.dwFileAttributes != 0 ? found.dwFileAttributes : 1;
}
