// The helpers that controls share: icons and bitmaps by resource name or system
// ordinal (wLOADICON, wLOADBMP, the Icon/Bmp images of buttons and image controls),
// item texts of lists and list views (wGETITEM, wLVTEXT), the selection of edit
// controls (wSELECTION, wSELECT, wSELTEXT), and the hint window (wHINTWINDOW, wHINT).
#include "controls.h"
// After windows.h (controls.h), which they need.
#include <commctrl.h>
#include <richedit.h>

namespace {

// Above these values a name is the address of a text: the program's own resource.
constexpr uint32_t kLastSystemIcon = 32599;
constexpr uint32_t kLastSystemBitmap = 0x7FFF;

constexpr uint32_t kIconStyle = 0x40;    // BS_ICON
constexpr uint32_t kBitmapStyle = 0x80;  // BS_BITMAP
constexpr uint32_t kStaticIcon = 0x50000103;
constexpr uint32_t kStaticBitmap = 0x5000010E;
constexpr int32_t kCellBufferSize = 4096;

HWND hintWindow = 0;

HWND windowOf(const WindowRecord* r) {
  return reinterpret_cast<HWND>(r->handle);
}

// A rich edit control of the second version counts beyond 64K characters and takes
// the EM_EX... selection messages.
bool isRichEdit2(const WindowRecord* r) {
  return r->className != 0 &&
         lstrcmpiA(reinterpret_cast<const char*>(r->className), "RichEdit20a") == 0;
}

CHARRANGE selectionOf(const WindowRecord* r) {
  CHARRANGE range = {0, 0};
  if (isRichEdit2(r)) {
    SendMessageA(windowOf(r), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  } else {
    SendMessageA(windowOf(r), EM_GETSEL, reinterpret_cast<WPARAM>(&range.cpMin),
                 reinterpret_cast<LPARAM>(&range.cpMax));
  }
  return range;
}

HINSTANCE moduleFor(const char* name, uint32_t lastSystemValue) {
  return reinterpret_cast<uint32_t>(name) > lastSystemValue ? twInst : 0;
}

// The text of a temporary up to its first zero byte.
Text untilZero(RAM* buffer) {
  int32_t length = 0;
  while (length < buffer->siz && buffer->loc[length] != 0) ++length;
  return twBufSetLength(buffer, length);
}

}  // namespace

extern "C" {

HICON twLoadIcon(const char* name) {
  return LoadIconA(moduleFor(name, kLastSystemIcon), name);
}

HBITMAP twLoadBitmap(const char* name) {
  return LoadBitmapA(moduleFor(name, kLastSystemBitmap), name);
}

void twSetImage(WindowRecord* r, bool button) {
  HANDLE image = 0;
  uint32_t type = IMAGE_ICON;
  if (r->icon != 0) {
    r->style = button ? (r->style & ~kBitmapStyle) | kIconStyle : kStaticIcon;
    twSetStyle(r, r->style);
    image = twLoadIcon(reinterpret_cast<const char*>(r->icon));
  }
  // With both set, the bitmap wins.
  if (r->bmp != 0) {
    r->style = button ? (r->style & ~kIconStyle) | kBitmapStyle : kStaticBitmap;
    twSetStyle(r, r->style);
    image = twLoadBitmap(reinterpret_cast<const char*>(r->bmp));
    type = IMAGE_BITMAP;
  }
  if (image == 0) return;
  SendMessageA(reinterpret_cast<HWND>(r->handle), button ? BM_SETIMAGE : STM_SETIMAGE, type,
               reinterpret_cast<LPARAM>(image));
}

// An index without an item answers LB_ERR (-1): like an empty item, the empty string.
Text twGetItem(uint32_t lengthMessage, uint32_t index) {
  const HWND window = reinterpret_cast<HWND>(twSrc->handle);
  const int32_t length = SendMessageA(window, lengthMessage, index, 0);
  RAM* result = twNewTemporary(length > 0 ? length + 1 : 1);
  if (length <= 0) return twBufSetLength(result, 0);
  result->loc[0] = 0;
  SendMessageA(window, lengthMessage - 1, index, reinterpret_cast<LPARAM>(result->loc));
  return untilZero(result);
}

Text twListViewText(int32_t item, int32_t subItem) {
  RAM* result = twNewTemporary(kCellBufferSize);
  result->loc[0] = 0;
  LVITEMA cell = {};
  cell.mask = LVIF_TEXT;
  cell.iItem = item;
  cell.iSubItem = subItem;
  cell.pszText = result->loc;
  cell.cchTextMax = kCellBufferSize;
  SendMessageA(reinterpret_cast<HWND>(twSrc->handle), LVM_GETITEMTEXTA, item,
               reinterpret_cast<LPARAM>(&cell));
  return untilZero(result);
}

HWND twHintWindow() {
  if (hintWindow != 0) return hintWindow;
  InitCommonControls();
  hintWindow =
      CreateWindowExA(0, "tooltips_class32", 0, TTS_ALWAYSTIP | TTS_NOANIMATE, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, twInst, 0);
  return hintWindow;
}

// The tooltip of a control: its text is shown while the mouse rests on the control.
// A control without a window gets none (a tool of handle 0 would be the whole screen).
void twAddHint(const char* text) {
  if (twDst->handle == 0) return;
  TOOLINFOA tool = {};
  tool.cbSize = 40;  // the TOOLINFOA of common controls before version 4.7
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = twHintWindow();
  tool.uId = twDst->handle;
  tool.lpszText = const_cast<char*>(text);
  SendMessageA(tool.hwnd, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

// 0: the selection's start; else its length.
int32_t twSelection(uint32_t length) {
  const CHARRANGE range = selectionOf(twSrc);
  return length ? range.cpMax - range.cpMin : range.cpMin;
}

void twSelect(int32_t start, int32_t length) {
  const WindowRecord* r = twDst;
  if (isRichEdit2(r)) {
    CHARRANGE range = {start, start + length};
    SendMessageA(windowOf(r), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
  } else {
    SendMessageA(windowOf(r), EM_SETSEL, start, start + length);
  }
}

// The selected text: EM_GETSELTEXT of a rich edit control, else the selected part of
// the window text.
Text twSelectedText() {
  const WindowRecord* r = twSrc;
  const CHARRANGE range = selectionOf(r);
  const int32_t length = range.cpMax > range.cpMin ? range.cpMax - range.cpMin : 0;
  if (isRichEdit2(r)) {
    RAM* result = twNewTemporary(length + 1);
    result->loc[0] = 0;
    if (length > 0) {
      SendMessageA(windowOf(r), EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(result->loc));
    }
    return untilZero(result);
  }
  const Text whole = twGetText();  // of twSrc
  const int32_t start = range.cpMin < static_cast<int32_t>(whole.length)
                            ? range.cpMin
                            : static_cast<int32_t>(whole.length);
  const int32_t count = start + length <= static_cast<int32_t>(whole.length)
                            ? length
                            : static_cast<int32_t>(whole.length) - start;
  return twResult(whole.address + start, count);
}
}
