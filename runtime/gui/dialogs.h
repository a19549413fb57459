// The common dialogs (dialogs.cpp). Register routines (link names "@0"; stubs in
// dialogs_stub.S):
//   wFILEDLG  (ebx = OPENFILENAMEA, eax = 0 open, 1 save)   eax = the dialog's result
//                                  (0 = cancelled); the file name buffer is the
//                                  object's own, BufferSize bytes, holding the name
//                                  that FileName gave before
//   wFILENAME (ebx = OPENFILENAMEA)   esi/ecx = FileName: up to its first zero byte, or
//                                  all BufferSize bytes for an explorer multi-select
//   wDLGTEXT  (ebx = field address, esi/ecx = text, eax = use)   the field := a copy of
//                                  the text kept by the runtime (use: kPlainText,
//                                  kFilterText with "|" turned into zero bytes,
//                                  kFindText in a buffer of kFindTextSize bytes;
//                                  tw::gui::dialog::TextUse in records.h)
//   wDLGTEXTOF (ebx = field address)  esi/ecx = the text the field points to
//   wDIALOG   (ebx = dialog, eax = tw::gui::dialog::Kind)   Execute of the other
//                                  dialogs: eax = the
//                                  result; for find and replace the dialog's window
#pragma once

#include "gui.h"

extern "C" {

// Keyboard handling of an open find or replace dialog: true when the message was the
// dialog's (the loop then neither translates nor dispatches it).
bool twDialogMessage(MSG* message);

// A notification of a find or replace dialog (its registered message): runs the
// dialog object's OnDialog handler with nCode = the dialog's Flags. False for any
// other message.
bool twFindNotification(UINT message, LPARAM lparam);
}
