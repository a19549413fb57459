// Controls: one creator per control kind (wBUTTON ... wUPDOWN, wSPLASH), the general
// creators wCONTROL and wCOMMON, the automatic layout wAUTOPOS, and the status bar.
// A creator fills the kind's class and style into the record in twDst, completes the
// parent, places the auto-laid-out kinds, prepares the class's library and creates the
// window. Creation failures are not checked: Handle stays 0.
#include "controls.h"
// After windows.h (controls.h), which it needs.
#include <commctrl.h>

namespace {

enum Extra : uint32_t {
  kNone = 0,
  kAutoLayout = 1,     // placed by wAUTOPOS
  kCommon = 2,         // InitCommonControls first
  kDateClasses = 4,    // InitCommonControlsEx with the date classes first
  kRichEdit2 = 8,      // RICHED20.DLL loaded first
  kButtonImage = 16,   // Icon/Bmp of a button; created only once
  kStaticImage = 128,  // Icon/Bmp of an image; created only once
  kGaugeColour = 32,   // the gauge's text colour
  kToolbarPlace = 64,  // docked at the top, 40 high
};

struct ControlKind {
  const char* className;
  uint32_t style;
  uint32_t exStyle;
  uint32_t extra;
};

constexpr uint32_t kClientEdge = 0x200;  // WS_EX_CLIENTEDGE

// Indexed by the creator stubs of controls_stub.S: keep the order.
constexpr ControlKind kKinds[] = {
    {"BUTTON", 0x50010000, 0, kAutoLayout | kButtonImage},         // BUTTON
    {"BUTTON", 0x50010003, 0, kAutoLayout},                        // CHECKBOX
    {"COMBOBOX", 0x50211303, 0, kNone},                            // COMBOBOX
    {"EDIT", 0x50010180, kClientEdge, kAutoLayout},                // EDIT
    {"STATIC", 0x50000100, 0, kStaticImage},                       // IMAGE
    {"STATIC", 0x50000300, 0, kAutoLayout},                        // LABEL
    {"LISTBOX", 0x50A105C1, 0, kNone},                             // LISTBOX
    {"BUTTON", 0x50010009, 0, kAutoLayout},                        // RADIOBUTTON
    {"EDIT", 0x503151C4, kClientEdge, kNone},                      // RICHEDIT
    {"RichEdit20a", 0x503151C4, kClientEdge, kRichEdit2},          // RICHEDIT2
    {"STATIC", 0x5000010D, 0, kNone},                              // CANVAS
    {"SysDateTimePick32", 0x50010004, 0, kDateClasses},            // DATETIME
    {"LISTBOX", 0x50A105C3, 0, kNone},                             // FILELISTBOX
    {"msctls_progress32", 0x50800001, 0, kCommon | kGaugeColour},  // GAUGE
    {"SysListView32", 0x50010201, 0, kCommon},                     // GRID
    {"BUTTON", 0x50014107, 0, kNone},                              // GROUPBOX
    {"SysHeader32", 0x50010002, 0, kCommon},                       // HEADER
    {"SysListView32", 0x50010200, 0, kCommon},                     // LISTVIEW
    {"STATIC", 0x52400100, 0, kNone},                              // PANEL
    {"SCROLLBAR", 0x50010000, 0, kNone},                           // SCROLLBAR
    {"SysTabControl32", 0x56011000, 0, kCommon},                   // TABCONTROL
    {"ToolbarWindow32", 0x50010000, 0, kCommon | kToolbarPlace},   // TOOLBAR
    {"msctls_trackbar32", 0x50010040, 0, kCommon},                 // TRACKBAR
    {"SysTreeView32", 0x50010004, kClientEdge, kCommon},           // TREEVIEW
    {"msctls_updown32", 0x50010036, 0, kCommon},                   // UPDOWN
};

constexpr uint32_t kGaugeTextColour = 0x6B2108;
constexpr uint32_t kStatusStyle = 0x50000000;
constexpr char kStatusClass[] = "STATUSCLASSNAME";

void completeParent(WindowRecord* r) {
  if (r->parent == 0) r->parent = reinterpret_cast<uint32_t>(twParent);
}

void prepareClass(uint32_t extra) {
  if (extra & kCommon) InitCommonControls();
  if (extra & kDateClasses) {
    INITCOMMONCONTROLSEX classes = {8, ICC_DATE_CLASSES};
    InitCommonControlsEx(&classes);
  }
  if (extra & kRichEdit2) LoadLibraryA("RICHED20.DLL");
}

}  // namespace

extern "C" {

HWND twControl(const char* className, uint32_t style) {
  WindowRecord* r = twDst;
  r->className = reinterpret_cast<uint32_t>(className);
  r->style = style;
  completeParent(r);
  return twCreate();
}

HWND twCommonControl(const char* className, uint32_t style) {
  InitCommonControls();
  return twControl(className, style);
}

void twAutoPosition() {
  WindowRecord* r = twDst;
  twLayout += 30;
  r->left = 10;
  r->top = twLayout;
  r->width = 90;
  r->height = 20;
}

HWND twCreateKind(uint32_t kind) {
  const ControlKind& k = kKinds[kind];
  WindowRecord* r = twDst;
  const uint32_t images = k.extra & (kButtonImage | kStaticImage);
  // Buttons and images are created once; a second call only sets their image.
  if (images == 0 || r->handle == 0) {
    r->className = reinterpret_cast<uint32_t>(k.className);
    r->style = k.style;
    if (k.exStyle != 0) r->exStyle = k.exStyle;
    completeParent(r);
    if (k.extra & kAutoLayout) twAutoPosition();
    if (k.extra & kGaugeColour) r->textColor = kGaugeTextColour;
    if (k.extra & kToolbarPlace) r->left = r->top = 0, r->height = 40;
    prepareClass(k.extra);
    twCreate();
  }
  if (images != 0) twSetImage(r, images == kButtonImage);
  return reinterpret_cast<HWND>(r->handle);
}

HWND twCreateStatusBar() {
  WindowRecord* r = twDst;
  InitCommonControls();
  completeParent(r);
  r->className = reinterpret_cast<uint32_t>(kStatusClass);
  r->style = kStatusStyle;
  twGiveIndex(r);
  HWND window = CreateStatusWindowA(kStatusStyle, "", reinterpret_cast<HWND>(r->parent), r->id);
  r->handle = reinterpret_cast<uint32_t>(window);
  r->font = reinterpret_cast<uint32_t>(twFont);
  SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(twFont), 0);
  // The form keeps the bar laid out on every resize.
  WindowRecord* form = twFindRecord(reinterpret_cast<HWND>(r->parent));
  if (form != nullptr) form->statusBar = r->handle;
  return window;
}

HWND twCreateSplash() {
  twDst->style = 0;
  return twCreateFormWindow();
}
}
