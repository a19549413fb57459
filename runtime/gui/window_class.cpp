// wCLASS: registers the form class every form of the program shares, with the
// program's icon, and creates the default font of the controls.
#include "gui.h"

namespace {

// The default font: "MS Sans Serif" of height 1 (the face's smallest size), normal
// weight, character set 1. Where the face is the bitmap font, height 1 selects its
// smallest size, 8 points. Where the system has no such bitmap font (Wine maps the
// name to a scalable face), height 1 would give text one pixel high: the font is then
// made again at that smallest size, 8 points, so that controls stay readable.
constexpr int kSmallestPoints = 8;
constexpr int kReadableHeight = 8;  // pixels: below this, the face was scaled to height 1

HFONT createFont(int32_t height) {
  LOGFONTA font = {};
  font.lfHeight = height;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  const char face[] = "MS Sans Serif";
  for (unsigned i = 0; i < sizeof face; ++i) font.lfFaceName[i] = face[i];
  return CreateFontIndirectA(&font);
}

int32_t cellHeight(HDC screen, HFONT font) {
  TEXTMETRICA metrics = {};
  HGDIOBJ previous = SelectObject(screen, font);
  GetTextMetricsA(screen, &metrics);
  SelectObject(screen, previous);
  return metrics.tmHeight;
}

HFONT createDefaultFont() {
  HFONT font = createFont(1);
  HDC screen = GetDC(0);
  if (cellHeight(screen, font) < kReadableHeight) {
    DeleteObject(font);
    font = createFont(-MulDiv(kSmallestPoints, GetDeviceCaps(screen, LOGPIXELSY), 72));
  }
  ReleaseDC(0, screen);
  return font;
}

// The program's "AppIco" at that size; a program without one shows the system's
// application icon, so that its tray icon, which is the class's small icon, can be
// seen and clicked.
HICON loadIcon(int size) {
  HANDLE icon = LoadImageA(twInst, twICON, IMAGE_ICON, size, size, LR_DEFAULTCOLOR);
  if (icon == 0) icon = LoadImageA(0, IDI_APPLICATION, IMAGE_ICON, size, size, LR_SHARED);
  return static_cast<HICON>(icon);
}

}  // namespace

extern "C" void twRegisterClass(WNDCLASSEXA* windowClass) {
  windowClass->lpfnWndProc = wPROC;
  windowClass->hInstance = twInst;
  windowClass->lpszClassName = twClass;
  twIco = loadIcon(32);
  windowClass->hIcon = twIco;
  windowClass->hIconSm = loadIcon(16);
  windowClass->hCursor = LoadCursorA(0, IDC_ARROW);
  RegisterClassExA(windowClass);
  twFont = createDefaultFont();
}
