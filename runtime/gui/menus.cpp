// wMENUITEM: menu bars and their items. A form gets its menu bar with its first item;
// an item that opens a submenu goes into the bar and becomes the current popup, a
// plain item goes into the current popup, unless the item names its parent menu. The
// item's command identifier is 8000 + its object index.
#include "gui.h"

namespace {

HMENU currentPopup = 0;
constexpr uint32_t kNoObject = 0xFFF;  // beyond any index the table can hold

}  // namespace

extern "C" void twMenuItem(WindowRecord* form, uint32_t opensSubmenu) {
  MenuItemRecord* item = reinterpret_cast<MenuItemRecord*>(twDst);
  // No form named: the current parent window's; without a form there is no menu bar.
  if (form == nullptr) form = twFindRecord(twParent);
  if (form == nullptr) return;
  if (form->menu == 0) {
    twMenu = CreateMenu();
    form->menu = reinterpret_cast<uint32_t>(twMenu);
    SetMenu(reinterpret_cast<HWND>(form->handle), twMenu);
  }
  // The form's own bar (twMenu may be another form's); a plain item before any popup
  // has no popup to go into and joins the bar.
  HMENU bar = reinterpret_cast<HMENU>(form->menu);
  HMENU parent = currentPopup ? currentPopup : bar;
  if (opensSubmenu) {
    currentPopup = CreatePopupMenu();
    item->subMenu = reinterpret_cast<uint32_t>(currentPopup);
    parent = bar;
  }
  if (item->parent == 0) item->parent = reinterpret_cast<uint32_t>(parent);
  // An item that found the table full gets a command no object answers.
  const int32_t index = twNewObject(item);
  item->id = tw::gui::kFirstMenuCommand + (index >= 0 ? index : kNoObject);
  InsertMenuItemA(reinterpret_cast<HMENU>(item->parent), item->id, FALSE,
                  reinterpret_cast<MENUITEMINFOA*>(item));
}
