// GUI objects of a program without $APPTYPE CONSOLE: CREATE ... END CREATE blocks for
// forms, menus, the tray and fonts, and their members in statements and expressions.
//
// The objects are records of static data (the record layouts shared with the runtime,
// runtime/gui/records.h); the generated code writes a field and then calls the GUI
// runtime or a system function that makes the window agree with it. A CREATE line makes
// the object at once (wFORM for a form, wMENUITEM for a menu item, wTRAY for the tray; a
// font needs no creation), so that the member lines of its block act on a live window.
// Inside a block a line such as "Caption = ..." is a member statement of the object.
//
// Menus: a MAINMENU or POPUPMENU opens a submenu, a MENUITEM is a plain item. An item
// created inside the block of another menu object goes into that object's submenu; the
// form of a menu is the nearest FORM block around it, else the current parent window.
//
// Event members (OnClick, OnClose, OnKeyDown ...) take a procedure name: its address
// goes into the record's handler slot.
#pragma once

#include <memory>

#include "control_flow.h"
#include "frontend.h"
#include "operand_steps.h"

namespace tarn::codegen {

// Registers CREATE (the object's declaration, then its creation code), END CREATE, and
// the handle value of a GUI object named without a member (the step "gui" of the
// numeric properties). The members are entries of the object-member dispatch
// (objects_gui.cpp).
void registerGuiStatements(frontend::StatementTable& table, FlowForms& forms,
                           OperandSteps& operands, std::shared_ptr<frontend::Declarations> program);

}  // namespace tarn::codegen
