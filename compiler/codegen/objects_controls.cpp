// The members only controls have: list and combo box items, check states, positions
// and ranges of gauges, sliders, up-down controls and scroll bars, edit selections,
// tab and list view values, tooltips and images. Every control kind also offers the
// window members of FORM (text, geometry, colours, font, events: objects_gui.cpp).
// Each member sends the kind's window message to the control's window.
#include <string>

#include "gui_kinds.h"
#include "gui_records.h"
#include "messages.h"
#include "objects_control_steps.h"

namespace tarn::codegen::objects {
namespace {

using namespace controls;

// Window messages of the controls.
enum Message : int {
  kSetRedraw = 0x0B,
  kEditGetModify = 0xB8,
  kEditSetModify = 0xB9,
  kEditLineCount = 0xBA,
  kEditScrollCaret = 0xB7,
  kEditReplaceSelection = 0xC2,
  kEditLimitText = 0xC5,
  kEditSetReadOnly = 0xCF,
  kEditGetLimitText = 0xD5,
  kScrollSetPosition = 0xE0,
  kScrollGetPosition = 0xE1,
  kScrollSetRange = 0xE2,
  kButtonGetCheck = 0xF0,
  kButtonSetCheck = 0xF1,
  kComboAddString = 0x143,
  kComboDeleteString = 0x144,
  kComboGetCount = 0x146,
  kComboGetSelection = 0x147,
  kComboItemLength = 0x149,
  kComboReset = 0x14B,
  kComboSetSelection = 0x14E,
  kComboInsertString = 0x14A,
  kComboFindExact = 0x158,
  kListAddString = 0x180,
  kListInsertString = 0x181,
  kListFindExact = 0x1A2,
  kListDeleteString = 0x182,
  kListReset = 0x184,
  kListSetSelection = 0x186,
  kListGetSelection = 0x188,
  kListItemLength = 0x18A,
  kListGetCount = 0x18B,
  kGaugeSetPosition = 0x402,
  kGaugeGetPosition = 0x408,
  kGaugeSetRange = 0x406,
  kTrackGetPosition = 0x400,
  kTrackSetPosition = 0x405,
  kTrackSetRange = 0x406,
  kRichLimitText = 0x435,
  kUpDownSetRange = 0x465,
  kUpDownSetPosition = 0x467,
  kUpDownGetPosition = 0x468,
  kUpDownSetBuddy = 0x469,
  kHintActivate = 0x401,
};

constexpr const char* kListKinds[] = {"LISTBOX", "FILELISTBOX"};
constexpr const char* kEditKinds[] = {"EDIT", "RICHEDIT", "RICHEDIT2"};
constexpr const char* kPositionKinds[] = {"GAUGE", "TRACKBAR", "UPDOWN", "SCROLLBAR"};
constexpr const char* kOtherKinds[] = {
    "BUTTON", "CHECKBOX",   "RADIOBUTTON", "IMAGE",    "LABEL",  "STATUSBAR",
    "CANVAS", "DATETIME",   "GRID",        "GROUPBOX", "HEADER", "LISTVIEW",
    "PANEL",  "TABCONTROL", "TOOLBAR",     "TREEVIEW", "SPLASH"};

// --- lists and combo boxes ---------------------------------------------------------------

// Item(i): wGETITEM with the kind's text-length message; an index without an item
// gives the empty string.
Handler itemText(int lengthMessage) {
  return [=](Member& m) {
    m.expectOpenList();
    m.integer();
    m.closeList();
    intoSrc(m);
    m.emit("mov ecx," + std::to_string(lengthMessage));
    call(m, "wGETITEM");
  };
}

// InsertItem i, s: the text before item i (at the end for -1), unsorted.
Handler inserting(int message) {
  return [=](Member& m) {
    m.integer();
    m.emit(code::kPushEax);  // the index
    m.comma();
    m.text();
    m.emit(code::kPopEax);
    send(m, message, "eax", "esi");
  };
}

// IndexOf(s): the index of the first item that is s (case ignored), -1 when none.
Handler indexOf(int message) {
  return [=](Member& m) {
    m.expectOpenList();
    m.text();
    m.closeList();
    send(m, message, "-1", "esi");
  };
}

void addListMembers(ObjectType& type, bool combo) {
  type.statement("INSERTITEM", inserting(combo ? kComboInsertString : kListInsertString))
      .value("INDEXOF", Result::Long, indexOf(combo ? kComboFindExact : kListFindExact))
      .statement({"ADDITEMS", "ADDITEM", "ADD"}, adding(combo ? kComboAddString : kListAddString))
      .statement("CLEAR",
                 [combo](Member& m) { send(m, combo ? kComboReset : kListReset, "0", "0"); })
      .statement("DELITEMS", sending(combo ? kComboDeleteString : kListDeleteString, "eax", "0"))
      .statement("ITEMINDEX", sending(combo ? kComboSetSelection : kListSetSelection, "eax", "0"))
      .value("ITEMCOUNT", Result::Long, answer(combo ? kComboGetCount : kListGetCount))
      .value("ITEMINDEX", Result::Long, answer(combo ? kComboGetSelection : kListGetSelection))
      .value("ITEM", Result::Text, itemText(combo ? kComboItemLength : kListItemLength));
}

// --- edits -------------------------------------------------------------------------------

// SelStart = n puts the caret at n (nothing selected); SelLength = n keeps the start.
void setSelection(Member& m, bool length) {
  m.integer();
  if (length) {
    m.emit(code::kPushEax);  // the length
    intoSrc(m);
    m.emit(code::kXorEaxEax);  // the start
    call(m, "wSELECTION");
    m.emit(code::kPopEdx);
  } else {
    m.emit(code::kXorEdxEdx);
  }
  m.objectInEbx();
  call(m, "wSELECT");
}

void addEditMembers(ObjectType& type, bool richEdit2) {
  type.statement("READONLY", sending(kEditSetReadOnly, "eax", "0"))
      .statement("TEXTLIMIT", richEdit2 ? sending(kRichLimitText, "0", "eax")
                                        : sending(kEditLimitText, "eax", "0"))
      .statement("MODIFIED", sending(kEditSetModify, "eax", "0"))
      .statement("SELSTART", [](Member& m) { setSelection(m, false); })
      .statement("SELLENGTH", [](Member& m) { setSelection(m, true); })
      .statement("SELTEXT",
                 [](Member& m) {
                   m.text();
                   send(m, kEditReplaceSelection, "1", "esi");
                 })
      .statement("SCROLLCARET", [](Member& m) { send(m, kEditScrollCaret, "0", "0"); })
      .value("MODIFIED", Result::Long, answer(kEditGetModify))
      .value("LINECOUNT", Result::Long, answer(kEditLineCount))
      .value("TEXTLIMIT", Result::Long, answer(kEditGetLimitText))
      .value("SELSTART", Result::Long,
             [](Member& m) {
               m.emit(code::kXorEaxEax);
               call(m, "wSELECTION");
             })
      .value("SELLENGTH", Result::Long,
             [](Member& m) {
               m.emit("mov eax,1");
               call(m, "wSELECTION");
             })
      .value("SELTEXT", Result::Text, [](Member& m) { call(m, "wSELTEXT"); });
}

// --- positions ---------------------------------------------------------------------------

// "lower, upper": lower in eax, upper in edx.
void rangeArguments(Member& m) {
  m.integer();
  m.emit(code::kPushEax);
  m.comma();
  m.integer();
  m.emit("mov edx,eax");
  m.emit(code::kPopEax);
}

void addPositionMembers(ObjectType& type, const std::string& kind) {
  if (kind == "UPDOWN") {
    // UDM_SETRANGE: (lower shl 16) or upper; the position's high word reports errors.
    type.statement("RANGE",
                   [](Member& m) {
                     rangeArguments(m);
                     m.emit("and edx,65535");
                     m.emit("shl eax,16");
                     m.emit("or eax,edx");
                     send(m, kUpDownSetRange, "0", "eax");
                   })
        .statement("POSITION", sending(kUpDownSetPosition, "0", "eax"))
        .statement("BUDDY", sending(kUpDownSetBuddy, "eax", "0"))
        .value("POSITION", Result::Long, [](Member& m) {
          send(m, kUpDownGetPosition, "0", "0");
          m.emit("movsx eax,ax");
        });
  } else if (kind == "TRACKBAR") {
    type.statement("RANGE",
                   [](Member& m) {
                     rangeArguments(m);
                     m.emit("and eax,65535");
                     m.emit("shl edx,16");
                     m.emit("or eax,edx");
                     send(m, kTrackSetRange, "1", "eax");
                   })
        .statement("POSITION", sending(kTrackSetPosition, "1", "eax"))
        .value("POSITION", Result::Long, answer(kTrackGetPosition));
  } else {
    const bool scroll = kind == "SCROLLBAR";
    type.statement("RANGE",
                   [scroll](Member& m) {
                     rangeArguments(m);
                     send(m, scroll ? kScrollSetRange : kGaugeSetRange, "eax", "edx");
                   })
        .statement("POSITION", scroll ? sending(kScrollSetPosition, "eax", "1")
                                      : sending(kGaugeSetPosition, "eax", "0"))
        .value("POSITION", Result::Long, answer(scroll ? kScrollGetPosition : kGaugeGetPosition));
  }
}

// --- the others --------------------------------------------------------------------------

// Icon or Bmp: a resource name (a string) or a system ordinal (a number), then the
// kind's creator again, which only loads and sets the image of a created control.
Handler image(int field) {
  return [field](Member& m) {
    if (m.x.startsString()) {
      m.text();
      m.emit("mov eax,esi");
    } else {
      m.integer();
    }
    m.objectInEbx();
    m.store32(field);
    call(m, "w" + m.object.type.text());
  };
}

void addImageMembers(ObjectType& type) {
  type.statement("ICON", image(gui::kWindowIcon))
      .statement("BMP", image(gui::kWindowBmp))
      .value("ICON", Result::Long, [](Member& m) { m.load32(gui::kWindowIcon); })
      .value("BMP", Result::Long, [](Member& m) { m.load32(gui::kWindowBmp); });
}

// Members of every control: its tooltip, tooltips on or off, drawing on or off.
void addCommonMembers(ObjectType& type) {
  type.statement("HINT",
                 [](Member& m) {
                   m.text();
                   m.objectInEbx();
                   call(m, "wHINT");
                 })
      .statement("SHOWHINT",
                 [](Member& m) {
                   m.integer();
                   m.emit(code::kPushEax);
                   call(m, "wHINTWINDOW");
                   m.emit(code::kPopEdx);
                   m.emit("invoke SendMessageA,eax," + std::to_string(kHintActivate) + ",edx,0");
                 })
      .statement("REDRAW", sending(kSetRedraw, "eax", "0"));
}

ObjectType& addControl(ObjectTypes& types, const std::string& kind) {
  ObjectType& type = types.add(kind);
  type.membersOf(*types.find("FORM"));
  type.current = true;
  type.source = true;
  if (kind != "SPLASH") addCommonMembers(type);
  return type;
}

}  // namespace

namespace controls {

void call(Member& m, const std::string& routine) {
  gui::callControlRoutine(m.state, routine);
}

// ebx and twSrc addressing the control again (after an argument was compiled).
void intoSrc(Member& m) {
  m.emit("lea ebx," + m.name());
  m.emit("mov twSrc,ebx");
}

// SendMessageA to the control with wParam and lParam as operands; eax = the answer.
void send(Member& m, int message, std::string_view wParam, std::string_view lParam) {
  m.emit("lea ebx," + m.name());
  m.emit("invoke SendMessageA,[ebx+" + std::to_string(gui::kWindowHandle) + "]" + "," +
         std::to_string(message) + "," + std::string(wParam) + "," + std::string(lParam));
}

// A statement: the number argument in eax, then the message.
Handler sending(int message, std::string wParam, std::string lParam) {
  return [=](Member& m) {
    m.integer();
    send(m, message, wParam, lParam);
  };
}

// A value: the message's answer.
Handler answer(int message) {
  return [=](Member& m) { send(m, message, "0", "0"); };
}

void expectAssignment(Member& m) {
  if (!m.x.accept('=')) m.fail(tarn::messages::expected("=", m.peekToken()));
}

// One string per argument, each added with the kind's message.
Handler adding(int message) {
  return [=](Member& m) {
    do {
      m.text();
      send(m, message, "0", "esi");
    } while (m.moreArguments());
  };
}

}  // namespace controls

void addControlTypes(ObjectTypes& types) {
  for (const char* kind : kListKinds) addListMembers(addControl(types, kind), false);
  addListMembers(addControl(types, "COMBOBOX"), true);
  for (const char* kind : kEditKinds) {
    addEditMembers(addControl(types, kind), std::string(kind) == "RICHEDIT2");
  }
  for (const char* kind : kPositionKinds) addPositionMembers(addControl(types, kind), kind);
  for (const char* kind : kOtherKinds) addControl(types, kind);
  for (const char* kind : {"CHECKBOX", "RADIOBUTTON"}) {
    types.add(kind)
        .statement("CHECKED", sending(kButtonSetCheck, "eax", "0"))
        .value("CHECKED", Result::Long, answer(kButtonGetCheck));
  }
  for (const char* kind : {"BUTTON", "IMAGE"}) addImageMembers(types.add(kind));
  addItemMembers(types);
}

}  // namespace tarn::codegen::objects
