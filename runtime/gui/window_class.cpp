// wCLASS: registers the form class every form of the program shares, with the
// program's icon, and creates the default font of the controls.
#include "gui.h"

namespace {

// The default font: the face's smallest size, normal weight, character set 1.
HFONT createDefaultFont() {
  LOGFONTA font = {};
  font.lfHeight = 1;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  const char face[] = "MS Sans Serif";
  for (unsigned i = 0; i < sizeof face; ++i) font.lfFaceName[i] = face[i];
  return CreateFontIndirectA(&font);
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
