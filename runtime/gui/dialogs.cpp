// The common dialogs. A dialog object is the Win32 structure its dialog function
// takes (OPENFILENAMEA, CHOOSEFONTA, CHOOSECOLORA, FINDREPLACEA, PRINTDLGA,
// PAGESETUPDLGA), kept in the program's data; Execute hands it to the function.
//
// Texts of a dialog (file name, filter, title, find and replace texts) live in memory
// the runtime keeps per field: a text assigned from a temporary would otherwise be
// overwritten before Execute reads it, and the file name buffer the dialog writes
// into must stay where FileName points. Filters may separate their parts with "|"
// (as in "Text|*.txt|All|*.*"): the copy turns each "|" into the zero byte the
// dialog function wants and ends with two zero bytes.
//
// Find and replace dialogs are modeless: Execute shows one and returns its window
// handle; each button of the dialog runs the object's OnDialog handler (kept in
// lCustData) with the dialog's Flags telling which button it was.
#include "dialogs.h"

#include "buffers.h"
// After windows.h (gui.h), which it needs.
#include <commdlg.h>

using namespace tw::gui::dialog;

// The fields generated code addresses (records.h) where the Windows headers put them.
static_assert(offsetof(OPENFILENAMEA, hwndOwner) == kOwner &&
              offsetof(CHOOSEFONTA, hwndOwner) == kOwner &&
              offsetof(CHOOSECOLORA, hwndOwner) == kOwner &&
              offsetof(FINDREPLACEA, hwndOwner) == kOwner &&
              offsetof(PRINTDLGA, hwndOwner) == kOwner &&
              offsetof(PAGESETUPDLGA, hwndOwner) == kOwner);
static_assert(offsetof(OPENFILENAMEA, lpstrFilter) == kFileFilter &&
              offsetof(OPENFILENAMEA, nFilterIndex) == kFileFilterIndex &&
              offsetof(OPENFILENAMEA, lpstrFile) == kFileName &&
              offsetof(OPENFILENAMEA, nMaxFile) == kFileBufferSize &&
              offsetof(OPENFILENAMEA, lpstrInitialDir) == kFileInitialDir &&
              offsetof(OPENFILENAMEA, lpstrTitle) == kFileTitle &&
              offsetof(OPENFILENAMEA, Flags) == kFileFlags &&
              offsetof(OPENFILENAMEA, lpstrDefExt) == kFileDefaultExt);
static_assert(offsetof(CHOOSEFONTA, hDC) == kFontDc &&
              offsetof(CHOOSEFONTA, lpLogFont) == kFontLogFont &&
              offsetof(CHOOSEFONTA, iPointSize) == kFontPointSize &&
              offsetof(CHOOSEFONTA, Flags) == kFontFlags &&
              offsetof(CHOOSEFONTA, rgbColors) == kFontColour &&
              offsetof(CHOOSEFONTA, nFontType) == kFontType &&
              offsetof(CHOOSEFONTA, nSizeMin) == kFontSizeMin &&
              offsetof(CHOOSEFONTA, nSizeMax) == kFontSizeMax);
static_assert(offsetof(CHOOSECOLORA, rgbResult) == kColourResult &&
              offsetof(CHOOSECOLORA, Flags) == kColourFlags &&
              sizeof(CHOOSECOLORA) == kCustomColours);
static_assert(offsetof(FINDREPLACEA, Flags) == kFindFlags &&
              offsetof(FINDREPLACEA, lpstrFindWhat) == kFindWhat &&
              offsetof(FINDREPLACEA, lpstrReplaceWith) == kReplaceWith &&
              offsetof(FINDREPLACEA, lCustData) == kFindHandler);
static_assert(offsetof(PRINTDLGA, hDevMode) == kPrintDevMode &&
              offsetof(PRINTDLGA, hDevNames) == kPrintDevNames &&
              offsetof(PRINTDLGA, hDC) == kPrintDc && offsetof(PRINTDLGA, Flags) == kPrintFlags &&
              offsetof(PRINTDLGA, nFromPage) == kPrintFromPage &&
              offsetof(PRINTDLGA, nToPage) == kPrintToPage &&
              offsetof(PRINTDLGA, nMinPage) == kPrintMinPage &&
              offsetof(PRINTDLGA, nMaxPage) == kPrintMaxPage &&
              offsetof(PRINTDLGA, nCopies) == kPrintCopies);
static_assert(offsetof(PAGESETUPDLGA, hDevMode) == kPageDevMode &&
              offsetof(PAGESETUPDLGA, hDevNames) == kPageDevNames &&
              offsetof(PAGESETUPDLGA, Flags) == kPageFlags &&
              offsetof(PAGESETUPDLGA, ptPaperSize) == kPaperWidth &&
              offsetof(PAGESETUPDLGA, ptPaperSize) + sizeof(LONG) == kPaperHeight &&
              offsetof(PAGESETUPDLGA, rtMinMargin) == kMinMargins &&
              offsetof(PAGESETUPDLGA, rtMargin) == kMargins);

namespace {

// Memory of one text field of one dialog, made on its first assignment.
struct FieldText {
  const void* field;
  RAM buffer;
};

constexpr int kFieldTexts = 64;
FieldText fieldTexts[kFieldTexts] = {};

constexpr uint32_t kMultiSelect = OFN_ALLOWMULTISELECT | OFN_EXPLORER;
constexpr uint16_t kFindTextSize = 256;

RAM* bufferOf(const void* field) {
  for (FieldText& slot : fieldTexts) {
    if (slot.field == field) return &slot.buffer;
  }
  for (FieldText& slot : fieldTexts) {
    if (slot.field == nullptr) {
      slot.field = field;
      return &slot.buffer;
    }
  }
  // A full table: the last slot serves every further field (its earlier text is lost,
  // never its memory).
  fieldTexts[kFieldTexts - 1].field = field;
  return &fieldTexts[kFieldTexts - 1].buffer;
}

// The field's own memory of `size` bytes (at least count + 1), zero after the first
// `count` bytes, which are taken from `text` (which may lie in that memory already).
char* fieldMemory(uint32_t* field, const char* text, int32_t count, int32_t size) {
  RAM* buffer = bufferOf(field);
  const bool inside =
      buffer->memory != nullptr && text >= buffer->loc && text < buffer->loc + buffer->siz;
  const int32_t offset = inside ? text - buffer->loc : 0;
  twBufResize(buffer, size);
  if (count > 0) memmove(buffer->loc, inside ? buffer->loc + offset : text, count);
  for (int32_t i = count; i < size; ++i) buffer->loc[i] = 0;
  *field = reinterpret_cast<uint32_t>(buffer->loc);
  return buffer->loc;
}

int32_t lengthOf(const char* text) {
  int32_t length = 0;
  if (text != nullptr) {
    while (text[length] != 0) ++length;
  }
  return length;
}

// The text up to its first zero byte, or all `size` bytes.
Text fieldResult(const char* text, int32_t size, bool whole) {
  if (text == nullptr) return twResult("", 0);
  return twResult(text, whole ? size : lengthOf(text));
}

HWND findDialog = 0;
UINT findMessage = 0;

BOOL fileDialog(OPENFILENAMEA* dialog, bool save) {
  const char* name = dialog->lpstrFile;
  const int32_t size = dialog->nMaxFile > 0 ? dialog->nMaxFile : MAX_PATH;
  int32_t count = lengthOf(name);
  if (count >= size) count = size - 1;
  dialog->nMaxFile = size;
  fieldMemory(reinterpret_cast<uint32_t*>(&dialog->lpstrFile), name, count, size);
  return save ? GetSaveFileNameA(dialog) : GetOpenFileNameA(dialog);
}

// A font dialog that chose a font: the FONT record's next assignment to a window makes
// a new handle from the chosen LOGFONTA. A dialog without a Font still needs a LOGFONTA
// to write its choice into: it gets one for the call.
BOOL fontDialog(CHOOSEFONTA* dialog) {
  LOGFONTA scratch = {};
  const bool withoutFont = dialog->lpLogFont == nullptr;
  if (withoutFont) dialog->lpLogFont = &scratch;
  const BOOL chosen = ChooseFontA(dialog);
  if (withoutFont) {
    dialog->lpLogFont = nullptr;
  } else if (chosen) {
    reinterpret_cast<FontRecord*>(dialog->lpLogFont)->changed = 1;
  }
  return chosen;
}

// The 16 custom colours follow the CHOOSECOLORA in the object.
BOOL colourDialog(CHOOSECOLORA* dialog) {
  if (dialog->lpCustColors == nullptr)
    dialog->lpCustColors = reinterpret_cast<COLORREF*>(dialog + 1);
  return ChooseColorA(dialog);
}

void ensureFindBuffer(char** text, WORD* size) {
  if (*text != nullptr && *size > 0) return;
  int32_t count = lengthOf(*text);
  if (count >= kFindTextSize) count = kFindTextSize - 1;
  fieldMemory(reinterpret_cast<uint32_t*>(text), *text, count, kFindTextSize);
  *size = kFindTextSize;
}

// One find or replace dialog is open at a time; a second Execute brings it forward.
HWND findReplaceDialog(FINDREPLACEA* dialog, bool replace) {
  if (findDialog != 0 && IsWindow(findDialog)) {
    SetForegroundWindow(findDialog);
    return findDialog;
  }
  if (findMessage == 0) findMessage = RegisterWindowMessageA(FINDMSGSTRINGA);
  ensureFindBuffer(&dialog->lpstrFindWhat, &dialog->wFindWhatLen);
  if (replace) ensureFindBuffer(&dialog->lpstrReplaceWith, &dialog->wReplaceWithLen);
  if (dialog->hwndOwner == 0) dialog->hwndOwner = twForm;
  findDialog = replace ? ReplaceTextA(dialog) : FindTextA(dialog);
  return findDialog;
}

}  // namespace

extern "C" {

uint32_t twFileDialog(OPENFILENAMEA* dialog, uint32_t save) {
  return fileDialog(dialog, save != 0);
}

Text twFileName(const OPENFILENAMEA* dialog) {
  return fieldResult(dialog->lpstrFile, dialog->nMaxFile,
                     (dialog->Flags & kMultiSelect) == kMultiSelect);
}

void twDialogText(uint32_t* field, const char* text, int32_t count, uint32_t use) {
  if (use == kFindText && count >= kFindTextSize) count = kFindTextSize - 1;
  const int32_t size = use == kFindText ? kFindTextSize : count + 2;
  char* copy = fieldMemory(field, text, count, size);
  if (use != kFilterText) return;
  for (int32_t i = 0; i < count; ++i) {
    if (copy[i] == '|') copy[i] = 0;
  }
}

Text twDialogTextOf(const char* const* field) {
  return fieldResult(*field, 0, false);
}

uint32_t twDialog(void* dialog, uint32_t kind) {
  switch (kind) {
    case kFontDialog:
      return fontDialog(static_cast<CHOOSEFONTA*>(dialog));
    case kColourDialog:
      return colourDialog(static_cast<CHOOSECOLORA*>(dialog));
    case kFindDialog:
    case kReplaceDialog:
      return reinterpret_cast<uint32_t>(
          findReplaceDialog(static_cast<FINDREPLACEA*>(dialog), kind == kReplaceDialog));
    case kPrintDialog:
      return PrintDlgA(static_cast<PRINTDLGA*>(dialog));
    case kPageDialog:
      return PageSetupDlgA(static_cast<PAGESETUPDLGA*>(dialog));
    default:
      return 0;
  }
}

bool twDialogMessage(MSG* message) {
  if (findDialog == 0) return false;
  if (!IsWindow(findDialog)) {
    findDialog = 0;
    return false;
  }
  return IsDialogMessageA(findDialog, message) != 0;
}

bool twFindNotification(UINT message, LPARAM lparam) {
  if (findMessage == 0 || message != findMessage) return false;
  const auto* dialog = reinterpret_cast<const FINDREPLACEA*>(lparam);
  if (dialog->Flags & FR_DIALOGTERM) findDialog = 0;
  if (dialog->lCustData != 0) {
    hWnd = dialog->hwndOwner;
    uMsg = message;
    wParam = 0;
    lParam = lparam;
    nCode = dialog->Flags;
    twCallHandler(dialog->lCustData);
  }
  return true;
}
}
