// Window records: creation of forms and windows, the object table, geometry, text and
// style (wCREATE, wFORM, wFIND, wMOVE, wGETRECT, wCENTER, wSHOW, wSETTEXT, wGETTEXT,
// wSTYLE). Creation failures are not checked: Handle stays 0.
#include "buffers.h"
#include "gui.h"

extern "C" {

int32_t twLayout = 0;

// Handle 0 is no window: records not created (or whose creation failed) hold it, and
// must not receive the messages of "no window" (a form's own scroll bars send 0).
WindowRecord* twFindRecord(HWND window) {
  const uint32_t handle = reinterpret_cast<uint32_t>(window);
  if (handle == 0) return nullptr;
  for (WindowRecord** slot = winaddr; *slot != nullptr; ++slot) {
    if ((*slot)->handle == handle) return *slot;
  }
  return nullptr;
}

// The table ends with a zero slot and then the full mark, all bits set: the slot before
// the mark is never handed out.
int32_t twNewObject(void* record) {
  constexpr uint32_t kFullMark = 0xFFFFFFFF;
  if (reinterpret_cast<uint32_t>(winaddr[wID + 2]) == kFullMark) return -1;
  ++wID;
  winaddr[wID] = static_cast<WindowRecord*>(record);
  return wID;
}

// The first object keeps index 0; a record created again keeps its index.
// A full table leaves the ID 0: the window then has no events.
void twGiveIndex(WindowRecord* r) {
  if (r->id == 0 && winaddr[0] != r) {
    const int32_t index = twNewObject(r);
    if (index >= 0) r->id = index;
  }
}

HWND twCreate() {
  WindowRecord* r = twDst;
  twGiveIndex(r);
  if (r->className == 0) r->className = reinterpret_cast<uint32_t>(twClass);
  const uint32_t menuOrId = (r->exStyle & tw::gui::kControlParent) ? 0 : r->id;
  HWND window = CreateWindowExA(r->exStyle, reinterpret_cast<const char*>(r->className),
                                reinterpret_cast<const char*>(r->text), r->style, r->left, r->top,
                                r->width, r->height, reinterpret_cast<HWND>(r->parent),
                                reinterpret_cast<HMENU>(menuOrId), twInst, nullptr);
  r->handle = reinterpret_cast<uint32_t>(window);
  r->font = reinterpret_cast<uint32_t>(twFont);
  SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(twFont), 0);
  return window;
}

HWND twCreateForm() {
  twLayout = -20;
  twDst->text = reinterpret_cast<uint32_t>(twApp);
  return twCreateFormWindow();
}

HWND twCreateFormWindow() {
  WindowRecord* r = twDst;
  r->exStyle = tw::gui::kControlParent | (twForm ? tw::gui::kNoParentNotify : 0);
  r->parent = reinterpret_cast<uint32_t>(twForm);
  HWND window = twCreate();
  twParent = window;
  if (twForm == 0) twForm = window;
  return window;
}

void twMove() {
  const WindowRecord* r = twDst;
  MoveWindow(reinterpret_cast<HWND>(r->handle), r->left, r->top, r->width, r->height, TRUE);
}

// A record without a window keeps its geometry (the values its window will get).
void twGetRect() {
  WindowRecord* r = twSrc;
  if (r->handle == 0) return;
  RECT box = {};
  GetWindowRect(reinterpret_cast<HWND>(r->handle), &box);
  r->width = box.right - box.left;
  r->height = box.bottom - box.top;
  if ((r->style & tw::gui::kChildStyle) && r->parent != 0) {
    POINT corner = {box.left, box.top};
    ScreenToClient(reinterpret_cast<HWND>(r->parent), &corner);
    box.left = corner.x;
    box.top = corner.y;
  }
  r->left = box.left;
  r->top = box.top;
}

void twCenter() {
  WindowRecord* r = twDst;
  const int32_t screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int32_t screenHeight = GetSystemMetrics(SM_CYSCREEN);
  if (r->width > screenWidth) r->width = screenWidth;
  if (r->height > screenHeight) r->height = screenHeight;
  r->left = (screenWidth - r->width) / 2;
  r->top = (screenHeight - r->height) / 2;
}

void twShow(WindowRecord* r) {
  HWND window = reinterpret_cast<HWND>(r->handle);
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
}

void twSetText(const char* text) {
  WindowRecord* r = twDst;
  r->text = reinterpret_cast<uint32_t>(text);
  if (r->handle != 0) SetWindowTextA(reinterpret_cast<HWND>(r->handle), text);
}

Text twGetText() {
  const HWND window = reinterpret_cast<HWND>(twSrc->handle);
  const int32_t length = window ? GetWindowTextLengthA(window) : 0;
  RAM* result = twNewTemporary(length + 1);
  const int32_t copied = length > 0 ? GetWindowTextA(window, result->loc, length + 1) : 0;
  return twBufSetLength(result, copied);
}

void twSetStyle(WindowRecord* r, uint32_t style) {
  SetWindowLongA(reinterpret_cast<HWND>(r->handle), GWL_STYLE, style);
}

// Style bits that change the frame (a sizing border, the maximise and minimise boxes):
// set or cleared, then the frame is drawn again.
void twStyleBits(WindowRecord* r, uint32_t bits, uint32_t on) {
  r->style = on ? r->style | bits : r->style & ~bits;
  HWND window = reinterpret_cast<HWND>(r->handle);
  if (window == 0) return;
  SetWindowLongA(window, GWL_STYLE, r->style);
  SetWindowPos(window, 0, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// The width (0) or height (1) of the client area of twSrc's window; 0 without one.
int32_t twClientSize(uint32_t height) {
  RECT client = {};
  GetClientRect(reinterpret_cast<HWND>(twSrc->handle), &client);
  return height ? client.bottom : client.right;
}
}
