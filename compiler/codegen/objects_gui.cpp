// The members of the GUI kinds: forms (FORM), menu items (MENUITEM, MAINMENU,
// POPUPMENU), the tray (SYSTRAY) and fonts (FONT). A property write stores the record
// field and then makes the window agree; a geometry read refreshes the record from the
// window first. Field offsets are named in gui_records.h; an event member
// (OnClick ...) takes a procedure name, whose address goes into the handler slot.
#include "codegen.h"
#include "frontend.h"
#include "gui_kinds.h"
#include "gui_records.h"
#include "messages.h"
#include "objects_internal.h"

namespace tarn::codegen::objects {
namespace {

// One member name and the byte offset of its record field. The tables below drive the registration
// loops, so a new plain field needs only a table row.
struct Field {
  std::string_view word;
  int offset;
};

using namespace gui;  // the record fields (gui_records.h)

// Window record.
constexpr Field kGeometry[] = {
    {"LEFT", kWindowLeft}, {"TOP", kWindowTop}, {"WIDTH", kWindowWidth}, {"HEIGHT", kWindowHeight}};
// Used twice: addEvents makes each row a statement that stores a handler, and addWindowMembers
// makes it a value that reads the stored address.
constexpr Field kWindowEvents[] = {
    {"ONCLICK", kOnClick},     {"ONCLOSE", kOnClose},       {"ONKEYDOWN", kOnKeyDown},
    {"ONKEYUP", kOnKeyUp},     {"ONDBLCLICK", kOnDblClick}, {"ONMOUSEDOWN", kOnMouseDown},
    {"ONMOUSEUP", kOnMouseUp}, {"ONPAINT", kOnPaint},       {"ONRESIZE", kOnResize},
    {"ONSHOW", kOnShow},       {"ONMESSAGE", kOnMessage},   {"ONMOUSEMOVE", kOnMouseMove}};
// These rows become values only. STYLE, FONT and TEXTCOLOR have statements of their own in
// addWindowMembers, because writing them takes more than a store.
constexpr Field kWindowFields[] = {
    {"EXSTYLE", kWindowExStyle}, {"STYLE", kWindowStyle},         {"PARENT", kWindowParent},
    {"ID", kWindowId},           {"HANDLE", kWindowHandle},       {"FONT", kWindowFont},
    {"MENU", kWindowMenu},       {"TEXTCOLOR", kWindowTextColor}, {"STATUSBAR", kWindowStatusBar}};

// Font record: a LOGFONTA, the handle and the changed flag.
constexpr Field kFontFields[] = {
    {"HEIGHT", kFontHeight}, {"SIZE", kFontHeight}, {"WIDTH", kFontWidth}, {"WEIGHT", kFontWeight}};
// Single bytes in LOGFONTA, kept apart from kFontFields because they need byte-sized loads and
// stores.
constexpr Field kFontBytes[] = {{"ITALIC", kFontItalic},
                                {"UNDERLINE", kFontUnderline},
                                {"STRIKEOUT", kFontStrikeOut},
                                {"CHARSET", kFontCharSet}};

// The operand for a field of the record whose address is in ebx: 0 gives "[ebx]", 8 gives
// "[ebx+8]". The text is only right while ebx still points at that record.
std::string at(int offset) {
  return offset == 0 ? "[ebx]" : "[ebx+" + std::to_string(offset) + "]";
}

// Points ebx at the object. lea changes neither eax nor the flags, so handlers evaluate their
// argument into eax first and call this afterwards without losing it.
void address(Member& m) {
  m.emit("lea ebx," + m.name());
}

template <std::size_t N>
void addEvents(ObjectType& type, const Field (&events)[N]) {
  for (const Field& event : events) {
    // The offset is captured by value because the handler runs long after the loop variable is
    // gone.
    type.statement(event.word, [offset = event.offset](Member& m) { storeHandler(m, offset); });
  }
}

// --- windows -----------------------------------------------------------------------

void show(Member& m) {
  address(m);
  // The menu bar is redrawn only when the record holds a menu; eax is overwritten by the test.
  m.load32(kWindowMenu);
  m.emit(".IF eax");
  m.emit("invoke DrawMenuBar," + at(kWindowHandle));
  m.emit(".ENDIF");
  address(m);
  m.emit("call wSHOW");
}

void hide(Member& m) {
  address(m);
  // 0 is SW_HIDE. The window and its record stay, so a later SHOW can bring it back.
  m.emit("invoke ShowWindow," + at(kWindowHandle) + ",0");
}

// A window not yet created has Handle 0, for which InvalidateRect would repaint every
// window of the screen.
void redraw(Member& m) {
  address(m);
  // The handle replaces whatever was in eax, so a caller that still needs its value must save it,
  // as COLOR does.
  m.load32(kWindowHandle);
  m.emit(".IF eax");
  m.emit("invoke InvalidateRect,eax,0,1");
  m.emit(".ENDIF");
}

// The font of a FONT object into the window: a new handle when there is none or a
// member changed since the last one, else the same handle.
void assignFont(Member& m) {
  // The argument is the name of an object, not an expression, so it is read as a token and looked
  // up directly.
  frontend::readToken(m.state);
  frontend::resolveSuffix(m.state);
  const auto font = m.x.program().symbols.find(m.state.token.text);
  // An unknown name and a symbol of another kind get the same report. The code below dereferences
  // the symbol, so it relies on fail not returning.
  if (!font || gui::kindOf(*font) != gui::Kind::Font) {
    m.fail(tarn::messages::expected("FONT", m.state.token.text));
  }
  m.emit("lea ebx," + font->name);
  // After this test eax is nonzero exactly when a handle has to be made. With no handle it becomes
  // 1; with one it becomes the changed flag, so an unchanged font goes straight to the reload of
  // its existing handle.
  m.load32(kFontHandle);
  m.emit(".IF eax");
  m.load32(kFontChanged);
  m.emit(".ELSE");
  m.emit("mov eax,1");
  m.emit(".ENDIF");
  m.emit(".IF eax");
  // The record starts with the LOGFONTA, so ebx itself is the argument. The new handle is stored
  // before eax is reused to clear the changed flag, which is why it is loaded again below.
  m.emit("invoke CreateFontIndirectA,ebx");
  m.store32(kFontHandle);
  m.emit(code::kXorEaxEax);
  m.store32(kFontChanged);
  m.emit(".ENDIF");
  m.load32(kFontHandle);
  // From here ebx is the window instead of the font, while eax still carries the handle. It is
  // stored in the window record too, where the FONT value reads it.
  address(m);
  m.store32(kWindowFont);
  m.emit("invoke SendMessageA," + at(kWindowHandle) + ",48,eax,1");  // WM_SETFONT, redraw
}

// MaximizeBox flag, MinimizeBox flag, Resizeable flag: the frame's boxes and sizing
// border on or off; ClientWidth, ClientHeight: the size inside the frame.
void addFrameMembers(ObjectType& type) {
  // The bits are the window styles WS_MAXIMIZEBOX, WS_MINIMIZEBOX and WS_THICKFRAME.
  struct StyleBits {
    std::string_view word;
    int bits;
  };
  constexpr StyleBits kFrameStyles[] = {
      {"MAXIMIZEBOX", 0x10000}, {"MINIMIZEBOX", 0x20000}, {"RESIZEABLE", 0x40000}};
  for (const StyleBits& style : kFrameStyles) {
    type.statement(style.word, [bits = style.bits](Member& m) {
      // wSTYLEBITS is given the flag in eax, the record in ebx and the style bits in edx. The flag
      // is evaluated first, since an expression may use the other registers.
      m.integer();
      address(m);
      m.emit("mov edx," + std::to_string(bits));
      gui::callControlRoutine(m.state, "wSTYLEBITS");
    });
  }
  type.value("CLIENTWIDTH", Result::Long,
             [](Member& m) {
               // eax selects the dimension for wCLIENTSIZE: 0 for the width, 1 for the height.
               m.emit(code::kXorEaxEax);
               gui::callControlRoutine(m.state, "wCLIENTSIZE");
             })
      .value("CLIENTHEIGHT", Result::Long, [](Member& m) {
        m.emit("mov eax,1");
        gui::callControlRoutine(m.state, "wCLIENTSIZE");
      });
}

// Statement handlers load ebx themselves, after evaluating their argument. Several value handlers
// read through ebx without setting it, so the record's address must be there when their code
// starts.
void addWindowMembers(ObjectType& type) {
  type.current = true;
  type.source = true;
  type.statement("SHOW", show)
      .statement("SHOWMODAL",
                 [](Member& m) {
                   // The window is shown before wLOOP is entered; code after the statement runs
                   // once that call returns.
                   show(m);
                   m.emit("call wLOOP");
                 })
      .statement("HIDE", hide)
      .statement("CENTER",
                 [](Member& m) {
                   m.objectInEbx();
                   m.emit("call wCENTER");
                   m.emit("call wMOVE");
                 })
      // SetFocus (0) would take the keyboard focus from every window.
      .statement({"FOCUS", "SETFOCUS"},
                 [](Member& m) {
                   address(m);
                   m.load32(kWindowHandle);
                   m.emit(".IF eax");
                   m.emit("invoke SetFocus,eax");
                   m.emit(".ENDIF");
                 })
      .statement("CLOSE",
                 [](Member& m) {
                   address(m);
                   // Posted, not sent: the statement goes on at once, and the window closes when
                   // the message loop fetches the message.
                   m.emit("invoke PostMessageA," + at(kWindowHandle) + ",16,0,0");  // WM_CLOSE
                 })
      .statement("REFRESH", redraw)
      .statement({"CAPTION", "TEXT"},
                 [](Member& m) {
                   // The text is evaluated before the object is addressed, because a string
                   // expression may itself use ebx.
                   m.text();
                   m.objectInEbx();
                   m.emit("call wSETTEXT");
                 })
      .statement("VISIBLE",
                 [](Member& m) {
                   m.integer();
                   // The flag is known only at run time, so the code of both show and hide is
                   // emitted and one of them is jumped over.
                   m.emit(".IF eax");
                   show(m);
                   m.emit(".ELSE");
                   hide(m);
                   m.emit(".ENDIF");
                 })
      .statement("ENABLED",
                 [](Member& m) {
                   m.integer();
                   address(m);
                   m.emit("invoke EnableWindow," + at(kWindowHandle) + ",eax");
                 })
      // The colour is in eax again at the end, for the kinds that also send it.
      .statement("COLOR",
                 [](Member& m) {
                   m.integer();
                   // Two copies are pushed because the calls below return their results in eax.
                   // The upper one is popped for CreateSolidBrush, the lower one after the redraw,
                   // so each push needs its pop to keep the stack balanced.
                   m.emit(code::kPushEax);  // the colour, kept for the end
                   m.emit(code::kPushEax);
                   address(m);
                   // The old brush is released before its field is overwritten, as its handle is
                   // kept nowhere else here. With no brush yet the field is 0, and DeleteObject
                   // merely fails.
                   m.emit("invoke DeleteObject," + at(kWindowBrush));
                   m.emit(code::kPopEax);
                   m.emit("invoke CreateSolidBrush,eax");
                   address(m);
                   m.store32(kWindowBrush);
                   redraw(m);
                   m.emit(code::kPopEax);
                 })
      .statement("TEXTCOLOR",
                 [](Member& m) {
                   m.integer();
                   address(m);
                   // Only the record changes; the redraw makes the window paint again so that the
                   // new colour can show.
                   m.store32(kWindowTextColor);
                   redraw(m);
                 })
      .statement("STYLE",
                 [](Member& m) {
                   m.integer();
                   address(m);
                   // The record must hold the new style before wSTYLE is called, since no other
                   // argument carries it.
                   m.store32(kWindowStyle);
                   m.emit("call wSTYLE");
                 })
      .statement("FONT", assignFont);
  addFrameMembers(type);
  for (const Field& field : kGeometry) {
    type.statement(field.word, [offset = field.offset](Member& m) {
      // The new coordinate goes into its one field and wMOVE then works from the record, so LEFT
      // can be set without repeating the other three.
      m.integer();
      m.objectInEbx();
      m.store32(offset);
      m.emit("call wMOVE");
    });
    type.value(field.word, Result::Long, [offset = field.offset](Member& m) {
      // The stored coordinates may be stale once the user has moved or sized the window, so they
      // are fetched before the load. ebx is set again after the call because the load reads
      // through it.
      m.emit("call wGETRECT");
      address(m);
      m.load32(offset);
    });
  }
  addEvents(type, kWindowEvents);
  type.value({"CAPTION", "TEXT"}, Result::Text, [](Member& m) { m.emit("call wGETTEXT"); })
      .value("VISIBLE", Result::Long,
             [](Member& m) {
               m.emit("invoke GetWindowLongA," + at(kWindowHandle) + ",-16");  // GWL_STYLE
               // WS_VISIBLE is bit 28, and the mask drops the style bits above it: 90000000h, a
               // visible popup, shifts to 9 and gives 1.
               m.emit("shr eax,28");                                           // WS_VISIBLE
               m.emit("and eax,1");
             })
      .value("ENABLED", Result::Long,
             [](Member& m) { m.emit("invoke IsWindowEnabled," + at(kWindowHandle)); });
  // Plain loads of what the record holds; the window is not asked.
  for (const Field& field : kWindowFields) {
    type.value(field.word, Result::Long, [offset = field.offset](Member& m) { m.load32(offset); });
  }
  for (const Field& event : kWindowEvents) {
    type.value(event.word, Result::Long, [offset = event.offset](Member& m) { m.load32(offset); });
  }
}

// --- menu items --------------------------------------------------------------------

void updateMenuItem(Member& m) {
  // The mask is 1 + 2 + 4 + 16 and makes Windows take the state, id, submenu and type with its
  // text from the record in one call, so every menu setter can end here. ebx must already point at
  // the item; eax is overwritten.
  m.emit("mov eax,23");  // MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_TYPE
  m.store32(kMenuMask);
  // The 0 means that the item is found by its id, not by its position. ebx is passed as the
  // MENUITEMINFO, so the record has to begin with that structure.
  m.emit("invoke SetMenuItemInfoA," + at(kMenuParent) + "," + at(kMenuId) + ",0,ebx");
}

void addMenuMembers(ObjectType& type) {
  type.statement({"CAPTION", "TEXT"},
                 [](Member& m) {
                   m.text();
                   address(m);
                   // Only the pointer in esi is put into the record; the characters are not copied
                   // here.
                   m.emit("mov " + at(kMenuText) + ",esi");
                   updateMenuItem(m);
                 })
      .statement("SEPARATOR",
                 [](Member& m) {
                   address(m);
                   // Read, changed and written back, so that the type bits already set are kept.
                   m.load32(kMenuType);
                   m.emit("or eax,2048");  // MFT_SEPARATOR
                   m.store32(kMenuType);
                   updateMenuItem(m);
                 })
      .statement("CHECKED",
                 [](Member& m) {
                   m.integer();
                   // Any nonzero flag becomes 8 and zero stays 0, so no .ELSE is needed: CHECKED =
                   // 5 stores 8, which the value below reads back as 8 shr 3 = 1.
                   m.emit(".IF eax");
                   m.emit("mov eax,8");  // MFS_CHECKED
                   m.emit(".ENDIF");
                   address(m);
                   m.store32(kMenuState);
                   updateMenuItem(m);
                 })
      .statement("ONCLICK", [](Member& m) { storeHandler(m, kMenuHandler); })
      .value("CHECKED", Result::Long,
             [](Member& m) {
               m.load32(kMenuState);
               m.emit("shr eax,3");
               m.emit("and eax,1");
             })
      .value("ID", Result::Long, [](Member& m) { m.load32(kMenuId); })
      .value("HANDLE", Result::Long, [](Member& m) { m.load32(kSubMenu); })
      .value("PARENT", Result::Long, [](Member& m) { m.load32(kMenuParent); })
      .value("ONCLICK", Result::Long, [](Member& m) { m.load32(kMenuHandler); });
}

// --- the tray ----------------------------------------------------------------------

void addTrayMembers(ObjectType& type) {
  type.statement("ICON",
                 [](Member& m) {
                   m.text();
                   m.emit("call wTRAYICON");
                 })
      .statement({"TIP", "HINT"},
                 [](Member& m) {
                   m.text();
                   m.emit("call wTRAYTIP");
                 })
      .statement("ENABLED",
                 [](Member& m) {
                   m.integer();
                   address(m);
                   m.emit("call wTRAYENABLE");
                 })
      .statement("RESTOREMESSAGE",
                 [](Member& m) {
                   m.integer();
                   address(m);
                   // Stored only; unlike ENABLED, no tray routine is called.
                   m.store32(kTrayRestore);
                 })
      .statement("ONRIGHTCLICK", [](Member& m) { storeHandler(m, kTrayRightClick); });
}

// --- fonts -------------------------------------------------------------------------

// After a LOGFONTA member: the next assignment of the font to a window makes a new
// handle.
void markChanged(Member& m) {
  // Overwrites both eax and ebx, so it must come after the member's own value has been stored.
  // Windows that already use the font keep the old handle until it is assigned to them again.
  address(m);
  m.emit("mov eax,1");
  m.store32(kFontChanged);
}

void addFontMembers(ObjectType& type) {
  type.source = true;
  type.statement("NAME",
                 [](Member& m) {
                   m.text();
                   address(m);
                   m.emit("lea edi," + at(kFontFaceName));
                   // lstrcpynA copies at most one character less than the size given and always
                   // adds the closing zero, so a longer face name is cut instead of running into
                   // the next field.
                   m.emit("invoke lstrcpynA,edi,esi," + std::to_string(kFontFaceNameSize));
                   markChanged(m);
                 })
      .statement("BOLD", [](Member& m) {
        m.integer();
        // 700 and 400 are the bold and normal weights of LOGFONTA. BOLD shares its field with
        // WEIGHT, so the later of the two assignments counts.
        m.emit(".IF eax");
        m.emit("mov eax,700");
        m.emit(".ELSE");
        m.emit("mov eax,400");
        m.emit(".ENDIF");
        address(m);
        m.store32(kFontWeight);
        markChanged(m);
      });
  // HEIGHT and SIZE have the same offset: writing one changes what the other reads, with no
  // conversion between them.
  for (const Field& field : kFontFields) {
    type.statement(field.word, [offset = field.offset](Member& m) {
      m.integer();
      address(m);
      m.store32(offset);
      markChanged(m);
    });
    type.value(field.word, Result::Long, [offset = field.offset](Member& m) { m.load32(offset); });
  }
  for (const Field& field : kFontBytes) {
    type.statement(field.word, [offset = field.offset](Member& m) {
      m.integer();
      address(m);
      // Only the low byte is stored, because the neighbouring bytes belong to other members and a
      // 32-bit store would overwrite them. A value of 256 therefore becomes 0.
      m.emit("mov " + at(offset) + ",al");
      markChanged(m);
    });
    type.value(field.word, Result::Long,
               [offset = field.offset](Member& m) { m.emit("movzx eax,byte ptr " + at(offset)); });
  }
  // Reading the handle does not create one; that happens in assignFont, so after a member changes
  // this is still the previous handle.
  type.value("HANDLE", Result::Long, [](Member& m) { m.load32(kFontHandle); });
}

}  // namespace

// The procedure named after "=": its address into the handler slot.
void storeHandler(Member& m, int offset) {
  frontend::readToken(m.state);
  frontend::resolveTypeSuffix(m.state);
  const std::string name = m.state.token.text;
  const frontend::Token& token = m.state.token;
  // Only a bare name is accepted: nothing, a quoted string or a token of another class is reported
  // as a missing SUB.
  if (name.empty() || token.cls != frontend::TokenClass::Text || token.literal) {
    m.fail(tarn::messages::expected("SUB", name));
  }
  // The hook may be unset, so it is tested before the call.
  if (!m.x.hooks().procedureAddress) m.fail(std::string(tarn::messages::kFatalException));
  // Leaves the procedure's address in eax, where it survives address() and is stored. The object
  // is addressed last, so the hook's code is free to use ebx.
  m.x.hooks().procedureAddress(m.x, name);
  address(m);
  m.store32(offset);
}

// FORM, MENUITEM, SYSTRAY and FONT each get their own members. The two menu aliases refer to
// MENUITEM, so a member added there is offered by all three names.
void addGuiTypes(ObjectTypes& types) {
  addWindowMembers(types.add("FORM"));
  addMenuMembers(types.add("MENUITEM"));
  types.alias("MAINMENU", "MENUITEM");
  types.alias("POPUPMENU", "MENUITEM");
  addTrayMembers(types.add("SYSTRAY"));
  addFontMembers(types.add("FONT"));
}

}  // namespace tarn::codegen::objects
