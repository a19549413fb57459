// The tray: wTRAY, wTRAYICON, wTRAYTIP, wTRAYENABLE. While a tray record is active,
// minimising its window hides it and shows the icon; the icon's restore message brings
// it back (window procedure).
#include "gui.h"

extern "C" {

void twTrayActivate(TrayRecord* tray) {
  twTray = tray;
  tray->window = reinterpret_cast<uint32_t>(twParent);
  tray->id = reinterpret_cast<uint32_t>(twInst);
  tray->icon = reinterpret_cast<uint32_t>(twIco);
}

void twTrayIcon(const char* name) {
  HICON icon = LoadIconA(twInst, name);
  if (icon == 0 || twTray == nullptr) return;
  twTray->icon = reinterpret_cast<uint32_t>(icon);
  Shell_NotifyIconA(NIM_MODIFY, reinterpret_cast<NOTIFYICONDATAA*>(twTray));
}

// The tip is cut to the 63 characters the record holds, always zero-terminated.
void twTrayTip(const char* text, uint32_t length) {
  if (twTray == nullptr) return;
  const uint32_t count = length + 1 < sizeof twTray->tip ? length + 1 : sizeof twTray->tip;
  for (uint32_t i = 0; i + 1 < count; ++i) twTray->tip[i] = text[i];
  twTray->tip[count - 1] = 0;
}

void twTrayEnable(TrayRecord* tray, uint32_t flag) {
  twTray = flag ? tray : nullptr;
}
}
