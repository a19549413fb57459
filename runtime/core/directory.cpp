// hDIR$: a directory listing, one name per call.
//
// esi = a pattern starts a new listing (the mask in eax is kept, an earlier search is
// closed, the directory record twFILEREC cleared); esi = 0 continues the last one. A
// match is returned when the mask is 0 or shares a bit with the match's attributes;
// others are skipped. The match's find-data record is copied to twFILEREC (318 bytes:
// attributes at 0, the name at 44) and its name returned in a temporary. At the end of
// the listing the record is cleared, the search closed and the empty text returned.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "buffers.h"

extern "C" char twFILEREC[];

namespace {

constexpr uint32_t kRecordSize = 318;

HANDLE search = INVALID_HANDLE_VALUE;
uint32_t attributeMask = 0;

void closeSearch() {
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
  search = INVALID_HANDLE_VALUE;
  memset(twFILEREC, 0, kRecordSize);
}

bool wanted(const WIN32_FIND_DATAA& found) {
  return attributeMask == 0 || (found.dwFileAttributes & attributeMask) != 0;
}

}  // namespace

extern "C" Text twDirectoryEntry(const char* pattern, uint32_t mask) {
  WIN32_FIND_DATAA found;
  bool more;
  if (pattern) {
    attributeMask = mask;
    closeSearch();
    search = FindFirstFileA(pattern, &found);
    more = search != INVALID_HANDLE_VALUE;
  } else {
    more = search != INVALID_HANDLE_VALUE && FindNextFileA(search, &found);
  }
  while (more && !wanted(found)) more = FindNextFileA(search, &found);
  if (!more) {
    closeSearch();
    return {twNull, 0};
  }
  memcpy(twFILEREC, &found, kRecordSize);
  return twResult(found.cFileName, static_cast<int32_t>(twTextLength(found.cFileName)));
}
