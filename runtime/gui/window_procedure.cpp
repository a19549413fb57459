// wPROC, the window procedure of the form class: turns messages into calls of the
// program's event handlers. A handler is a procedure without parameters; before the
// call the message is stored in hWnd, uMsg, wParam, lParam (and nCode where it has
// one). A message whose handler slot is empty takes the default path: the window's
// OnMessage handler when it has one and returns non-zero, else DefWindowProcA.
#include "dialogs.h"
#include "gui.h"
// After windows.h, which it needs.
#include <commctrl.h>

namespace {

constexpr uint32_t kIndexMask = 0xFFF;

// Whether the window is minimised to the tray (hidden, icon shown).
bool inTray = false;

struct Message {
  HWND window;
  UINT id;
  WPARAM wparam;
  LPARAM lparam;
};

void setGlobals(HWND window, const Message& m) {
  hWnd = window;
  uMsg = m.id;
  wParam = m.wparam;
  lParam = m.lparam;
}

// The record in slot `index` of the object table, 0 for an index not handed out (the
// index comes from a message and may be anything).
void* slotRecord(uint32_t index) {
  index &= kIndexMask;
  if (static_cast<int32_t>(index) > wID) return nullptr;
  return winaddr[index];
}

// Calls `handler` for the window when both exist; false when there was nothing to call.
bool callSlot(HWND window, uint32_t handler, const Message& m) {
  if (handler == 0) return false;
  setGlobals(window, m);
  twCallHandler(handler);
  return true;
}

bool callSlot(const WindowRecord* r, uint32_t WindowRecord::*slot, const Message& m) {
  return r != nullptr && callSlot(reinterpret_cast<HWND>(r->handle), r->*slot, m);
}

LRESULT defaultPath(const Message& m) {
  const WindowRecord* r = twFindRecord(m.window);
  if (r != nullptr && r->onMessage != 0) {
    setGlobals(m.window, m);
    if (const LRESULT result = twCallHandler(r->onMessage)) return result;
  }
  return DefWindowProcA(m.window, m.id, m.wparam, m.lparam);
}

LRESULT afterSlot(bool called, const Message& m) {
  return called ? 0 : DefWindowProcA(m.window, m.id, m.wparam, m.lparam);
}

LRESULT controlColour(const Message& m) {
  const WindowRecord* r = twFindRecord(reinterpret_cast<HWND>(m.lparam));
  if (r == nullptr || !(r->style & tw::gui::kChildStyle)) return defaultPath(m);
  HDC dc = reinterpret_cast<HDC>(m.wparam);
  if (r->textColor != 0) SetTextColor(dc, r->textColor);
  if (r->brush == 0) return defaultPath(m);
  LOGBRUSH brush = {};
  GetObjectA(reinterpret_cast<HGDIOBJ>(r->brush), sizeof brush, &brush);
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, brush.lbColor);
  return r->brush;
}

LRESULT resized(const Message& m) {
  WindowRecord* r = twFindRecord(m.window);
  if (r == nullptr) return DefWindowProcA(m.window, m.id, m.wparam, m.lparam);
  twSrc = r;
  twGetRect();
  if (r->statusBar != 0) MoveWindow(reinterpret_cast<HWND>(r->statusBar), 0, 0, 0, 0, TRUE);
  return afterSlot(callSlot(r, &WindowRecord::onResize, m), m);
}

// A form with a Color paints its background with it (the class brush is the system's
// button face for every form).
LRESULT erasedBackground(const Message& m) {
  const WindowRecord* r = twFindRecord(m.window);
  if (r == nullptr || r->brush == 0 || (r->style & tw::gui::kChildStyle)) return defaultPath(m);
  RECT client;
  GetClientRect(m.window, &client);
  FillRect(reinterpret_cast<HDC>(m.wparam), &client, reinterpret_cast<HBRUSH>(r->brush));
  return 1;
}

LRESULT minimisedToTray(const Message& m) {
  if (inTray || twTray == nullptr) return defaultPath(m);
  HWND window = reinterpret_cast<HWND>(twTray->window);
  twTray->icon = GetClassLongA(window, GCL_HICONSM);
  Shell_NotifyIconA(NIM_ADD, reinterpret_cast<NOTIFYICONDATAA*>(twTray));
  ShowWindow(window, SW_HIDE);
  inTray = true;
  return 1;
}

LRESULT painted(const Message& m) {
  const WindowRecord* r = twFindRecord(m.window);
  if (r == nullptr || r->onPaint == 0) return DefWindowProcA(m.window, m.id, m.wparam, m.lparam);
  setGlobals(m.window, m);
  PAINTSTRUCT paint;
  twDC = BeginPaint(m.window, &paint);
  twCallHandler(r->onPaint);
  EndPaint(m.window, &paint);
  twDC = 0;
  return 0;
}

LRESULT ownerDrawn(const Message& m) {
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(m.lparam);
  if (item->CtlType == ODT_MENU || m.wparam != item->CtlID) return defaultPath(m);
  twDC = item->hDC;
  const WindowRecord* r = twFindRecord(item->hwndItem);
  if (r == nullptr || r->onPaint == 0) return DefWindowProcA(m.window, m.id, m.wparam, m.lparam);
  setGlobals(reinterpret_cast<HWND>(r->handle), m);
  twCallHandler(r->onPaint);
  return 1;
}

LRESULT notified(const Message& m) {
  const auto* header = reinterpret_cast<const NMHDR*>(m.lparam);
  const WindowRecord* r = twFindRecord(header->hwndFrom);
  if (r != nullptr && r->onMessage != 0) {
    setGlobals(reinterpret_cast<HWND>(r->handle), m);
    return twCallHandler(r->onMessage);
  }
  if (m.wparam == header->idFrom && header->code == static_cast<UINT>(NM_CLICK)) {
    nCode = NM_CLICK;
    const auto* clicked = static_cast<const WindowRecord*>(slotRecord(m.wparam));
    if (callSlot(clicked, &WindowRecord::onClick, m)) return 0;
  }
  return defaultPath(m);
}

// Menu commands carry 8000 + the item's index and run the item's handler (kept in
// dwItemData); other commands run the OnClick handler of the control with that index.
LRESULT command(const Message& m) {
  nCode = HIWORD(m.wparam);
  uint32_t index = LOWORD(m.wparam);
  bool called;
  if (index >= tw::gui::kFirstMenuCommand) {
    const auto* item =
        static_cast<const MenuItemRecord*>(slotRecord(index - tw::gui::kFirstMenuCommand));
    called = item != nullptr && callSlot(m.window, item->itemData, m);
  } else {
    called =
        callSlot(static_cast<const WindowRecord*>(slotRecord(index)), &WindowRecord::onClick, m);
  }
  return afterSlot(called, m);
}

LRESULT scrolled(const Message& m) {
  const WindowRecord* r = twFindRecord(reinterpret_cast<HWND>(m.lparam));
  if (r == nullptr || r->onClick == 0) return defaultPath(m);
  const uint32_t code = LOWORD(m.wparam);
  hWnd = reinterpret_cast<HWND>(m.lparam);
  uMsg = WM_COMMAND;
  nCode = code;
  wParam = (code << 16) | (r->id & 0xFFFF);
  lParam = static_cast<int16_t>(HIWORD(m.wparam));
  twCallHandler(r->onClick);
  return 0;
}

// Input of any object, tagged with its index in the high word of wParam (the main
// form's own input is untagged and so addresses index 0).
LRESULT input(const Message& m, uint32_t WindowRecord::*slot) {
  const auto* r = static_cast<const WindowRecord*>(slotRecord(HIWORD(m.wparam)));
  Message untagged = m;
  untagged.wparam = LOWORD(m.wparam);
  callSlot(r, slot, untagged);
  return 0;
}

uint32_t WindowRecord::*inputSlot(UINT id) {
  switch (id) {
    case WM_KEYDOWN:
      return &WindowRecord::onKeyDown;
    case WM_KEYUP:
      return &WindowRecord::onKeyUp;
    case WM_MOUSEMOVE:
      return &WindowRecord::onMouseMove;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      return &WindowRecord::onMouseDown;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      return &WindowRecord::onMouseUp;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      return &WindowRecord::onDblClick;
    default:
      return nullptr;
  }
}

LRESULT parentNotified(const Message& m) {
  if (!(m.wparam & 0x200)) return defaultPath(m);
  nCode = 0;
  Message mouse = m;
  mouse.id = WM_MOUSEMOVE;
  mouse.wparam = 0;
  const auto* mainForm = static_cast<const WindowRecord*>(slotRecord(0));
  return afterSlot(callSlot(mainForm, &WindowRecord::onMouseDown, mouse), m);
}

LRESULT trayCallback(const Message& m) {
  TrayRecord* tray = twTray;
  if (tray == nullptr) return defaultPath(m);
  HWND window = reinterpret_cast<HWND>(tray->window);
  if (static_cast<uint32_t>(m.lparam) == tray->restoreMessage && window != 0) {
    inTray = false;
    ShowWindow(window, SW_SHOWNORMAL);
    SetForegroundWindow(window);
    Shell_NotifyIconA(NIM_DELETE, reinterpret_cast<NOTIFYICONDATAA*>(tray));
    return 0;
  }
  if (m.lparam == WM_RBUTTONDOWN && callSlot(window, tray->onRightClick, m)) return 0;
  return defaultPath(m);
}

}  // namespace

extern "C" LRESULT CALLBACK wPROC(HWND window, UINT id, WPARAM wparam, LPARAM lparam) {
  const Message m{window, id, wparam, lparam};
  if (twFindNotification(id, lparam)) return 0;
  if (id >= WM_CTLCOLORMSGBOX && id <= WM_CTLCOLORSTATIC) return controlColour(m);
  if (uint32_t WindowRecord::*slot = inputSlot(id)) return input(m, slot);
  switch (id) {
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_SIZE:
      if (wparam == SIZE_RESTORED || wparam == SIZE_MAXIMIZED) return resized(m);
      if (wparam == SIZE_MINIMIZED) return minimisedToTray(m);
      return defaultPath(m);
    case WM_PAINT:
      return painted(m);
    case WM_ERASEBKGND:
      return erasedBackground(m);
    case WM_CLOSE:
      return afterSlot(callSlot(twFindRecord(window), &WindowRecord::onClose, m), m);
    case WM_SHOWWINDOW:
      if (wparam == 0) return defaultPath(m);
      return afterSlot(callSlot(twFindRecord(window), &WindowRecord::onShow, m), m);
    case WM_DRAWITEM:
      return ownerDrawn(m);
    case WM_NOTIFY:
      return notified(m);
    case WM_COMMAND:
      return command(m);
    case WM_HSCROLL:
    case WM_VSCROLL:
      return scrolled(m);
    case WM_PARENTNOTIFY:
      return parentNotified(m);
    case tw::gui::kTrayCallback:
      return trayCallback(m);
    default:
      return defaultPath(m);
  }
}
