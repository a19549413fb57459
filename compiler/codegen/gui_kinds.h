// The GUI kinds of objects, by the data-type table's kind word and type name, and the
// entry points of the GUI family's files.
#pragma once

#include "control_flow.h"
#include "statements.h"

namespace tarn::codegen {

namespace gui {

enum class Kind { None, Window, Menu, Tray, Font };

inline Kind kindOf(const frontend::SymbolRecord& object) {
  if (object.value == "ARRAY") return Kind::None;
  if (object.field3 == "WINDOW") return Kind::Window;
  if (object.field3 == "MENU") return Kind::Menu;
  if (object.field3 == "FONT") return Kind::Font;
  if (object.type == "SYSTRAY") return Kind::Tray;
  return Kind::None;
}

}  // namespace gui

void registerGuiCreate(frontend::StatementTable& table, FlowForms& forms);
void registerGuiMembers(frontend::StatementTable& table);

}  // namespace tarn::codegen
