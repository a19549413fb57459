// Resources of the running program and whole buffers saved to files: what the
// EXTRACTRESOURCE statement calls.
//
// hEXTRACT (r, name): finds the program's resource of that name (a number below 65536
// names the resource of that number), trying the standard resource types 1 to 10, then
// 21 (animated cursor), then the named types "WAVE", "AVI" and "TYPELIB". Its bytes are
// written at r's position, growing r as needed; r must hold a block. A missing resource
// is run-time error 4, "Resource not found".
//
// fSAVE2FILE (r, name): creates the file (an existing one is replaced; others may read
// it meanwhile), writes r's .len bytes and closes it. eax = the bytes written (0 when
// the file could not be created).
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "buffers.h"
#include "errors.h"
#include "runtime.h"

extern "C" HINSTANCE twInst;

namespace {

const char* const kNamedTypes[] = {"WAVE", "AVI", "TYPELIB"};
constexpr uintptr_t kLastStandardType = 10;
constexpr uintptr_t kAnimatedCursor = 21;

HRSRC findResource(const char* name) {
  for (uintptr_t type = 1; type <= kLastStandardType; ++type) {
    if (HRSRC found = FindResourceA(twInst, name, MAKEINTRESOURCEA(type))) return found;
  }
  if (HRSRC found = FindResourceA(twInst, name, MAKEINTRESOURCEA(kAnimatedCursor))) return found;
  for (const char* type : kNamedTypes) {
    if (HRSRC found = FindResourceA(twInst, name, type)) return found;
  }
  return nullptr;
}

}  // namespace

extern "C" {

TW_STDCALL void hEXTRACT(RAM* r, const char* name) {
  const HRSRC resource = findResource(name);
  if (resource == nullptr) twRuntimeError(twErrResourceNotFound);
  const DWORD size = SizeofResource(twInst, resource);
  const void* bytes = LockResource(LoadResource(twInst, resource));
  if (bytes != nullptr && size > 0) twBufWrite(bytes, r, static_cast<int32_t>(size));
}

TW_STDCALL uint32_t fSAVE2FILE(RAM* r, const char* name) {
  const HANDLE file = CreateFileA(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  DWORD written = 0;
  if (r->len > 0) WriteFile(file, r->loc, static_cast<DWORD>(r->len), &written, nullptr);
  CloseHandle(file);
  return written;
}
}
