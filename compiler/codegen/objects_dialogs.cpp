// The common dialogs: OPENDIALOG, SAVEDIALOG, FONTDIALOG, COLORDIALOG, FINDDIALOG,
// REPLACEDIALOG, PRINTDIALOG and PAGEDIALOG. Each object is the structure its Win32
// dialog function takes; a member is one field of it, and Execute calls the function
// through the runtime (runtime/gui/dialogs.h). Text fields are copied into memory the
// runtime keeps for the field, so a text built at run time stays valid until Execute.
#include <string>

#include "gui_kinds.h"
#include "messages.h"
#include "objects_control_steps.h"

namespace tarn::codegen::objects {
namespace {

enum class Width { Dword, Word };

struct NumberField {
  std::string_view word;
  int offset;
  Width width = Width::Dword;
};

// How the runtime keeps a text field (runtime/gui/dialogs.h).
enum TextUse { kPlainText = 0, kFilterText = 1, kFindText = 2 };

struct TextField {
  std::string_view word;
  int offset;
  TextUse use = kPlainText;
};

// Execute's dialog kinds of wDIALOG.
enum DialogKind { kFontDialog = 2, kColourDialog = 3, kFindDialog = 4, kReplaceDialog = 5 };
constexpr int kPrintDialog = 6;
constexpr int kPageDialog = 7;

using controls::call;
using controls::expectAssignment;

template <std::size_t N>
void addNumbers(ObjectType& type, const NumberField (&fields)[N]) {
  for (const NumberField& field : fields) {
    const bool word = field.width == Width::Word;
    type.statement(field.word, [=](Member& m) {
      m.integer();
      m.objectInEbx();
      word ? m.store16(field.offset) : m.store32(field.offset);
    });
    type.value(field.word, Result::Long, [=](Member& m) {
      if (word) {
        m.emit(code::kMovzxEaxWordAtEbxPlus + std::to_string(field.offset));  // movzx eax,word
      } else {
        m.load32(field.offset);
      }
    });
  }
}

template <std::size_t N>
void addTexts(ObjectType& type, const TextField (&fields)[N]) {
  for (const TextField& field : fields) {
    type.statement(field.word, [=](Member& m) {
      m.text();
      m.objectInEbx();
      m.emit("add ebx," + std::to_string(field.offset));
      m.emit("mov eax," + std::to_string(field.use));
      call(m, "wDLGTEXT");
    });
    type.value(field.word, Result::Text, [=](Member& m) {
      m.emit("add ebx," + std::to_string(field.offset));
      call(m, "wDLGTEXTOF");
    });
  }
}

// Execute: the dialog's result in eax (0 = cancelled).
Handler execute(const std::string& routine, int kind) {
  return [=](Member& m) {
    m.emit("lea ebx," + m.name());
    m.emit("mov eax," + std::to_string(kind));
    call(m, routine);
  };
}

void addFileDialog(ObjectType& type, int save) {
  constexpr NumberField kNumbers[] = {{"FILTERINDEX", 24}, {"BUFFERSIZE", 32}, {"FLAGS", 52}};
  constexpr TextField kTexts[] = {
      {"FILTER", 12, kFilterText}, {"INITIALDIR", 44}, {"CAPTION", 48}, {"DEFEXT", 60}};
  addNumbers(type, kNumbers);
  addTexts(type, kTexts);
  // FileName: the name the dialog starts with; after Execute the name chosen.
  type.statement("FILENAME",
                 [](Member& m) {
                   m.text();
                   m.objectInEbx();
                   m.emit("add ebx,28");
                   m.emit("mov eax," + std::to_string(kPlainText));
                   call(m, "wDLGTEXT");
                 })
      .value("FILENAME", Result::Text, [](Member& m) { call(m, "wFILENAME"); })
      .value("EXECUTE", Result::Long, execute("wFILEDLG", save));
}

void addFontDialog(ObjectType& type) {
  constexpr NumberField kNumbers[] = {{"DC", 8},
                                      {"POINTSIZE", 16},
                                      {"FLAGS", 20},
                                      {"COLOR", 24},
                                      {"FONTTYPE", 48, Width::Word},
                                      {"MINFONTSIZE", 52},
                                      {"MAXFONTSIZE", 56}};
  addNumbers(type, kNumbers);
  // Font = a FONT object: the LOGFONTA at the head of its record.
  type.statement("FONT",
                 [](Member& m) {
                   const frontend::SymbolRecord font = m.variable();
                   if (gui::kindOf(font) != gui::Kind::Font) {
                     m.fail(tarn::messages::expected("FONT", font.name));
                   }
                   m.emit("lea eax," + font.name);
                   m.objectInEbx();
                   m.store32(12);
                 })
      .value("EXECUTE", Result::Long, execute("wDIALOG", kFontDialog));
}

// CustomColors(i): the i-th of the dialog's 16 custom colours, kept after the
// CHOOSECOLORA; the index counts modulo 16, so no write leaves the object.
void customColour(Member& m) {
  m.expectOpenList();
  m.integer();
  m.closeList();
  m.emit("and eax,15");
  m.emit("shl eax,2");
}

void addColourDialog(ObjectType& type) {
  constexpr NumberField kNumbers[] = {{"COLOR", 12}, {"FLAGS", 20}};
  constexpr int kCustomColours = 36;
  addNumbers(type, kNumbers);
  type.statement("CUSTOMCOLORS",
                 [](Member& m) {
                   customColour(m);
                   m.emit(code::kPushEax);  // the colour's offset
                   expectAssignment(m);
                   m.integer();
                   m.emit(code::kPopEdx);
                   m.objectInEbx();
                   m.emit("add ebx,edx");
                   m.store32(kCustomColours);
                 })
      .value("CUSTOMCOLORS", Result::Long,
             [](Member& m) {
               customColour(m);
               m.emit("lea ebx," + m.name());
               m.emit("add ebx,eax");
               m.load32(kCustomColours);
             })
      .value("EXECUTE", Result::Long, execute("wDIALOG", kColourDialog));
}

void addFindDialog(ObjectType& type, bool replace) {
  constexpr NumberField kNumbers[] = {{"FLAGS", 12}};
  addNumbers(type, kNumbers);
  constexpr TextField kFind[] = {{"FIND", 16, kFindText}};
  constexpr TextField kReplace[] = {{"REPLACE", 20, kFindText}};
  addTexts(type, kFind);
  if (replace) addTexts(type, kReplace);
  // OnDialog: the handler's address in lCustData; it runs for each button.
  type.statement("ONDIALOG", [](Member& m) { storeHandler(m, 28); })
      .value("EXECUTE", Result::Long, execute("wDIALOG", replace ? kReplaceDialog : kFindDialog));
}

void addPrintDialog(ObjectType& type) {
  constexpr NumberField kNumbers[] = {{"DEVMODE", 8},
                                      {"DEVNAMES", 12},
                                      {"DC", 16},
                                      {"FLAGS", 20},
                                      {"FROMPAGE", 24, Width::Word},
                                      {"TOPAGE", 26, Width::Word},
                                      {"MINPAGE", 28, Width::Word},
                                      {"MAXPAGE", 30, Width::Word},
                                      {"COPIES", 32, Width::Word}};
  addNumbers(type, kNumbers);
  type.value("EXECUTE", Result::Long, execute("wDIALOG", kPrintDialog));
}

void addPageDialog(ObjectType& type) {
  constexpr NumberField kNumbers[] = {
      {"DEVMODE", 8},          {"DEVNAMES", 12},      {"FLAGS", 16},        {"PAPERWIDTH", 20},
      {"PAPERHEIGHT", 24},     {"MINMARGINLEFT", 28}, {"MINMARGINTOP", 32}, {"MINMARGINRIGHT", 36},
      {"MINMARGINBOTTOM", 40}, {"MARGINLEFT", 44},    {"MARGINTOP", 48},    {"MARGINRIGHT", 52},
      {"MARGINBOTTOM", 56}};
  addNumbers(type, kNumbers);
  type.value("EXECUTE", Result::Long, execute("wDIALOG", kPageDialog));
}

}  // namespace

void addDialogTypes(ObjectTypes& types) {
  addFileDialog(types.add("OPENDIALOG"), 0);
  addFileDialog(types.add("SAVEDIALOG"), 1);
  addFontDialog(types.add("FONTDIALOG"));
  addColourDialog(types.add("COLORDIALOG"));
  addFindDialog(types.add("FINDDIALOG"), false);
  addFindDialog(types.add("REPLACEDIALOG"), true);
  addPrintDialog(types.add("PRINTDIALOG"));
  addPageDialog(types.add("PAGEDIALOG"));
}

}  // namespace tarn::codegen::objects
