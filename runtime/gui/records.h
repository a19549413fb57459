// The records that generated code shares with the GUI runtime. The compiler emits them
// as static data and addresses their fields by offset, so their layout is an interface:
// the runtime and the compiler's tests both check against this header. Every field is
// 32 bits wide (addresses included: the programs are 32-bit), so the header means the
// same on the host that builds the compiler and in the runtime.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace tw::gui {

// A form or a window control: 31 fields. Left/Top are screen coordinates for forms and
// client coordinates of the parent for controls.
struct WindowRecord {
  uint32_t exStyle;
  uint32_t className;  // address of the class name; 0 = the form class
  uint32_t text;       // address of the caption last assigned
  uint32_t style;
  int32_t left, top, width, height;
  uint32_t parent;     // parent (owner of a form); 0 = twParent at creation
  uint32_t id;         // object index; 0 before the first creation
  uint32_t handle;     // window handle; 0 until created
  uint32_t icon;       // icon resource name or ordinal
  uint32_t bmp;        // bitmap resource name or ordinal
  uint32_t font;       // font handle in use
  uint32_t statusBar;  // forms: status bar handle, re-laid out on resize
  uint32_t menu;       // forms: menu bar handle
  uint32_t brush;      // background brush; 0 = system default
  uint32_t textColor;  // COLORREF; 0 = system default
  uint32_t onClick, onClose, onKeyDown, onKeyUp, onDblClick, onMouseDown, onMouseUp;
  uint32_t onPaint, onResize, onShow;
  uint32_t onMessage;  // handler with a result
  uint32_t onMouseMove;
  uint32_t reserved;  // always zero: no routine reads it
};
static_assert(sizeof(WindowRecord) == 124, "31 fields of 32 bits");
static_assert(offsetof(WindowRecord, parent) == 32 && offsetof(WindowRecord, handle) == 40);
static_assert(offsetof(WindowRecord, statusBar) == 56 && offsetof(WindowRecord, brush) == 64);
static_assert(offsetof(WindowRecord, onClick) == 72 && offsetof(WindowRecord, onPaint) == 100);
static_assert(offsetof(WindowRecord, onMessage) == 112 && offsetof(WindowRecord, reserved) == 120);

// Initial values of a FORM record (WS_OVERLAPPEDWINDOW at 80,80, 480 by 320).
inline constexpr uint32_t kFormStyle = 0xCF0000;
inline constexpr int32_t kFormLeft = 80, kFormTop = 80, kFormWidth = 480, kFormHeight = 320;

// MENUITEM, MAINMENU and POPUPMENU: a 44-byte MENUITEMINFOA and the parent menu. The
// item's OnClick handler is kept in itemData; its command identifier is its object
// index + kFirstMenuCommand.
struct MenuItemRecord {
  uint32_t size;  // 44
  uint32_t mask;  // kMenuItemMask initially
  uint32_t type;
  uint32_t state;
  uint32_t id;
  uint32_t subMenu;
  uint32_t checkedBitmap;
  uint32_t uncheckedBitmap;
  uint32_t itemData;  // OnClick handler
  uint32_t typeData;  // caption address
  uint32_t typeDataLength;
  uint32_t parent;  // parent menu handle; 0 = the default parent
};
static_assert(sizeof(MenuItemRecord) == 48 && offsetof(MenuItemRecord, itemData) == 32);
static_assert(offsetof(MenuItemRecord, subMenu) == 20 && offsetof(MenuItemRecord, parent) == 44);
inline constexpr uint32_t kMenuItemInfoSize = 44;
inline constexpr uint32_t kMenuItemMask = 0x17;  // state, id, submenu, type
inline constexpr uint32_t kMenuSeparator = 0x800;
inline constexpr uint32_t kFirstMenuCommand = 8000;

// SYSTRAY: an 88-byte NOTIFYICONDATAA, the OnRightClick handler and the restore
// message (the mouse message on the icon that brings the window back).
struct TrayRecord {
  uint32_t size;  // 88
  uint32_t window;
  uint32_t id;
  uint32_t flags;  // 7: message, icon and tip
  uint32_t callbackMessage;
  uint32_t icon;
  char tip[64];
  uint32_t onRightClick;
  uint32_t restoreMessage;  // WM_LBUTTONUP initially
};
static_assert(sizeof(TrayRecord) == 96 && offsetof(TrayRecord, tip) == 24);
static_assert(offsetof(TrayRecord, onRightClick) == 88 &&
              offsetof(TrayRecord, restoreMessage) == 92);
inline constexpr uint32_t kTrayRecordSize = 88;
inline constexpr uint32_t kTrayFlags = 7;
inline constexpr uint32_t kTrayCallback = 0x590;
inline constexpr uint32_t kTrayRestore = 0x202;

// FONT: a 60-byte LOGFONTA, the font handle and the changed flag that every write to
// a LOGFONTA member sets.
struct FontRecord {
  int32_t height, width, escapement, orientation, weight;
  uint8_t italic, underline, strikeOut, charSet;
  uint8_t outPrecision, clipPrecision, quality, pitchAndFamily;
  char faceName[32];
  uint32_t handle;
  uint32_t changed;
};
static_assert(sizeof(FontRecord) == 68 && offsetof(FontRecord, faceName) == 28);
static_assert(offsetof(FontRecord, handle) == 60 && offsetof(FontRecord, changed) == 64);

// The common dialogs. A dialog object is the Win32 structure its dialog function takes
// (OPENFILENAMEA, CHOOSEFONTA, CHOOSECOLORA, FINDREPLACEA, PRINTDLGA, PAGESETUPDLGA);
// these are the offsets of the fields generated code addresses. Only the Windows headers
// know those layouts, so the runtime checks every offset against them (dialogs.cpp).
namespace dialog {

// Execute's kind of dialog for wDIALOG (eax).
enum Kind : uint32_t {
  kFontDialog = 2,
  kColourDialog = 3,
  kFindDialog = 4,
  kReplaceDialog = 5,
  kPrintDialog = 6,
  kPageDialog = 7,
};

// How wDLGTEXT keeps a text field (eax): as it is, as a filter ("|" becomes a zero
// byte), or in a buffer of kFindTextSize bytes for the find and replace dialogs.
enum TextUse : uint32_t { kPlainText = 0, kFilterText = 1, kFindText = 2 };

inline constexpr uint32_t kOwner = 4;  // hwndOwner, in every dialog structure

// OPENFILENAMEA (OPENDIALOG, SAVEDIALOG).
inline constexpr uint32_t kFileFilter = 12;
inline constexpr uint32_t kFileFilterIndex = 24;
inline constexpr uint32_t kFileName = 28;
inline constexpr uint32_t kFileBufferSize = 32;
inline constexpr uint32_t kFileInitialDir = 44;
inline constexpr uint32_t kFileTitle = 48;
inline constexpr uint32_t kFileFlags = 52;
inline constexpr uint32_t kFileDefaultExt = 60;

// CHOOSEFONTA (FONTDIALOG).
inline constexpr uint32_t kFontDc = 8;
inline constexpr uint32_t kFontLogFont = 12;
inline constexpr uint32_t kFontPointSize = 16;
inline constexpr uint32_t kFontFlags = 20;
inline constexpr uint32_t kFontColour = 24;
inline constexpr uint32_t kFontType = 48;  // a WORD
inline constexpr uint32_t kFontSizeMin = 52;
inline constexpr uint32_t kFontSizeMax = 56;

// CHOOSECOLORA (COLORDIALOG), followed in the object by its 16 custom colours.
inline constexpr uint32_t kColourResult = 12;
inline constexpr uint32_t kColourFlags = 20;
inline constexpr uint32_t kCustomColours = 36;  // sizeof(CHOOSECOLORA)

// FINDREPLACEA (FINDDIALOG, REPLACEDIALOG); the OnDialog handler is its lCustData.
inline constexpr uint32_t kFindFlags = 12;
inline constexpr uint32_t kFindWhat = 16;
inline constexpr uint32_t kReplaceWith = 20;
inline constexpr uint32_t kFindHandler = 28;

// PRINTDLGA (PRINTDIALOG); the pages and copies are WORDs.
inline constexpr uint32_t kPrintDevMode = 8;
inline constexpr uint32_t kPrintDevNames = 12;
inline constexpr uint32_t kPrintDc = 16;
inline constexpr uint32_t kPrintFlags = 20;
inline constexpr uint32_t kPrintFromPage = 24;
inline constexpr uint32_t kPrintToPage = 26;
inline constexpr uint32_t kPrintMinPage = 28;
inline constexpr uint32_t kPrintMaxPage = 30;
inline constexpr uint32_t kPrintCopies = 32;

// PAGESETUPDLGA (PAGEDIALOG): the paper size, then the minimum margins and the margins
// as RECTs (left, top, right, bottom).
inline constexpr uint32_t kPageDevMode = 8;
inline constexpr uint32_t kPageDevNames = 12;
inline constexpr uint32_t kPageFlags = 16;
inline constexpr uint32_t kPaperWidth = 20;
inline constexpr uint32_t kPaperHeight = 24;
inline constexpr uint32_t kMinMargins = 28;
inline constexpr uint32_t kMargins = 44;

}  // namespace dialog

// Window styles the runtime tests for.
inline constexpr uint32_t kChildStyle = 0x40000000;    // WS_CHILD
inline constexpr uint32_t kVisibleStyle = 0x10000000;  // WS_VISIBLE
inline constexpr uint32_t kControlParent = 0x10000;    // WS_EX_CONTROLPARENT
inline constexpr uint32_t kNoParentNotify = 4;         // WS_EX_NOPARENTNOTIFY

}  // namespace tw::gui
