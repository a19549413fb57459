// The message loop (wLOOP), DOEVENTS (wMESSAGE) and the dispatch of one message
// (wDISPATCH). Key and mouse input of every window but the main form is forwarded to
// the main form with the object index in the high word of wParam, so the main form's
// window procedure runs the handlers of all objects.
#include "dialogs.h"
#include "gui.h"

namespace {

bool loopRunning = false;
bool doEventsRunning = false;

bool isForwardedInput(UINT message) {
  return message == WM_KEYDOWN || message == WM_KEYUP ||
         (message >= WM_MOUSEFIRST && message <= WM_MBUTTONDBLCLK);
}

bool classStartsWith(const WindowRecord* r, const char* prefix) {
  const char* name = reinterpret_cast<const char*>(r->className);
  if (name == nullptr) name = twClass;
  for (int i = 0; i < 4; ++i) {
    if (name[i] != prefix[i]) return false;
  }
  return true;
}

// Forwards input of another window to the main form; true when the message is finished
// (the window is a form, whose input the main form handles alone).
bool forwardInput(const MSG* message) {
  const WindowRecord* r = twFindRecord(message->hwnd);
  if (r == nullptr) return false;
  const WPARAM tagged = (r->id << 16) | message->wParam;
  // Buttons and tree views capture the mouse while the message is handled: posting
  // lets their own handling finish first.
  if (classStartsWith(r, "BUTT") || classStartsWith(r, "SysT")) {
    PostMessageA(twForm, message->message, tagged, message->lParam);
  } else {
    SendMessageA(twForm, message->message, tagged, message->lParam);
  }
  return classStartsWith(r, twClass);
}

}  // namespace

extern "C" {

void __stdcall wDISPATCH(MSG* message) {
  if (twLoop != 0) {
    twMsg = message;
    if (twCallHandler(twLoop) != 0) return;
  }
  if (message->hwnd != twForm) {
    if (message->message == WM_KEYDOWN && message->wParam == VK_TAB) {
      SendMessageA(twForm, WM_CHAR, VK_TAB, message->lParam);
    } else if (isForwardedInput(message->message) && forwardInput(message)) {
      return;
    }
  }
  if (twDialogMessage(message)) return;
  TranslateMessage(message);
  DispatchMessageA(message);
}

// Runs until WM_QUIT (or a failing GetMessageA, which would otherwise repeat forever);
// returns the quit code. A loop started while one runs returns 0 at once.
uint32_t twMessageLoop() {
  if (loopRunning) return 0;
  loopRunning = true;
  MSG message = {};
  while (GetMessageA(&message, 0, 0, 0) > 0) wDISPATCH(&message);
  loopRunning = false;
  return message.message == WM_QUIT ? message.wParam : 0;
}

// Handles the messages waiting now. A WM_QUIT taken here ends it and is posted again,
// so that the message loop that follows still ends.
void twDoEvents() {
  if (doEventsRunning) return;
  doEventsRunning = true;
  MSG message = {};
  while (PeekMessageA(&message, 0, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(message.wParam);
      break;
    }
    wDISPATCH(&message);
  }
  doEventsRunning = false;
}
}
