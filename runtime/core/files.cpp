// FILE objects: opening, closing, reading and writing, loading a whole file into a
// buffer and positioning (see files.h for the current-object registers).
//
// A FILE is a RAM: after fOPEN it holds the file handle, the file's size in .len and
// .siz, the open mode, position 0 and no block. After fMAP it also holds a block, and
// reads and writes go to memory until fCLOSE writes the block back (in a write mode).
// A RAM with neither file nor block (a fresh MEMORY object) gets a block on its first
// write.
//
// A failed open leaves the invalid handle in the descriptor (programs may test HANDLE)
// with .len = .siz = 0; every read or write on it then moves 0 bytes and touches no
// memory, positions and sizes read as 0, and fCLOSE clears it without closing.
#define WIN32_LEAN_AND_MEAN
#include "files.h"

#include <windows.h>

#include "buffers.h"
#include "errors.h"

namespace {

// The open modes: 0 read, 1 write, 65535 create (truncating), others read and write.
constexpr int32_t kModeRead = 0;
constexpr int32_t kModeWrite = 1;
constexpr int32_t kModeCreate = 65535;

struct OpenRule {
  DWORD access;
  DWORD creation;
  DWORD hints;
};

OpenRule openRule(int32_t mode) {
  switch (mode) {
    case kModeRead:
      return {GENERIC_READ, OPEN_ALWAYS, 0};
    case kModeWrite:
      return {GENERIC_WRITE, OPEN_ALWAYS, 0};
    case kModeCreate:
      return {GENERIC_WRITE, CREATE_ALWAYS, FILE_FLAG_RANDOM_ACCESS};
    default:
      return {GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS, 0};
  }
}

int64_t filePointer(HANDLE file, int64_t offset, DWORD method) {
  LONG high = static_cast<LONG>(offset >> 32);
  SetLastError(NO_ERROR);
  const DWORD low = SetFilePointer(file, static_cast<LONG>(offset), &high, method);
  if (low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) return 0;
  return (static_cast<int64_t>(high) << 32) | low;
}

int64_t fileSize(HANDLE file) {
  DWORD high = 0;
  const DWORD low = GetFileSize(file, &high);
  if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return 0;
  return (static_cast<int64_t>(high) << 32) | low;
}

void releaseBlock(RAM* r) {
  if (r->memory) {
    GlobalUnlock(r->memory);
    GlobalFree(r->memory);
  }
  r->memory = nullptr;
  r->loc = nullptr;
}

int32_t readMemory(RAM* r, void* address, int32_t count) {
  const int32_t available = twDataLength(r) - r->position;
  if (r->position < 0 || available <= 0) return 0;
  if (count > available) count = available;
  memmove(address, r->loc + r->position, static_cast<size_t>(count));
  r->position += count;
  return count;
}

int32_t writeMemory(RAM* r, const void* address, int32_t count) {
  if (r->position < 0) return 0;
  twBufWrite(address, r, count);
  return count;
}

int32_t readFile(RAM* r, void* address, int32_t count) {
  DWORD moved = 0;
  if (!ReadFile(r->file, address, static_cast<DWORD>(count), &moved, nullptr)) moved = 0;
  r->position += static_cast<int32_t>(moved);
  return static_cast<int32_t>(moved);
}

int32_t writeFile(RAM* r, const void* address, int32_t count) {
  DWORD moved = 0;
  if (!WriteFile(r->file, address, static_cast<DWORD>(count), &moved, nullptr)) moved = 0;
  r->position += static_cast<int32_t>(moved);
  if (r->position > r->len) {
    r->len = r->position;
    r->siz = r->position;
  }
  return static_cast<int32_t>(moved);
}

}  // namespace

extern "C" {

int32_t twDataLength(const RAM* r) {
  if (!r->memory || r->len <= 0) return 0;
  return r->len < r->siz ? r->len : r->siz;
}

bool twHasFile(const RAM* r) {
  return r->file != nullptr && r->file != INVALID_HANDLE_VALUE;
}

int32_t twReadWrite(RAM* r, void* address, int32_t count, int32_t write) {
  if (count <= 0) return 0;
  // A MEMORY object gets its block with its first write.
  const bool memoryObject = r->memory || (write && r->file == nullptr);
  if (memoryObject) return write ? writeMemory(r, address, count) : readMemory(r, address, count);
  if (!twHasFile(r)) return 0;
  return write ? writeFile(r, address, count) : readFile(r, address, count);
}

int32_t twBytesAvailable(const RAM* r) {
  int64_t available = 0;
  if (r->memory) {
    available = r->position < 0 ? 0 : static_cast<int64_t>(twDataLength(r)) - r->position;
  } else if (twHasFile(r)) {
    available = fileSize(r->file) - filePointer(r->file, 0, FILE_CURRENT);
  }
  if (available <= 0) return 0;
  return available > INT32_MAX ? INT32_MAX : static_cast<int32_t>(available);
}

TW_STDCALL void fOPEN(const char* name, int32_t mode) {
  RAM* r = twDst;
  releaseBlock(r);  // a buffer the object held before is not leaked
  const OpenRule rule = openRule(mode);
  r->file = CreateFileA(name, rule.access, FILE_SHARE_READ, nullptr, rule.creation,
                        FILE_ATTRIBUTE_NORMAL | rule.hints, nullptr);
  const int32_t size = twHasFile(r) ? static_cast<int32_t>(fileSize(r->file)) : 0;
  r->position = 0;
  r->len = size;
  r->siz = size;
  r->mode = mode;
}

int32_t twClose() {
  RAM* r = twDst;
  if (r->file == nullptr) return 0;
  if (twHasFile(r)) {
    if (r->memory && r->mode != kModeRead) {
      filePointer(r->file, 0, FILE_BEGIN);
      DWORD written = 0;
      const int32_t length = twDataLength(r);
      if (length > 0) WriteFile(r->file, r->loc, static_cast<DWORD>(length), &written, nullptr);
    }
    CloseHandle(r->file);
  }
  releaseBlock(r);
  memset(r, 0, sizeof(RAM));
  return 0;
}

TW_STDCALL int32_t fREADWRI(RAM* r, void* address, int32_t count, int32_t write) {
  return twReadWrite(r, address, count, write);
}

TW_STDCALL void fWRITELINE(const char* text, int32_t count) {
  static const char kLineEnd[] = {13, 10};
  twReadWrite(twDst, const_cast<char*>(text), count, 1);
  twReadWrite(twDst, const_cast<char*>(kLineEnd), 2, 1);
}

TW_STDCALL void fLOAD(RAM* r, const char* name) {
  const HANDLE file = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  const bool open = file != INVALID_HANDLE_VALUE;
  const int64_t size = open ? fileSize(file) : 0;
  if (size >= INT32_MAX - 64) twRuntimeError(twErrInsufficientMemory);
  twBufInit(r, static_cast<int32_t>(size));
  DWORD got = 0;
  if (open && size > 0 && !ReadFile(file, r->loc, static_cast<DWORD>(size), &got, nullptr)) {
    got = 0;
  }
  if (open) CloseHandle(file);
  r->file = nullptr;
  r->position = 0;
  r->len = static_cast<int32_t>(got);
  r->siz = static_cast<int32_t>(got);
  r->loc[got] = 0;
}

char* twMap(RAM* r) {
  if (!r->memory) {
    const int32_t size = r->len > 0 ? r->len : 0;
    twBufInit(r, size);
    DWORD got = 0;
    if (twHasFile(r) && size > 0 &&
        !ReadFile(r->file, r->loc, static_cast<DWORD>(size), &got, nullptr)) {
      got = 0;
    }
    r->position = 0;
    r->len = static_cast<int32_t>(got);
    r->siz = static_cast<int32_t>(got);
    r->loc[got] = 0;
  }
  return r->loc;
}

int64_t twGetPosition() {
  return twHasFile(twSrc) ? filePointer(twSrc->file, 0, FILE_CURRENT) : 0;
}

void twSetPosition(int64_t position) {
  RAM* r = twDst;
  r->position = static_cast<int32_t>(position);
  if (twHasFile(r)) filePointer(r->file, position, FILE_BEGIN);
}

// The size of a mapped file is its block's business: the descriptor keeps .len and the
// block's capacity, which reads of the block rely on.
int64_t twSize() {
  RAM* r = twSrc;
  if (!twHasFile(r)) return 0;
  const int64_t size = fileSize(r->file);
  if (!r->memory) {
    r->len = static_cast<int32_t>(size);
    r->siz = static_cast<int32_t>(size >> 32);
  }
  return size;
}

int32_t twEndOfFile() {
  return twGetPosition() >= twSize() ? 1 : 0;
}
}
