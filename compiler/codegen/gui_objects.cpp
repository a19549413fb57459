// CREATE blocks: the creation of each GUI kind at its CREATE line, and END CREATE; a GUI
// object named without a member stands for its handle. The members themselves are
// entries of the object-member dispatch (objects_gui.cpp).
#include "codegen.h"
#include "expressions.h"
#include "frontend.h"
#include "gui.h"
#include "gui_kinds.h"
#include "gui_records.h"
#include "messages.h"

namespace tarn::codegen {
namespace {

// The record of a CREATE block, from its name as the block remembers it (as written:
// the declared name may carry the procedure's prefix or the "v" of a reserved word).
frontend::SymbolRecord createdObject(frontend::CompileState& state, std::size_t level) {
  const frontend::Token token = state.token;
  state.token.text = state.blocks.createObjects[level];
  frontend::protectName(state);
  const std::string name = state.token.text;
  state.token = token;
  const auto symbol = expressions(state).program().symbols.find(name);
  if (!symbol) frontend::fail(state, std::string(messages::kFatalException));
  return *symbol;
}

// The form that a menu item belongs to: the nearest FORM block around it, else the
// record of the current parent window (esi = 0 asks the runtime for it).
void loadMenuForm(frontend::CompileState& state, std::size_t level) {
  for (std::size_t outer = level; outer-- > 0;) {
    const frontend::SymbolRecord form = createdObject(state, outer);
    if (gui::kindOf(form) == gui::Kind::Window) {
      emit(state, "lea esi," + form.name);
      return;
    }
  }
  emit(state, code::kXorEsiEsi);
}

void createMenuItem(frontend::CompileState& state, const frontend::SymbolRecord& item,
                    std::size_t level) {
  // An item inside the block of another menu object goes into that object's submenu.
  if (level > 0) {
    const frontend::SymbolRecord outer = createdObject(state, level - 1);
    if (gui::kindOf(outer) == gui::Kind::Menu) {
      emit(state, "mov eax," + outer.name + ".HANDLE");
      emit(state, "mov " + item.name + ".PARENT,eax");
    }
  }
  emit(state, "push twParent");
  emit(state, "lea ebx," + item.name);
  emit(state, "mov twDst,ebx");
  loadMenuForm(state, level);
  emit(state, item.type == "MENUITEM" ? code::kXorEaxEax.text() : "mov eax,1");
  emit(state, "call wMENUITEM");
  emit(state, "pop twParent");
}

void createObject(frontend::CompileState& state) {
  const std::size_t level = state.blocks.createObjects.size() - 1;
  const frontend::SymbolRecord object = createdObject(state, level);
  switch (gui::kindOf(object)) {
    case gui::Kind::Window:
      if (object.type != "FORM") {
        gui::createControl(state, object);
        break;
      }
      emit(state, "lea ebx," + object.name);
      emit(state, "mov twDst,ebx");
      emit(state, "call wFORM");
      break;
    case gui::Kind::Menu:
      createMenuItem(state, object, level);
      break;
    case gui::Kind::Tray:
      emit(state, "lea ebx," + object.name);
      emit(state, "call wTRAY");
      break;
    case gui::Kind::Dialog:  // the main form owns it
      emit(state, "lea ebx," + object.name);
      emit(state, "mov eax,twForm");
      emit(state, "mov [ebx+" + std::to_string(gui::dialog::kOwner) + "],eax");
      break;
    case gui::Kind::Font:
    case gui::Kind::None:
      break;
  }
}

void endCreate(frontend::CompileState& state) {
  Blocks& blocks = controlFlow(state).blocks();
  if (blocks.pop() != BlockCode::Create || state.blocks.createObjects.empty()) {
    frontend::fail(state, messages::dangling("CREATE"));
  }
  blocks.leave(Nesting::Create);
  state.blocks.createObjects.pop_back();
  // The enclosing object's window is the parent again.
  if (!state.blocks.createObjects.empty()) emit(state, "pop twParent");
}

// Without a member a window, menu or font stands for its handle.
constexpr int handleOffset(gui::Kind kind) {
  return kind == gui::Kind::Window ? gui::kWindowHandle
         : kind == gui::Kind::Menu ? gui::kSubMenu
                                   : gui::kFontHandle;
}

// The handle value: the step "gui" of the numeric properties, for a GUI object named
// without a member.
bool handleValue(ExpressionCompiler& x, const frontend::SymbolRecord& object) {
  const gui::Kind kind = gui::kindOf(object);
  if (x.state().token.delimiter == '.' || kind == gui::Kind::None || kind == gui::Kind::Tray ||
      kind == gui::Kind::Dialog) {
    return false;
  }
  x.emit("lea ebx," + object.name);
  x.emit("mov eax,[ebx+" + std::to_string(handleOffset(kind)) + "]");
  x.setTypeRecord(kLongValue);
  x.setPlace(Place::Eax);
  return true;
}

// A CREATE line: the object's declaration, its block, and its creation.
void createStatement(frontend::CompileState& state, frontend::Declarations& program) {
  frontend::declareCreatedObject(state, program);
  Blocks& blocks = controlFlow(state).blocks();
  blocks.push(BlockCode::Create);
  blocks.enter(Nesting::Create);
  createObject(state);
}

}  // namespace

void registerGuiStatements(frontend::StatementTable& table, FlowForms& forms,
                           OperandSteps& operands,
                           std::shared_ptr<frontend::Declarations> program) {
  table.keywords["CREATE"] = [program](frontend::CompileState& state) {
    createStatement(state, *program);
  };
  forms.addEnd("CREATE", endCreate);
  operands.numericProperty.add("gui", handleValue);
}

}  // namespace tarn::codegen
