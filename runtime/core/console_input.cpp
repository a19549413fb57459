// Console input: INKEY$, GET$, INPUT$, PAUSE and the CONSOLE.EVENT record reader.
//
// Keys are read from twStdI. A key gives its character; a key without one (arrows,
// function keys ...) gives two characters, 0 and the key's scan code; keys that only
// modify others (Shift, Ctrl, Alt, the locks, the Windows keys) give nothing. When the
// input is not a console (redirected from a file or pipe) its bytes stand for keys.
//
// - hINKEY$: the next key if one is waiting, else the empty text; never waits.
// - hGET$ (milliseconds) [@4]: waits for the next key, at most that long (0 or less: no
//   limit); the empty text when none came in time.
// - hINPUT$ (count) [@4]: count > 0 reads exactly count characters without echo (fewer
//   at the end of redirected input); count <= 0 reads one line, shown and edited by the
//   console as it is typed, without its CR LF (the INPUT statement reads its line this
//   way). The text is left in buf2 (position and length set) and returned in esi, ecx.
// - hPAUSE: discards pending console input and waits for a key; with redirected input
//   it returns at once, so that scripts never hang and no input is consumed.
// - hCONEVENT: 0 when no console input event is waiting; otherwise reads one event and
//   returns its type, copying the 16 bytes of a key event to twKeyE and of a mouse
//   event to twMseE.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "buffers.h"

extern "C" KEY_EVENT_RECORD twKeyE;
extern "C" MOUSE_EVENT_RECORD twMseE;

namespace {

constexpr int32_t kLineSize = 224;

// Characters of one key, in a buffer of its own until copied into a result.
struct Key {
  char text[2];
  int32_t length = 0;
};

HANDLE input() {
  return reinterpret_cast<HANDLE>(twStdI);
}

bool isConsole(HANDLE handle) {
  DWORD mode;
  return GetConsoleMode(handle, &mode) != 0;
}

bool isModifier(WORD virtualKey) {
  switch (virtualKey) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
    case VK_LWIN:
    case VK_RWIN:
    case VK_APPS:
      return true;
    default:
      return false;
  }
}

// The key of a console input record; length 0 for any other event.
Key keyOf(const INPUT_RECORD& record) {
  Key key;
  if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) return key;
  const KEY_EVENT_RECORD& event = record.Event.KeyEvent;
  if (event.uChar.AsciiChar != 0) {
    key.text[key.length++] = event.uChar.AsciiChar;
  } else if (!isModifier(event.wVirtualKeyCode)) {
    key.text[key.length++] = 0;
    key.text[key.length++] = static_cast<char>(event.wVirtualScanCode);
  }
  return key;
}

// A key from redirected input: one byte if there is one; `wait` false never blocks.
Key byteKey(bool wait) {
  Key key;
  DWORD available = 0;
  if (!wait && GetFileType(input()) == FILE_TYPE_PIPE &&
      (!PeekNamedPipe(input(), nullptr, 0, nullptr, &available, nullptr) || available == 0)) {
    return key;
  }
  DWORD read = 0;
  if (ReadFile(input(), key.text, 1, &read, nullptr) && read == 1) key.length = 1;
  return key;
}

// Whether a console input event arrives within `timeout` ms (0: only one waiting now).
bool eventWithin(DWORD timeout) {
  if (timeout != 0) return WaitForSingleObject(input(), timeout) == WAIT_OBJECT_0;
  DWORD pending = 0;
  return GetNumberOfConsoleInputEvents(input(), &pending) && pending > 0;
}

// The next console key, waiting at most `timeout` ms in all (INFINITE: no limit).
Key consoleKey(DWORD timeout) {
  const DWORD start = GetTickCount();
  for (DWORD left = timeout;;) {
    if (!eventWithin(left)) return {};
    INPUT_RECORD record;
    DWORD read = 0;
    if (!ReadConsoleInputA(input(), &record, 1, &read) || read == 0) return {};
    const Key key = keyOf(record);
    if (key.length > 0) return key;
    if (timeout == INFINITE || timeout == 0) continue;
    const DWORD spent = GetTickCount() - start;
    if (spent >= timeout) return {};
    left = timeout - spent;
  }
}

Key nextKey(DWORD timeout) {
  if (isConsole(input())) return consoleKey(timeout);
  return byteKey(timeout != 0);
}

Text keyResult(const Key& key) {
  if (key.length == 0) return {twNull, 0};
  return twResult(key.text, key.length);
}

// Reads up to `count` bytes without echo, appending them to buf2.
void readCharacters(int32_t count) {
  DWORD mode = 0;
  const bool console = GetConsoleMode(input(), &mode) != 0;
  if (console) SetConsoleMode(input(), mode & ~(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT));
  for (int32_t got = 0; got < count;) {
    char chunk[kLineSize];
    const DWORD wanted = count - got < kLineSize ? count - got : kLineSize;
    DWORD read = 0;
    const BOOL ok = console ? ReadConsoleA(input(), chunk, wanted, &read, nullptr)
                            : ReadFile(input(), chunk, wanted, &read, nullptr);
    if (!ok || read == 0) break;
    twBufWrite(chunk, &buf2, static_cast<int32_t>(read));
    got += static_cast<int32_t>(read);
  }
  if (console) SetConsoleMode(input(), mode);
}

// Reads one line into buf2, without its line end. A console without line input (a mode
// the program may set) ends a line with CR alone.
void readLine() {
  DWORD mode = 0;
  const bool raw = GetConsoleMode(input(), &mode) && !(mode & ENABLE_LINE_INPUT);
  char c;
  DWORD read = 0;
  while (ReadFile(input(), &c, 1, &read, nullptr) && read == 1 && c != '\n' &&
         !(raw && c == '\r')) {
    twBufWrite(&c, &buf2, 1);
  }
  if (buf2.len > 0 && buf2.loc[buf2.len - 1] == '\r') twBufSetLength(&buf2, buf2.len - 1);
}

}  // namespace

extern "C" {

Text twInkey() {
  return keyResult(nextKey(0));
}

Text twGetKey(int32_t milliseconds) {
  return keyResult(nextKey(milliseconds > 0 ? static_cast<DWORD>(milliseconds) : INFINITE));
}

Text twInputText(int32_t count) {
  twBufInit(&buf2, kLineSize);
  if (count > 0) {
    readCharacters(count);
  } else {
    readLine();
  }
  return twTextOf(&buf2);
}

TW_STDCALL void hPAUSE() {
  if (!isConsole(input())) return;
  FlushConsoleInputBuffer(input());
  consoleKey(INFINITE);
}

TW_STDCALL uint32_t hCONEVENT() {
  DWORD pending = 0;
  if (!GetNumberOfConsoleInputEvents(input(), &pending) || pending == 0) return 0;
  INPUT_RECORD record;
  DWORD read = 0;
  if (!ReadConsoleInputA(input(), &record, 1, &read) || read == 0) return 0;
  if (record.EventType == KEY_EVENT) twKeyE = record.Event.KeyEvent;
  if (record.EventType == MOUSE_EVENT) twMseE = record.Event.MouseEvent;
  return record.EventType;
}
}
