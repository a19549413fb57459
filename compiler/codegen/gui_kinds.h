// The GUI kinds of objects, by the data-type table's kind word and type name.
#pragma once

#include "frontend.h"

namespace tarn::codegen {

namespace gui {

enum class Kind { None, Window, Menu, Tray, Font, Dialog };

// The common dialogs: structures of their dialog functions, owned by the main form.
inline bool isDialogType(const std::string& type) {
  for (const char* dialog : {"OPENDIALOG", "SAVEDIALOG", "FONTDIALOG", "COLORDIALOG", "FINDDIALOG",
                             "REPLACEDIALOG", "PRINTDIALOG", "PAGEDIALOG"}) {
    if (type == dialog) return true;
  }
  return false;
}

inline Kind kindOf(const frontend::SymbolRecord& object) {
  if (object.kind == frontend::SymbolKind::Array) return Kind::None;
  switch (object.field3.kind()) {
    case frontend::DataKind::Window:
      return Kind::Window;
    case frontend::DataKind::Menu:
      return Kind::Menu;
    case frontend::DataKind::Font:
      return Kind::Font;
    default:
      break;
  }
  if (object.type == "SYSTRAY") return Kind::Tray;
  if (isDialogType(object.type.text())) return Kind::Dialog;
  return Kind::None;
}

// Controls (gui_controls.cpp): the creation at the CREATE line, and "call" + a control
// routine of the runtime (runtime/gui/controls.h), made known to the assembler first.
void createControl(frontend::CompileState& state, const frontend::SymbolRecord& control);
void callControlRoutine(frontend::CompileState& state, const std::string& routine);

}  // namespace gui

}  // namespace tarn::codegen
