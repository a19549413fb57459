// REGISTRY objects: a root key, the key opened under it, counts of its subkeys and
// values, and buffers for the last enumerated name, its class, its data and its
// last-write time (864 bytes, laid out below). The register routines act on the
// object in twSrc or in ebx; nothing is raised, system result codes go to ERROR.
//
// Every text stored in the object is cut to its buffer (path 255 bytes + 0, names 255,
// class 43, data 256): no write goes past a buffer.
//
// Our additions, for the members that write and look up values:
//   rWRITEVALUE (object, value name, type, data, length): sets a value of the open key
//     (REG_SZ texts get their 0 byte); eax = the result code, also at ERROR.
//   rLOOKUP (name, length), object in twSrc: with no open key, opens the key of that
//     path for reading (CURRENTKEY tells whether it exists); with an open key, reads its
//     value of that name into the data area (type, length), a missing value leaving the
//     area zeroed. eax = the result code.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "buffers.h"
#include "files.h"

namespace {

constexpr DWORD kClassSize = 44;
constexpr DWORD kTextSize = 256;
constexpr REGSAM kWriteAccess = 0x1F003F;
constexpr REGSAM kReadAccess = 0x2001F;

struct Registry {
  HKEY root;         // ROOTKEY
  HKEY key;          // CURRENTKEY, 0 when none is open
  LONG error;        // ERROR: result code of the last system call
  DWORD index;       // INDEX of the enumeration; the disposition after a create
  DWORD subkeys;     // KEYITEMCOUNT
  DWORD values;      // VALUEITEMCOUNT
  DWORD classSize;   // class buffer size in, class length out
  DWORD pathLength;  // length of the path text
  DWORD nameSize;    // name buffer size in, name length out
  DWORD dataSize;    // data buffer size in, data length out (GETDATASIZE)
  DWORD type;        // data type of the last value (TYPE)
  char className[kClassSize];
  char path[kTextSize];
  char name[kTextSize];
  unsigned char data[kTextSize];
  FILETIME written;  // last-write time of the key or the last enumerated subkey
};
static_assert(sizeof(Registry) == 864, "a REGISTRY object is 864 bytes");
static_assert(__builtin_offsetof(Registry, data) == 600, "DWORD reads the value at 600");
static_assert(__builtin_offsetof(Registry, written) == 856, "DATE reads the time at 856");

Registry* current() {
  return reinterpret_cast<Registry*>(twSrc);
}

// Copies at most size - 1 bytes and a 0 byte.
void copyText(char* to, DWORD size, const char* text, int32_t length) {
  if (length < 0) length = 0;
  if (static_cast<DWORD>(length) >= size) length = static_cast<int32_t>(size) - 1;
  memcpy(to, text, static_cast<size_t>(length));
  to[length] = 0;
}

Text textOf(const char* text) {
  return {text, twTextLength(text)};
}

}  // namespace

extern "C" {

TW_STDCALL void rCLOSEKEY(Registry* r) {
  if (r->key) RegCloseKey(r->key);
  memset(reinterpret_cast<char*>(r) + 4, 0, sizeof(Registry) - 4);
}

void twRegData(Registry* r) {
  r->classSize = kClassSize;
  r->nameSize = kTextSize;
  r->dataSize = kTextSize;
}

TW_STDCALL LONG rOPENKEY(Registry* r, const char* path, int32_t length, int32_t mode) {
  rCLOSEKEY(r);
  char keyPath[kTextSize];
  copyText(keyPath, kTextSize, path, length);
  LONG result = ERROR_INVALID_FUNCTION;
  if (mode == 1) {
    result = RegCreateKeyExA(r->root, keyPath, 0, r->className, 0, kWriteAccess, nullptr, &r->key,
                             &r->index);
    if (result != ERROR_SUCCESS) rCLOSEKEY(r);
  }
  if (result != ERROR_SUCCESS) {
    result = RegOpenKeyExA(r->root, keyPath, 0, kReadAccess, &r->key);
  }
  if (result != ERROR_SUCCESS) {
    r->key = nullptr;
    return r->error = result;
  }
  memcpy(r->path, keyPath, kTextSize);
  r->pathLength = twTextLength(r->path);
  twRegData(r);
  r->error = RegQueryInfoKeyA(r->key, r->className, &r->classSize, nullptr, &r->subkeys, nullptr,
                              nullptr, &r->values, nullptr, nullptr, nullptr, &r->written);
  return r->error;
}

void twRegEnumKey(Registry* r) {
  for (DWORD k = 0; k <= r->index; ++k) {
    twRegData(r);
    r->error = RegEnumKeyExA(r->key, k, r->name, &r->nameSize, nullptr, r->className, &r->classSize,
                             &r->written);
  }
}

void twRegEnumValue(Registry* r) {
  for (DWORD k = 0; k <= r->index; ++k) {
    twRegData(r);
    r->error =
        RegEnumValueA(r->key, k, r->name, &r->nameSize, nullptr, &r->type, r->data, &r->dataSize);
  }
  if (r->error != ERROR_SUCCESS) r->dataSize = 0;
}

Text twKeyItem(int32_t index) {
  Registry* r = current();
  r->index = static_cast<DWORD>(index);
  twRegEnumKey(r);
  if (r->error != ERROR_SUCCESS) r->name[0] = 0;
  return textOf(r->name);
}

Text twValueItem(int32_t index) {
  Registry* r = current();
  r->index = static_cast<DWORD>(index);
  twRegEnumValue(r);
  return {reinterpret_cast<const char*>(r->data), r->dataSize};
}

Text twRegName() {
  return textOf(current()->name);
}
Text twRegClass() {
  return textOf(current()->className);
}
Text twRegPath() {
  return textOf(current()->path);
}
Text twRegValue() {
  Registry* r = current();
  const DWORD length = r->dataSize > kTextSize ? kTextSize : r->dataSize;
  return {reinterpret_cast<const char*>(r->data), length};
}

int32_t twGetValue(const char* name, Registry* r) {
  if (!r->key) return 1;
  r->dataSize = kTextSize;
  r->error = RegQueryValueExA(r->key, name, nullptr, &r->type, r->data, &r->dataSize);
  if (r->error == ERROR_SUCCESS) return 0;
  // VALUEEXISTS reads the type: a missing value must not show the last one's.
  r->type = 0;
  r->dataSize = 0;
  return 1;
}

Text twRegReadString(const char* path, int32_t length) {
  Registry* r = current();
  if (rOPENKEY(r, path, length, 0) != ERROR_SUCCESS) return {twNull, 0};
  r->index = 0;
  twRegEnumValue(r);
  if (r->error != ERROR_SUCCESS) return {twNull, 0};
  r->data[kTextSize - 1] = 0;
  return textOf(reinterpret_cast<const char*>(r->data));
}

TW_STDCALL LONG rWRITEVALUE(Registry* r, const char* name, DWORD type, const void* data,
                            int32_t length) {
  copyText(r->name, kTextSize, name, static_cast<int32_t>(twTextLength(name)));
  if (length < 0) length = 0;
  // A text is stored with its 0 byte, from a copy that surely has one.
  const bool text = type == REG_SZ || type == REG_EXPAND_SZ;
  if (text) data = twTemporaryCopy(data, length)->loc;
  const DWORD size = static_cast<DWORD>(length) + (text ? 1 : 0);
  r->error = r->key ? RegSetValueExA(r->key, r->name, 0, type, static_cast<const BYTE*>(data), size)
                    : ERROR_INVALID_HANDLE;
  return r->error;
}

TW_STDCALL LONG rLOOKUP(const char* name, int32_t length) {
  Registry* r = current();
  if (!r->key) return rOPENKEY(r, name, length, 0);
  copyText(r->name, kTextSize, name, length);
  memset(r->data, 0, kTextSize);
  if (twGetValue(r->name, r) != 0) {
    r->dataSize = 0;
    memset(r->data, 0, kTextSize);
  }
  return r->error;
}
}
