// The console screen: CLS, LOCATE, COLOR, CSRLIN, POS, SCREEN and BEEP.
//
// Rows and columns are 1-based and count from the top left corner of the console
// window (the visible part of the screen buffer), as LOCATE 1, 1 means the top left
// corner of what the user sees. Everything acts on twStdO; when it is not a console
// (output redirected to a file or pipe) the routines do nothing and the queries give 0.
//
// Link names and arguments (pushed in source order, so the last one is on top):
// - hCLS: fills the whole screen buffer with blanks in the current colours and puts the
//   cursor in the top left corner of the buffer.
// - hLOCATE (column, row) [@8]: moves the cursor; values below 1 count as 1, positions
//   past the buffer are clamped to its last row or column.
// - hCOLOR (background, foreground) [@8]: the text attribute foreground + 16 *
//   background, each taken modulo 16 (COLOR without arguments is 7, 0).
// - hCSRLIN, hCSRPOS: eax = the cursor's row, respectively column.
// - hSCREEN (flag, column, row) [@12]: eax = the character code at row, column, or its
//   colour attribute when flag is not 0; 0 outside the window.
// - hBEEP: an 800 Hz tone of 200 ms.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "runtime.h"

namespace {

constexpr DWORD kBeepFrequency = 800;
constexpr DWORD kBeepMilliseconds = 200;

HANDLE output() {
  return reinterpret_cast<HANDLE>(twStdO);
}

bool screenInfo(CONSOLE_SCREEN_BUFFER_INFO* info) {
  return GetConsoleScreenBufferInfo(output(), info) != 0;
}

SHORT clamp(int32_t value, int32_t low, int32_t high) {
  if (value < low) value = low;
  if (value > high) value = high;
  return static_cast<SHORT>(value);
}

// The buffer position of a 1-based window row and column, clamped to the buffer.
COORD windowPosition(const CONSOLE_SCREEN_BUFFER_INFO& info, int32_t row, int32_t column) {
  const int64_t x = static_cast<int64_t>(info.srWindow.Left) + (column < 1 ? 1 : column) - 1;
  const int64_t y = static_cast<int64_t>(info.srWindow.Top) + (row < 1 ? 1 : row) - 1;
  COORD at;
  at.X = clamp(x > INT32_MAX ? INT32_MAX : static_cast<int32_t>(x), 0, info.dwSize.X - 1);
  at.Y = clamp(y > INT32_MAX ? INT32_MAX : static_cast<int32_t>(y), 0, info.dwSize.Y - 1);
  return at;
}

}  // namespace

extern "C" {

TW_STDCALL void hCLS() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!screenInfo(&info)) return;
  const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  const COORD home = {0, 0};
  DWORD done;
  FillConsoleOutputCharacterA(output(), ' ', cells, home, &done);
  FillConsoleOutputAttribute(output(), info.wAttributes, cells, home, &done);
  SetConsoleCursorPosition(output(), home);
}

TW_STDCALL void hLOCATE(int32_t column, int32_t row) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (screenInfo(&info)) SetConsoleCursorPosition(output(), windowPosition(info, row, column));
}

TW_STDCALL void hCOLOR(int32_t background, int32_t foreground) {
  SetConsoleTextAttribute(output(), static_cast<WORD>((foreground & 15) | (background & 15) << 4));
}

TW_STDCALL int32_t hCSRLIN() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  return screenInfo(&info) ? info.dwCursorPosition.Y - info.srWindow.Top + 1 : 0;
}

TW_STDCALL int32_t hCSRPOS() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  return screenInfo(&info) ? info.dwCursorPosition.X - info.srWindow.Left + 1 : 0;
}

TW_STDCALL int32_t hSCREEN(int32_t flag, int32_t column, int32_t row) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!screenInfo(&info) || row < 1 || column < 1) return 0;
  if (row > info.srWindow.Bottom - info.srWindow.Top + 1) return 0;
  if (column > info.srWindow.Right - info.srWindow.Left + 1) return 0;
  const COORD at = windowPosition(info, row, column);
  DWORD read = 0;
  if (flag != 0) {
    WORD attribute = 0;
    ReadConsoleOutputAttribute(output(), &attribute, 1, at, &read);
    return read == 1 ? attribute : 0;
  }
  char character = 0;
  ReadConsoleOutputCharacterA(output(), &character, 1, at, &read);
  return read == 1 ? static_cast<uint8_t>(character) : 0;
}

TW_STDCALL void hBEEP() {
  Beep(kBeepFrequency, kBeepMilliseconds);
}
}
