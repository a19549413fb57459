// hLPRINT: esi, ecx = text, written to the printer port; eax = bytes written.
//
// The port is found once, at the first call: the first value of the current user's
// registry key "Printers" (a text such as "name,driver,port"); its third
// comma-separated field names the port, "lpt1" when the text or the field is empty.
// The port is opened for writing with shared reading (opened if it exists, created
// otherwise) and kept for the rest of the run; a failed open is not retried, and
// writes then transfer 0 bytes.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "string_routines.h"

namespace {

constexpr char kPrintersKey[] = "Printers";
constexpr char kDefaultPort[] = "lpt1";
constexpr REGSAM kReadAccess = 0x2001F;
constexpr DWORD kValueSize = 256;
constexpr int32_t kPortField = 3;

HANDLE printer = nullptr;

// The first value of HKCU\Printers as text, empty when there is none.
void readPrinterEntry(char* data) {
  data[0] = 0;
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kPrintersKey, 0, kReadAccess, &key) != ERROR_SUCCESS) {
    return;
  }
  char name[kValueSize];
  DWORD nameSize = kValueSize;
  DWORD dataSize = kValueSize - 1;
  DWORD type;
  if (RegEnumValueA(key, 0, name, &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(data),
                    &dataSize) == ERROR_SUCCESS) {
    data[dataSize] = 0;
  } else {
    data[0] = 0;
  }
  RegCloseKey(key);
}

HANDLE openPrinter() {
  char entry[kValueSize];
  readPrinterEntry(entry);
  char port[kValueSize];
  const Text field = twField(kPortField, ",", 1, entry, static_cast<int32_t>(twTextLength(entry)));
  const char* name = kDefaultPort;
  if (field.length > 0) {
    memcpy(port, field.address, field.length);
    port[field.length] = 0;
    name = port;
  }
  return CreateFileA(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

extern "C" uint32_t twPrint(const char* text, int32_t length) {
  if (!printer) printer = openPrinter();
  DWORD written = 0;
  if (length > 0) WriteFile(printer, text, static_cast<DWORD>(length), &written, nullptr);
  return written;
}
