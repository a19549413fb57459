// Members of the GUI kinds in statements ("Form1.Caption = ...", "Form1.Show") and in
// expressions ("Form1.Width", "Form1.Caption"). A property write stores the record
// field and then makes the window agree; a geometry read refreshes the record from the
// window first. Field offsets are those of runtime/gui/records.h.
#include <optional>

#include "codegen.h"
#include "declarations.h"
#include "gui.h"
#include "gui_kinds.h"
#include "lexer.h"
#include "messages.h"
#include "reader.h"

namespace tarn::codegen {
namespace {

using frontend::CompileState;
using frontend::SymbolRecord;

// Pairs an upper-case member word with its byte offset in the record. The tables below feed
// offsetOf, so a field that needs no special code takes one more row, not a branch of its own.
struct Field {
  std::string_view word;
  int offset;
};

// Window record.
constexpr Field kGeometry[] = {{"LEFT", 16}, {"TOP", 20}, {"WIDTH", 24}, {"HEIGHT", 28}};
// Handler slots, four bytes apart from 72 to 116. A write goes through Member::handler, which
// stores a procedure's address; a read gives the stored address as a number.
constexpr Field kWindowEvents[] = {{"ONCLICK", 72},   {"ONCLOSE", 76},    {"ONKEYDOWN", 80},
                                   {"ONKEYUP", 84},   {"ONDBLCLICK", 88}, {"ONMOUSEDOWN", 92},
                                   {"ONMOUSEUP", 96}, {"ONPAINT", 100},   {"ONRESIZE", 104},
                                   {"ONSHOW", 108},   {"ONMESSAGE", 112}, {"ONMOUSEMOVE", 116}};
// Fields that windowProperty loads as they stand. STYLE, FONT and TEXTCOLOR have write branches in
// windowStatement; EXSTYLE, PARENT, ID, HANDLE and MENU have none, so they are read-only here.
constexpr Field kWindowFields[] = {{"EXSTYLE", 0}, {"STYLE", 12},    {"PARENT", 32},
                                   {"ID", 36},     {"HANDLE", 40},   {"FONT", 52},
                                   {"MENU", 60},   {"TEXTCOLOR", 68}};
constexpr int kHandle = 40;
constexpr int kBrush = 64;
constexpr int kTextColor = 68;
constexpr int kStyle = 12;
constexpr int kWindowFont = 52;

// Menu item record: a MENUITEMINFOA and the parent menu.
constexpr int kMenuMask = 4;
constexpr int kMenuType = 8;
constexpr int kMenuState = 12;
constexpr int kMenuId = 16;
constexpr int kSubMenu = 20;
constexpr int kMenuHandler = 32;
constexpr int kMenuText = 36;
constexpr int kMenuParent = 44;

// Tray record.
constexpr int kTrayRightClick = 88;
constexpr int kTrayRestore = 92;

// Font record: a LOGFONTA, the handle and the changed flag.
constexpr Field kFontFields[] = {{"HEIGHT", 0}, {"SIZE", 0}, {"WIDTH", 4}, {"WEIGHT", 16}};
// One-byte fields, kept apart from kFontFields because they need byte moves: a 32-bit store to
// ITALIC at 20 would also overwrite the bytes at 21 to 23.
constexpr Field kFontBytes[] = {
    {"ITALIC", 20}, {"UNDERLINE", 21}, {"STRIKEOUT", 22}, {"CHARSET", 23}};
constexpr int kFaceName = 28;
// The size counts the terminating zero, so lstrcpynA keeps at most 31 characters of a face name.
constexpr int kFaceNameSize = 32;
constexpr int kFontHandle = 60;
constexpr int kFontChanged = 64;

// Searches one table by exact comparison, so the word must already be in upper case, as
// Member::read returns it. The optional keeps "not in this table" apart from offset 0, which is a
// real field: EXSTYLE yields an optional holding 0, and that still counts as found in an if.
template <std::size_t N>
std::optional<int> offsetOf(std::string_view word, const Field (&fields)[N]) {
  for (const Field& field : fields) {
    if (field.word == word) return field.offset;
  }
  return std::nullopt;
}

// The operand for a field of the record that ebx points to: at(0) gives [ebx], at(40) gives
// [ebx+40]. The caller must have loaded ebx with the right record first.
std::string at(int offset) {
  return offset == 0 ? "[ebx]" : "[ebx+" + std::to_string(offset) + "]";
}

// One member of one object, in a statement or an expression.
class Member {
 public:
  // Saves the scan state and the token before anything is read, so that unknown() can return to
  // this point.
  Member(ExpressionCompiler& x, const SymbolRecord& object)
      : x_(x), state_(x.state()), object_(object), start_(state_.line), token_(state_.token) {}

  // Reads the member word after the object's "."; the character that ended it is left
  // for the expression or statement that goes on.
  std::string read() {
    frontend::readToken(state_);
    frontend::Token& token = state_.token;
    // With "Form1.Width=5" the "=" ended the word and is already consumed. Stepping back one
    // character lets expectAssign find it; an end of line, a space or a "(" needs no step back.
    if (token.delimiter != 0 && token.delimiter != ' ' && token.delimiter != '(') {
      --state_.line.scan;
      token.delimiter = ' ';
    }
    return frontend::upperCase(token.text);
  }
  // Puts the member word back, for the caller's report of an unknown member.
  bool unknown() {
    // Restores only the reading position and the token; lines already emitted stay. The false
    // result lets the hook chain offer the member to the previous hook.
    state_.line = start_;
    state_.token = token_;
    return false;
  }

  void emit(std::string_view line) { x_.emit(line); }
  // Points ebx at the object's record and leaves eax and esi alone, so a value just compiled into
  // either survives until it is stored.
  void address() { emit("lea ebx," + object_.name); }
  void store(int offset) { emit("mov " + at(offset) + ",eax"); }
  void load(int offset) { emit("mov eax," + at(offset)); }
  void storeByte(int offset) { emit("mov " + at(offset) + ",al"); }

  // Accepts the "=" or stops with an error. The extra readToken on failure fetches the word that
  // stands there instead, for the message.
  void expectAssign() {
    if (!x_.accept('=')) {
      frontend::readToken(state_);
      frontend::fail(state_, messages::expected("=", state_.token.text));
    }
  }
  // Leaves the assigned value in eax, where the store calls and the .IF tests of the statement
  // functions expect it.
  void number() {
    expectAssign();
    x_.compileInteger();
  }
  // Leaves the address of the assigned text in esi, which the menu caption and the font name then
  // use.
  void text() {
    expectAssign();
    x_.compileString();
  }
  // "= procedure": the procedure's address into the handler slot.
  void handler(int offset) {
    expectAssign();
    frontend::readToken(state_);
    frontend::resolveTypeSuffix(state_);
    const std::string name = state_.token.text;
    // A procedure must be given as a bare name: an empty token, a token of another class and a
    // quoted literal are refused.
    if (name.empty() || state_.token.cls != "STRING" || state_.token.literal) {
      frontend::fail(state_, messages::expected("SUB", name));
    }
    if (!x_.hooks().procedureAddress)
      frontend::fail(state_, std::string(messages::kFatalException));
    // The hook has to leave the procedure's address in eax, since store writes eax. ebx is loaded
    // only afterwards, so the hook may use it freely.
    x_.hooks().procedureAddress(x_, name);
    address();
    store(offset);
  }
  // The value is a number in eax.
  void numberResult() {
    x_.setTypeRecord(TypeRecord{"LONG", "4", "DWORD", "-"});
    x_.setPlace(Place::Eax);
  }

  ExpressionCompiler& x_;
  CompileState& state_;
  const SymbolRecord& object_;

 private:
  // Declared after state_ because members are initialised in declaration order and both of these
  // copy from state_.
  frontend::LineState start_;
  frontend::Token token_;
};

// --- windows -----------------------------------------------------------------------

void show(Member& m) {
  // The menu bar is drawn only when the record's menu field is not zero, a test made when the
  // program runs. The record is addressed again before wSHOW, so that call does not depend on what
  // ebx holds after the branch.
  m.address();
  m.load(60);  // Menu
  m.emit(".IF eax");
  m.emit("invoke DrawMenuBar," + at(kHandle));
  m.emit(".ENDIF");
  m.address();
  m.emit("call wSHOW");
}

void hide(Member& m) {
  m.address();
  m.emit("invoke ShowWindow," + at(kHandle) + ",0");
}

void redraw(Member& m) {
  m.address();
  m.emit("invoke InvalidateRect," + at(kHandle) + ",0,1");
}

// The font of a FONT object into the window: a new handle when there is none or a
// member changed since the last one, else the same handle.
void assignFont(Member& m) {
  m.expectAssign();
  frontend::readToken(m.state_);
  frontend::resolveSuffix(m.state_);
  // The name must be a declared object of the Font kind; a literal, an undeclared name or an
  // object of another kind stops the compile here.
  const auto font = m.x_.program().symbols.find(m.state_.token.text);
  if (!font || gui::kindOf(*font) != gui::Kind::Font) {
    frontend::fail(m.state_, messages::expected("FONT", m.state_.token.text));
  }
  m.emit("lea ebx," + font->name);
  m.load(kFontHandle);
  // Leaves in eax whether a new font is needed. With no handle eax becomes 1; with a handle it
  // becomes the changed flag, so an existing handle with flag 0 skips the creation.
  m.emit(".IF eax");
  m.load(kFontChanged);
  m.emit(".ELSE");
  m.emit("mov eax,1");
  m.emit(".ENDIF");
  m.emit(".IF eax");
  m.emit("invoke CreateFontIndirectA,ebx");
  m.store(kFontHandle);
  // The word 49203 is 0xC033, stored low byte first as 33 C0. It clears eax so that the next store
  // resets the changed flag, and it must follow the store of the new handle, which was in eax.
  m.emit("dw 49203");  // xor eax,eax
  m.store(kFontChanged);
  m.emit(".ENDIF");
  // Both paths meet here with eax no longer holding the handle, so it is read from the font record
  // before ebx moves to the window's record.
  m.load(kFontHandle);
  m.address();
  m.store(kWindowFont);
  m.emit("invoke SendMessageA," + at(kHandle) + ",48,eax,1");  // WM_SETFONT, redraw
}

// Compiles one window member as a statement. Nothing is emitted before a word is recognised, so an
// unknown member can pass to the previous hook without leaving stray code.
bool windowStatement(Member& m, const std::string& word) {
  if (word == "SHOW") {
    show(m);
  } else if (word == "SHOWMODAL") {
    show(m);
    // wLOOP is called after the window is shown, which is the only difference from SHOW.
    m.emit("call wLOOP");
  } else if (word == "HIDE") {
    hide(m);
  } else if (word == "CENTER") {
    m.address();
    m.emit("mov twDst,ebx");
    m.emit("call wCENTER");
    m.emit("call wMOVE");
  } else if (word == "FOCUS" || word == "SETFOCUS") {
    m.address();
    m.emit("invoke SetFocus," + at(kHandle));
  } else if (word == "CLOSE") {
    m.address();
    m.emit("invoke PostMessageA," + at(kHandle) + ",16,0,0");  // WM_CLOSE
  } else if (word == "REFRESH") {
    redraw(m);
  } else if (word == "CAPTION" || word == "TEXT") {
    m.text();
    m.address();
    m.emit("mov twDst,ebx");
    m.emit("call wSETTEXT");
  } else if (const auto offset = offsetOf(word, kGeometry)) {
    // The value is compiled before ebx is loaded, because compiling an expression may itself use
    // ebx. "Form1.Width = 300" stores 300 at [ebx+24], and wMOVE then works on the record in
    // twDst.
    m.number();
    m.address();
    m.store(*offset);
    m.emit("mov twDst,ebx");
    m.emit("call wMOVE");
  } else if (word == "VISIBLE") {
    m.number();
    // The value is known only when the program runs, so both the show and the hide code are
    // emitted and eax chooses between them.
    m.emit(".IF eax");
    show(m);
    m.emit(".ELSE");
    hide(m);
    m.emit(".ENDIF");
  } else if (word == "ENABLED") {
    m.number();
    m.address();
    m.emit("invoke EnableWindow," + at(kHandle) + ",eax");
  } else if (word == "COLOR") {
    m.number();
    // The colour must wait on the stack because DeleteObject returns its result in eax. The old
    // brush is deleted before its handle in the record is replaced, as the handle would be lost
    // afterwards.
    m.emit("db 80");  // push eax: the colour
    m.address();
    m.emit("invoke DeleteObject," + at(kBrush));
    m.emit("db 88");  // pop eax
    m.emit("invoke CreateSolidBrush,eax");
    m.address();
    m.store(kBrush);
    redraw(m);
  } else if (word == "TEXTCOLOR") {
    m.number();
    m.address();
    m.store(kTextColor);
    redraw(m);
  } else if (word == "STYLE") {
    m.number();
    m.address();
    m.store(kStyle);
    m.emit("call wSTYLE");
  } else if (word == "FONT") {
    assignFont(m);
  } else if (const auto slot = offsetOf(word, kWindowEvents)) {
    m.handler(*slot);
  } else {
    return m.unknown();
  }
  return true;
}

// Uses ebx before loading it, so the window's record must already be addressed on entry, unlike in
// menuProperty and fontProperty. The result is left in eax.
bool windowProperty(Member& m, const std::string& word) {
  if (const auto offset = offsetOf(word, kGeometry)) {
    m.emit("mov twSrc,ebx");
    m.emit("call wGETRECT");
    // Addresses the record again after the call, so the load does not rely on wGETRECT keeping
    // ebx.
    m.address();
    m.load(*offset);
  } else if (word == "VISIBLE") {
    m.emit("invoke GetWindowLongA," + at(kHandle) + ",-16");  // GWL_STYLE
    // WS_VISIBLE is 0x10000000, bit 28, so the shift brings it to bit 0 and the mask yields
    // exactly 0 or 1.
    m.emit("shr eax,28");                                     // WS_VISIBLE
    m.emit("and eax,1");
  } else if (word == "ENABLED") {
    m.emit("invoke IsWindowEnabled," + at(kHandle));
  } else if (const auto field = offsetOf(word, kWindowFields)) {
    m.load(*field);
  } else if (const auto slot = offsetOf(word, kWindowEvents)) {
    m.load(*slot);
  } else {
    return m.unknown();
  }
  return true;
}

// --- menu items --------------------------------------------------------------------

void updateMenuItem(Member& m) {
  // Expects ebx to point at the item and the changed field to be stored already, since eax is
  // overwritten here. The item is looked up by its ID in the parent menu: the 0 argument means
  // "not by position".
  m.emit("mov eax,23");  // MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_TYPE
  m.store(kMenuMask);
  m.emit("invoke SetMenuItemInfoA," + at(kMenuParent) + "," + at(kMenuId) + ",0,ebx");
}

bool menuStatement(Member& m, const std::string& word) {
  if (word == "CAPTION" || word == "TEXT") {
    m.text();
    m.address();
    m.emit("mov " + at(kMenuText) + ",esi");
    updateMenuItem(m);
  } else if (word == "SEPARATOR") {
    m.address();
    m.load(kMenuType);
    // The flag is added to the type already in the record, so its other type bits are kept.
    m.emit("or eax,2048");  // MFT_SEPARATOR
    m.store(kMenuType);
    updateMenuItem(m);
  } else if (word == "CHECKED") {
    m.number();
    // Turns a value other than zero into 8 and leaves zero as it is. The store then replaces the
    // whole state field, not just the checked bit.
    m.emit(".IF eax");
    m.emit("mov eax,8");  // MFS_CHECKED
    m.emit(".ENDIF");
    m.address();
    m.store(kMenuState);
    updateMenuItem(m);
  } else if (word == "ONCLICK") {
    m.handler(kMenuHandler);
  } else {
    return m.unknown();
  }
  return true;
}

bool menuProperty(Member& m, const std::string& word) {
  m.address();
  if (word == "CHECKED") {
    m.load(kMenuState);
    // The checked flag 8 is bit 3, so a state of 8 reads back as 1 and a state of 0 as 0.
    m.emit("shr eax,3");
    m.emit("and eax,1");
  } else if (word == "ID") {
    m.load(kMenuId);
  } else if (word == "HANDLE") {
    m.load(kSubMenu);
  } else if (word == "PARENT") {
    m.load(kMenuParent);
  } else {
    return m.unknown();
  }
  return true;
}

// --- the tray ----------------------------------------------------------------------

bool trayStatement(Member& m, const std::string& word) {
  if (word == "ICON") {
    m.text();
    m.emit("call wTRAYICON");
  } else if (word == "TIP" || word == "HINT") {
    m.text();
    m.emit("call wTRAYTIP");
  } else if (word == "ENABLED") {
    m.number();
    m.address();
    m.emit("call wTRAYENABLE");
  } else if (word == "RESTOREMESSAGE") {
    m.number();
    m.address();
    m.store(kTrayRestore);
  } else if (word == "ONRIGHTCLICK") {
    m.handler(kTrayRightClick);
  } else {
    return m.unknown();
  }
  return true;
}

// --- fonts -------------------------------------------------------------------------

bool fontStatement(Member& m, const std::string& word) {
  if (word == "NAME") {
    m.text();
    m.address();
    m.emit("lea edi," + at(kFaceName));
    m.emit("invoke lstrcpynA,edi,esi," + std::to_string(kFaceNameSize));
  } else if (word == "BOLD") {
    m.number();
    // BOLD is a shorthand for the weight field at 16: zero gives 400 and other values 700, so a
    // later WEIGHT assignment replaces it.
    m.emit(".IF eax");
    m.emit("mov eax,700");
    m.emit(".ELSE");
    m.emit("mov eax,400");
    m.emit(".ENDIF");
    m.address();
    m.store(16);
  } else if (const auto field = offsetOf(word, kFontFields)) {
    m.number();
    m.address();
    m.store(*field);
  } else if (const auto byte = offsetOf(word, kFontBytes)) {
    m.number();
    m.address();
    m.storeByte(*byte);
  } else {
    return m.unknown();
  }
  // The next assignment of the font to a window makes a new handle.
  m.address();
  // Reached after each recognised member, once the value in eax has been stored. Windows that
  // already use the font are not touched; they change at their next FONT assignment.
  m.emit("mov eax,1");
  m.store(kFontChanged);
  return true;
}

bool fontProperty(Member& m, const std::string& word) {
  m.address();
  if (word == "HANDLE") {
    m.load(kFontHandle);
  } else if (const auto field = offsetOf(word, kFontFields)) {
    m.load(*field);
  } else if (const auto byte = offsetOf(word, kFontBytes)) {
    // Zero-extends the byte, so a CHARSET of 255 reads as 255 and not as -1.
    m.emit("movzx eax,byte ptr " + at(*byte));
  } else {
    return m.unknown();
  }
  return true;
}

// --- dispatch ----------------------------------------------------------------------

bool statement(ExpressionCompiler& x, const SymbolRecord& object) {
  // The member word is read only inside the branches of the kinds served here, so for the None
  // kind the reading position has not moved when false is returned.
  Member m(x, object);
  switch (gui::kindOf(object)) {
    case gui::Kind::Window:
      return windowStatement(m, m.read());
    case gui::Kind::Menu:
      return menuStatement(m, m.read());
    case gui::Kind::Tray:
      return trayStatement(m, m.read());
    case gui::Kind::Font:
      return fontStatement(m, m.read());
    case gui::Kind::None:
      break;
  }
  return false;
}

// Without a member the object stands for its handle.
constexpr int handleOffset(gui::Kind kind) {
  return kind == gui::Kind::Window ? kHandle : kind == gui::Kind::Menu ? kSubMenu : kFontHandle;
}

bool numericProperty(ExpressionCompiler& x, const SymbolRecord& object) {
  const gui::Kind kind = gui::kindOf(object);
  if (kind == gui::Kind::None || kind == gui::Kind::Tray) return false;
  Member m(x, object);
  bool done = false;
  // A name without a "." is the object itself; no further token is read, and its handle becomes
  // the value.
  if (x.state().token.delimiter != '.') {
    m.address();
    m.load(handleOffset(kind));
    done = true;
  } else if (kind == gui::Kind::Window) {
    done = windowProperty(m, m.read());
  } else if (kind == gui::Kind::Menu) {
    done = menuProperty(m, m.read());
  } else {
    done = fontProperty(m, m.read());
  }
  // The type and place are set only on success, so a false result leaves the expression compiler's
  // result description for the next hook to fill.
  if (done) m.numberResult();
  return done;
}

// Shared by stringProperty and isStringProperty, so that the answer "this is text" and the code
// that produces the text cannot disagree.
bool isTextMember(const std::string& upperMember) {
  return upperMember == "CAPTION" || upperMember == "TEXT";
}

bool stringProperty(ExpressionCompiler& x, const SymbolRecord& object) {
  if (gui::kindOf(object) != gui::Kind::Window) return false;
  Member m(x, object);
  if (!isTextMember(m.read())) return m.unknown();
  // No address is loaded here, so ebx must already point at the window's record.
  m.emit("call wGETTEXT");
  return true;
}

void installHooks(CompileState& state) {
  OperandHooks& hooks = expressions(state).hooks();
  // The capture copies the old hook before the assignment replaces it. The new hook tries the GUI
  // members first and goes on to the old one, if there is one, when they return false.
  hooks.objectStatement = [previous = hooks.objectStatement](ExpressionCompiler& x,
                                                             const SymbolRecord& object) {
    return statement(x, object) || (previous && previous(x, object));
  };
  hooks.numericProperty = [previous = hooks.numericProperty](ExpressionCompiler& x,
                                                             const SymbolRecord& object) {
    return numericProperty(x, object) || (previous && previous(x, object));
  };
  hooks.stringProperty = [previous = hooks.stringProperty](ExpressionCompiler& x,
                                                           const SymbolRecord& object) {
    return stringProperty(x, object) || (previous && previous(x, object));
  };
  hooks.isStringProperty = [previous = hooks.isStringProperty](const SymbolRecord& object,
                                                               const std::string& member) {
    // For a window this answer is final; the previous hook is asked only about objects of other
    // kinds.
    if (gui::kindOf(object) == gui::Kind::Window) return isTextMember(member);
    return previous && previous(object, member);
  };
}

}  // namespace

void registerGuiMembers(frontend::StatementTable& table) {
  // The earlier beginPass runs first, so hooks it installs are captured as the previous ones and
  // not overwritten.
  table.beginPass = [previous = table.beginPass](CompileState& state) {
    if (previous) previous(state);
    installHooks(state);
  };
}

void registerGuiStatements(frontend::StatementTable& table, FlowForms& forms) {
  registerGuiCreate(table, forms);
  registerGuiMembers(table);
}

}  // namespace tarn::codegen
