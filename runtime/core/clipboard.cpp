// The CLIPBOARD routines: cbPUTTEXT, cbGETTEXT, cbCLEAR, cbHASFORMAT.
//
// cbPUTTEXT (esi/ecx) empties the clipboard and puts the text there in the format held
// in twCBF (plain text until the program registers another); eax = 1 when it is there,
// else 0. cbGETTEXT (format) returns the text of that format (empty when there is none);
// the text ends at its first 0 byte and never reaches past the clipboard's block.
// cbCLEAR empties the clipboard. cbHASFORMAT (eax = format) is 1 when the clipboard
// holds that format.
//
// Another program may hold the clipboard open for a moment: opening is tried for about
// half a second before the routine gives up with its empty result. The text routines
// open the clipboard for a hidden message window of the runtime, which owns what they
// put there (a clipboard emptied for no window may refuse new data).
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "buffers.h"
#include "runtime.h"

extern "C" uint32_t twCBF;

namespace {

constexpr int kOpenAttempts = 50;
constexpr DWORD kOpenPause = 10;  // milliseconds

HWND owner() {
  static HWND window = nullptr;
  if (window == nullptr) {
    window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
  }
  return window;
}

bool openClipboard() {
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    if (OpenClipboard(owner())) return true;
    Sleep(kOpenPause);
  }
  return false;
}

// A movable block holding the text and a 0 byte, or 0.
HGLOBAL textBlock(const char* text, uint32_t length) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, length + 1);
  if (block == nullptr) return nullptr;
  char* data = static_cast<char*>(GlobalLock(block));
  if (data == nullptr) {
    GlobalFree(block);
    return nullptr;
  }
  memcpy(data, text, length);
  data[length] = 0;
  GlobalUnlock(block);
  return block;
}

}  // namespace

extern "C" uint32_t twClipboardPut(const char* text, uint32_t length) {
  HGLOBAL block = textBlock(text, length);
  if (block == nullptr) return 0;
  if (!openClipboard()) {
    GlobalFree(block);
    return 0;
  }
  EmptyClipboard();
  const bool placed = SetClipboardData(twCBF, block) != nullptr;
  if (!placed) GlobalFree(block);  // the clipboard owns it only once it took it
  CloseClipboard();
  return placed ? 1 : 0;
}

extern "C" Text twClipboardText(uint32_t format) {
  if (!openClipboard()) return {twNull, 0};
  Text result{twNull, 0};
  HANDLE block = GetClipboardData(format);
  const char* data = block != nullptr ? static_cast<const char*>(GlobalLock(block)) : nullptr;
  if (data != nullptr) {
    const SIZE_T size = GlobalSize(block);
    uint32_t length = 0;
    while (length < size && data[length] != 0) ++length;
    result = twResult(data, static_cast<int32_t>(length));
    GlobalUnlock(block);
  }
  CloseClipboard();
  return result;
}

extern "C" uint32_t twClipboardClear() {
  if (!openClipboard()) return 0;
  const bool emptied = EmptyClipboard() != 0;
  CloseClipboard();
  return emptied ? 1 : 0;
}

extern "C" uint32_t twClipboardHas(uint32_t format) {
  return IsClipboardFormatAvailable(format) ? 1 : 0;
}
