// Internal interface of the GUI runtime: the program's GUI globals (defined by the
// program skeleton, referred to here) and the pieces the GUI modules share.
//
// The routines generated code calls (link names in parentheses, all register routines
// "@0" unless said otherwise; each has an entry stub in a *_stub.S file):
//   wCLASS    (ebx = class record)   registers the form class, loads the icons, makes
//                                    the default font
//   wMESSAGE                         DOEVENTS: every message waiting now, then returns
//   wLOOP                            the message loop; eax = the quit code
//   wCREATE   (twDst)                creates the window of the record; eax = handle
//   wFORM     (twDst)                creates a form
//   wFIND     (eax = handle)         ebx = the record with that Handle, or 0
//   wMOVE     (twDst)                MoveWindow to the record's geometry
//   wGETRECT  (twSrc)                the record's geometry from the window
//   wCENTER   (twDst)                centres the record's geometry on the screen
//   wSHOW     (ebx = record)         shows and updates the window
//   wSETTEXT  (twDst, esi = text)    Text := esi, and the window text when created
//   wGETTEXT  (twSrc)                esi/ecx = the window text (a temporary)
//   wSTYLE    (ebx = record, eax)    sets the window style
//   wSTYLEBITS (ebx = record, eax = on/off, edx = bits)   sets or clears frame style
//                                    bits and redraws the frame
//   wCLIENTSIZE (twSrc, eax = 0 width, 1 height)   eax = the client area's size
//   wMENUITEM (esi = form or 0 for the current parent's, eax = 1 for a submenu,
//              twDst = item)     inserts a menu item
//   wTRAY     (ebx = tray record)    makes the tray active for the current parent
//   wTRAYICON (esi = icon name)      loads and sets the tray icon
//   wTRAYTIP  (esi/ecx = text)       the tray tip
//   wTRAYENABLE (ebx = record, eax = flag)   activates or deactivates the tray
//   _wDISPATCH@4 (stdcall, MSG address)   one message of the loop
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "records.h"

using tw::gui::FontRecord;
using tw::gui::MenuItemRecord;
using tw::gui::TrayRecord;
using tw::gui::WindowRecord;

extern "C" {

// Defined by the program (data template and window-class set-up).
extern char twClass[];
extern char twApp[];
extern WindowRecord* winaddr[];  // object table, ended by a zero slot
extern int32_t wID;              // highest object index handed out; -1 at start
extern HWND twForm, twParent;
extern HMENU twMenu;
extern TrayRecord* twTray;
extern uint32_t twLoop;  // message hook procedure of the program, or 0
extern MSG* twMsg;
extern HWND hWnd;
extern uint32_t uMsg, wParam, lParam, nCode;
extern RECT twRect;
extern WindowRecord* twDst;
extern WindowRecord* twSrc;
extern HFONT twFont;
extern HDC twDC;
extern HINSTANCE twInst;
extern HICON twIco;
extern char twICON[];

// Calls the generated procedure at `address` (no arguments) and returns its eax; the
// registers generated code does not keep are saved around it (handler_call.S).
uint32_t twCallHandler(uint32_t address);

// The window procedure of the form class.
LRESULT CALLBACK wPROC(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// One message of the loops (the body of _wDISPATCH@4).
void __stdcall wDISPATCH(MSG* message);

// The record whose Handle is `window`, or 0: a linear scan of winaddr.
WindowRecord* twFindRecord(HWND window);

// The next object index (wID + 1), entered in winaddr for `record`; -1 (nothing
// entered) when the table is full.
int32_t twNewObject(void* record);

// The next object index for a record that has none yet (see wCREATE).
void twGiveIndex(WindowRecord* r);

// Bodies of the register routines (entry stubs in windows_stub.S).
HWND twCreate();
// The form steps of wFORM after the layout reset and the caption: owner, ex-style,
// creation, the current parent (and the main form). Also the creator of SPLASH.
HWND twCreateFormWindow();
void twGetRect();

// The automatic-layout counter of the controls, reset to -20 by every form.
extern int32_t twLayout;
}
