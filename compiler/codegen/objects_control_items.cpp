// Members of the controls that hold items: list view columns, rows and cells (GRID,
// LISTVIEW), tree items (TREEVIEW), tab pages (TABCONTROL), the parts of a status bar
// and their texts (STATUSBAR), the files of a FILELISTBOX, and the background colour
// that a rich edit control and a status bar also take by message. Items built from
// structures go through the runtime's item routines (runtime/gui/control_items.cpp).
#include <string>

#include "messages.h"
#include "objects_control_steps.h"

namespace tarn::codegen::objects::controls {
namespace {

enum Message : int {
  kListReset = 0x184,
  kListDirectory = 0x18D,
  kStatusSetText = 0x401,
  kStatusTextLength = 0x403,
  kStatusSetColour = 0x2001,  // CCM_SETBKCOLOR
  kRichSetColour = 0x443,     // EM_SETBKGNDCOLOR
  kListViewDeleteItem = 0x1008,
  kListViewDeleteAll = 0x1009,
  kListViewItemCount = 0x1004,
  kListViewNextItem = 0x100C,
  kListViewColumnWidth = 0x101E,
  kTreeDeleteItem = 0x1101,
  kTreeCount = 0x1105,
  kTreeNextItem = 0x110A,
  kTreeSelect = 0x110B,
  kTabItemCount = 0x1304,
  kTabDeleteAll = 0x1309,
  kTabGetSelection = 0x130B,
  kTabSetSelection = 0x130C,
};

constexpr int kSelectedItem = 2;    // LVNI_SELECTED
constexpr int kCaretItem = 9;       // TVGN_CARET
constexpr long kTreeRoot = -65536;  // TVI_ROOT

// "(a, b)" of a value or an assignment target: a in eax, b in edx.
void pair(Member& m) {
  m.expectOpenList();
  m.integer();
  m.emit(code::kPushEax);
  m.comma();
  m.integer();
  m.closeList();
  m.emit("mov edx,eax");
  m.emit(code::kPopEax);
}

// A text argument for a routine that takes the record in twDst and the text in esi.
void textToRoutine(Member& m, const std::string& routine) {
  m.text();
  m.objectInEbx();
  call(m, routine);
}

// Color: the brush of every window, then the kind's own colour message.
void addColourMessage(ObjectType& type, int message) {
  const Handler brush = type.statements.at("COLOR");
  type.statement("COLOR", [=](Member& m) {
    brush(m);
    send(m, message, "0", "eax");
  });
}

// --- list views ----------------------------------------------------------------------

// Cell(item, subitem) = text.
void setCell(Member& m) {
  pair(m);
  m.emit(code::kPushEdx);
  m.emit(code::kPushEax);
  expectAssignment(m);
  m.text();
  m.emit(code::kPopEax);
  m.emit(code::kPopEdx);
  m.objectInEbx();
  call(m, "wLVSETTEXT");
}

void addListViewMembers(ObjectType& type) {
  type.statement("INSERTCOL",
                 [](Member& m) {
                   m.text();
                   m.emit(code::kPushEcxEsi);
                   m.comma();
                   m.integer();
                   m.emit(code::kPopEsi);
                   m.emit(code::kPopEcx);
                   m.objectInEbx();
                   call(m, "wLVCOLUMN");
                 })
      .statement({"ADDITEMS", "INSERTROW"},
                 [](Member& m) {
                   do textToRoutine(m, "wLVROW");
                   while (m.moreArguments());
                 })
      .statement("CELL", setCell)
      .statement("COLWIDTH",
                 [](Member& m) {
                   m.expectOpenList();
                   m.integer();
                   m.closeList();
                   m.emit(code::kPushEax);  // the column
                   expectAssignment(m);
                   m.integer();
                   m.emit(code::kPopEdx);
                   send(m, kListViewColumnWidth, "edx", "eax");
                 })
      .statement("DELITEMS", sending(kListViewDeleteItem, "eax", "0"))
      .statement("CLEAR", [](Member& m) { send(m, kListViewDeleteAll, "0", "0"); })
      .value("ITEMCOUNT", Result::Long, answer(kListViewItemCount))
      .value("ITEMINDEX", Result::Long,
             [](Member& m) { send(m, kListViewNextItem, "-1", std::to_string(kSelectedItem)); })
      .value("CELL", Result::Text, [](Member& m) {
        pair(m);
        intoSrc(m);
        call(m, "wLVTEXT");
      });
}

// --- tree views ----------------------------------------------------------------------

// InsertItem(parent, text) / InsertItem parent, text: eax = the new item (parent 0: a
// root item).
void insertTreeItem(Member& m, bool value) {
  if (value) m.expectOpenList();
  m.integer();
  m.emit(code::kPushEax);  // the parent
  m.comma();
  m.text();
  if (value) m.closeList();
  m.emit(code::kPopEax);
  m.objectInEbx();
  call(m, "wTVINSERT");
}

void addTreeMembers(ObjectType& type) {
  type.statement("ADDITEMS",
                 [](Member& m) {
                   do {
                     m.text();
                     m.emit(code::kXorEaxEax);  // at the root
                     m.objectInEbx();
                     call(m, "wTVINSERT");
                   } while (m.moreArguments());
                 })
      .statement("INSERTITEM", [](Member& m) { insertTreeItem(m, false); })
      .statement("CLEAR",
                 [](Member& m) { send(m, kTreeDeleteItem, "0", std::to_string(kTreeRoot)); })
      .statement("DELITEMS", sending(kTreeDeleteItem, "0", "eax"))
      .statement("ITEMINDEX", sending(kTreeSelect, std::to_string(kCaretItem), "eax"))
      .value("INSERTITEM", Result::Long, [](Member& m) { insertTreeItem(m, true); })
      .value("ITEMCOUNT", Result::Long, answer(kTreeCount))
      .value("ITEMINDEX", Result::Long,
             [](Member& m) { send(m, kTreeNextItem, std::to_string(kCaretItem), "0"); })
      .value("ITEM", Result::Text, [](Member& m) {
        m.expectOpenList();
        m.integer();
        m.closeList();
        intoSrc(m);
        call(m, "wTVTEXT");
      });
}

// --- tab pages, status bars, file lists -----------------------------------------------

void addTabMembers(ObjectType& type) {
  type.statement("ADDITEMS",
                 [](Member& m) {
                   do textToRoutine(m, "wTABPAGE");
                   while (m.moreArguments());
                 })
      .statement("CLEAR", [](Member& m) { send(m, kTabDeleteAll, "0", "0"); })
      .statement("ITEMINDEX", sending(kTabSetSelection, "eax", "0"))
      .value("ITEMINDEX", Result::Long, answer(kTabGetSelection))
      .value("ITEMCOUNT", Result::Long, answer(kTabItemCount));
}

// Parts e1, e2, ...: the right edge of each part (-1: the window's right border).
void setParts(Member& m) {
  int count = 0;
  do {
    m.integer();
    m.emit(code::kPushEax);
    ++count;
  } while (m.moreArguments());
  m.emit("mov eax," + std::to_string(count));
  m.objectInEbx();
  call(m, "wSBPARTS");
  m.emit("add esp," + std::to_string(4 * count));
}

// Text(part) = s / Text = s (part 0); Text(part) / Text read a part's text.
void addStatusMembers(ObjectType& type) {
  const Handler wholeText = type.statements.at("TEXT");
  const ValueMember wholeValue = type.values.at("TEXT");
  type.statement("PARTS", setParts)
      .statement("TEXT",
                 [=](Member& m) {
                   if (!m.openList()) return wholeText(m);
                   m.integer();
                   m.closeList();
                   m.emit(code::kPushEax);  // the part
                   expectAssignment(m);
                   m.text();
                   m.emit(code::kPopEax);
                   send(m, kStatusSetText, "eax", "esi");
                 })
      .value("TEXT", Result::Text, [=](Member& m) {
        if (!m.openList()) return wholeValue.code(m);
        m.integer();
        m.closeList();
        intoSrc(m);
        m.emit("mov ecx," + std::to_string(kStatusTextLength));
        call(m, "wGETITEM");
      });
  addColourMessage(type, kStatusSetColour);
}

// Directory pattern: the list's items become the names of the files that match it.
void addFileListMembers(ObjectType& type) {
  type.statement("DIRECTORY", [](Member& m) {
    m.text();
    m.emit(code::kPushEcxEsi);
    send(m, kListReset, "0", "0");
    m.emit(code::kPopEsi);
    m.emit(code::kPopEcx);
    send(m, kListDirectory, "0", "esi");
  });
}

}  // namespace

void addItemMembers(ObjectTypes& types) {
  for (const char* kind : {"GRID", "LISTVIEW"}) addListViewMembers(types.add(kind));
  addTreeMembers(types.add("TREEVIEW"));
  addTabMembers(types.add("TABCONTROL"));
  addStatusMembers(types.add("STATUSBAR"));
  addFileListMembers(types.add("FILELISTBOX"));
  addColourMessage(types.add("RICHEDIT2"), kRichSetColour);
}

}  // namespace tarn::codegen::objects::controls
