// The fields of the GUI records that generated code addresses, by name. The records are
// static data of the program that the GUI runtime reads and writes, so their layout is
// an interface: the offsets are taken from the runtime's own structs
// (runtime/gui/records.h, 32-bit fields only, the same on every host), never written
// here as numbers, and cannot drift from what the runtime is built with. The common
// dialogs' offsets are named in records.h itself.
#pragma once

#include <cstddef>

#include "records.h"

namespace tarn::codegen::gui {

using tw::gui::FontRecord;
using tw::gui::MenuItemRecord;
using tw::gui::TrayRecord;
using tw::gui::WindowRecord;

// The generated code reaches every field as [ebx+disp8] (kStoreEaxAtEbxPlus and the
// like), whose displacement is a signed byte.
static_assert(sizeof(WindowRecord) <= 128 && sizeof(MenuItemRecord) <= 128 &&
              sizeof(TrayRecord) <= 128 && sizeof(FontRecord) <= 128);

// --- a form or a control (WindowRecord) --------------------------------------------------
inline constexpr int kWindowExStyle = offsetof(WindowRecord, exStyle);
inline constexpr int kWindowStyle = offsetof(WindowRecord, style);
inline constexpr int kWindowLeft = offsetof(WindowRecord, left);
inline constexpr int kWindowTop = offsetof(WindowRecord, top);
inline constexpr int kWindowWidth = offsetof(WindowRecord, width);
inline constexpr int kWindowHeight = offsetof(WindowRecord, height);
inline constexpr int kWindowParent = offsetof(WindowRecord, parent);
inline constexpr int kWindowId = offsetof(WindowRecord, id);
inline constexpr int kWindowHandle = offsetof(WindowRecord, handle);
inline constexpr int kWindowIcon = offsetof(WindowRecord, icon);
inline constexpr int kWindowBmp = offsetof(WindowRecord, bmp);
inline constexpr int kWindowFont = offsetof(WindowRecord, font);
inline constexpr int kWindowStatusBar = offsetof(WindowRecord, statusBar);
inline constexpr int kWindowMenu = offsetof(WindowRecord, menu);
inline constexpr int kWindowBrush = offsetof(WindowRecord, brush);
inline constexpr int kWindowTextColor = offsetof(WindowRecord, textColor);
inline constexpr int kOnClick = offsetof(WindowRecord, onClick);
inline constexpr int kOnClose = offsetof(WindowRecord, onClose);
inline constexpr int kOnKeyDown = offsetof(WindowRecord, onKeyDown);
inline constexpr int kOnKeyUp = offsetof(WindowRecord, onKeyUp);
inline constexpr int kOnDblClick = offsetof(WindowRecord, onDblClick);
inline constexpr int kOnMouseDown = offsetof(WindowRecord, onMouseDown);
inline constexpr int kOnMouseUp = offsetof(WindowRecord, onMouseUp);
inline constexpr int kOnPaint = offsetof(WindowRecord, onPaint);
inline constexpr int kOnResize = offsetof(WindowRecord, onResize);
inline constexpr int kOnShow = offsetof(WindowRecord, onShow);
inline constexpr int kOnMessage = offsetof(WindowRecord, onMessage);
inline constexpr int kOnMouseMove = offsetof(WindowRecord, onMouseMove);

// --- a menu item, main menu or popup menu (MenuItemRecord) -------------------------------
inline constexpr int kMenuMask = offsetof(MenuItemRecord, mask);
inline constexpr int kMenuType = offsetof(MenuItemRecord, type);
inline constexpr int kMenuState = offsetof(MenuItemRecord, state);
inline constexpr int kMenuId = offsetof(MenuItemRecord, id);
inline constexpr int kSubMenu = offsetof(MenuItemRecord, subMenu);       // the menu's handle
inline constexpr int kMenuHandler = offsetof(MenuItemRecord, itemData);  // OnClick
inline constexpr int kMenuText = offsetof(MenuItemRecord, typeData);
inline constexpr int kMenuParent = offsetof(MenuItemRecord, parent);

// --- the tray icon (TrayRecord) ----------------------------------------------------------
inline constexpr int kTrayRightClick = offsetof(TrayRecord, onRightClick);
inline constexpr int kTrayRestore = offsetof(TrayRecord, restoreMessage);

// --- a font (FontRecord) -----------------------------------------------------------------
inline constexpr int kFontHeight = offsetof(FontRecord, height);
inline constexpr int kFontWidth = offsetof(FontRecord, width);
inline constexpr int kFontWeight = offsetof(FontRecord, weight);
inline constexpr int kFontItalic = offsetof(FontRecord, italic);
inline constexpr int kFontUnderline = offsetof(FontRecord, underline);
inline constexpr int kFontStrikeOut = offsetof(FontRecord, strikeOut);
inline constexpr int kFontCharSet = offsetof(FontRecord, charSet);
inline constexpr int kFontFaceName = offsetof(FontRecord, faceName);
inline constexpr int kFontFaceNameSize = sizeof(FontRecord::faceName);
inline constexpr int kFontHandle = offsetof(FontRecord, handle);
inline constexpr int kFontChanged = offsetof(FontRecord, changed);

// --- the common dialogs ------------------------------------------------------------------
// Their objects are the structures of Windows' dialog functions: records.h names the
// fields, the dialog kinds and the text uses, and the runtime checks the offsets against
// the Windows headers.
namespace dialog = tw::gui::dialog;

}  // namespace tarn::codegen::gui
