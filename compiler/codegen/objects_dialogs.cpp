// The common dialogs: OPENDIALOG, SAVEDIALOG, FONTDIALOG, COLORDIALOG, FINDDIALOG,
// REPLACEDIALOG, PRINTDIALOG and PAGEDIALOG. Each object is the structure its Win32
// dialog function takes; a member is one field of it, and Execute calls the function
// through the runtime (runtime/gui/dialogs.h). Text fields are copied into memory the
// runtime keeps for the field, so a text built at run time stays valid until Execute.
#include <string>

#include "gui_kinds.h"
#include "gui_records.h"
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

// The field offsets, the dialog kinds and the text uses (records.h).
using namespace gui::dialog;

struct TextField {
  std::string_view word;
  int offset;
  TextUse use = kPlainText;  // how the runtime keeps the text
};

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
        m.emit(code::kMovzxEaxWordAtEbxPlus.with({field.offset}));  // movzx eax,word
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
  constexpr NumberField kNumbers[] = {
      {"FILTERINDEX", kFileFilterIndex}, {"BUFFERSIZE", kFileBufferSize}, {"FLAGS", kFileFlags}};
  constexpr TextField kTexts[] = {{"FILTER", kFileFilter, kFilterText},
                                  {"INITIALDIR", kFileInitialDir},
                                  {"CAPTION", kFileTitle},
                                  {"DEFEXT", kFileDefaultExt}};
  addNumbers(type, kNumbers);
  addTexts(type, kTexts);
  // FileName: the name the dialog starts with; after Execute the name chosen.
  type.statement("FILENAME",
                 [](Member& m) {
                   m.text();
                   m.objectInEbx();
                   m.emit("add ebx," + std::to_string(kFileName));
                   m.emit("mov eax," + std::to_string(kPlainText));
                   call(m, "wDLGTEXT");
                 })
      .value("FILENAME", Result::Text, [](Member& m) { call(m, "wFILENAME"); })
      .value("EXECUTE", Result::Long, execute("wFILEDLG", save));
}

void addFontDialog(ObjectType& type) {
  constexpr NumberField kNumbers[] = {{"DC", kFontDc},
                                      {"POINTSIZE", kFontPointSize},
                                      {"FLAGS", kFontFlags},
                                      {"COLOR", kFontColour},
                                      {"FONTTYPE", kFontType, Width::Word},
                                      {"MINFONTSIZE", kFontSizeMin},
                                      {"MAXFONTSIZE", kFontSizeMax}};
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
                   m.store32(kFontLogFont);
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
  constexpr NumberField kNumbers[] = {{"COLOR", kColourResult}, {"FLAGS", kColourFlags}};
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
  constexpr NumberField kNumbers[] = {{"FLAGS", kFindFlags}};
  addNumbers(type, kNumbers);
  constexpr TextField kFind[] = {{"FIND", kFindWhat, kFindText}};
  constexpr TextField kReplace[] = {{"REPLACE", kReplaceWith, kFindText}};
  addTexts(type, kFind);
  if (replace) addTexts(type, kReplace);
  // OnDialog: the handler's address in lCustData; it runs for each button.
  type.statement("ONDIALOG", [](Member& m) { storeHandler(m, kFindHandler); })
      .value("EXECUTE", Result::Long, execute("wDIALOG", replace ? kReplaceDialog : kFindDialog));
}

void addPrintDialog(ObjectType& type) {
  constexpr NumberField kNumbers[] = {{"DEVMODE", kPrintDevMode},
                                      {"DEVNAMES", kPrintDevNames},
                                      {"DC", kPrintDc},
                                      {"FLAGS", kPrintFlags},
                                      {"FROMPAGE", kPrintFromPage, Width::Word},
                                      {"TOPAGE", kPrintToPage, Width::Word},
                                      {"MINPAGE", kPrintMinPage, Width::Word},
                                      {"MAXPAGE", kPrintMaxPage, Width::Word},
                                      {"COPIES", kPrintCopies, Width::Word}};
  addNumbers(type, kNumbers);
  type.value("EXECUTE", Result::Long, execute("wDIALOG", kPrintDialog));
}

void addPageDialog(ObjectType& type) {
  // A RECT's left, top, right and bottom are four dwords.
  constexpr NumberField kNumbers[] = {{"DEVMODE", kPageDevMode},
                                      {"DEVNAMES", kPageDevNames},
                                      {"FLAGS", kPageFlags},
                                      {"PAPERWIDTH", kPaperWidth},
                                      {"PAPERHEIGHT", kPaperHeight},
                                      {"MINMARGINLEFT", kMinMargins},
                                      {"MINMARGINTOP", kMinMargins + 4},
                                      {"MINMARGINRIGHT", kMinMargins + 8},
                                      {"MINMARGINBOTTOM", kMinMargins + 12},
                                      {"MARGINLEFT", kMargins},
                                      {"MARGINTOP", kMargins + 4},
                                      {"MARGINRIGHT", kMargins + 8},
                                      {"MARGINBOTTOM", kMargins + 12}};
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
