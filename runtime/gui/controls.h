// Controls: the creators, the image and text helpers they share, the hint window.
//
// Register routines (link names "@0"; stubs in controls_stub.S; the record in twDst,
// each creator returns the window handle in eax):
//   wBUTTON wCHECKBOX wCOMBOBOX wEDIT wIMAGE wLABEL wLISTBOX wRADIOBUTTON wRICHEDIT
//   wRICHEDIT2 wCANVAS wDATETIME wFILELISTBOX wGAUGE wGRID wGROUPBOX wHEADER
//   wLISTVIEW wPANEL wSCROLLBAR wTABCONTROL wTOOLBAR wTRACKBAR wTREEVIEW wUPDOWN
//                                  one creator per control kind; wBUTTON and wIMAGE
//                                  on a created control only set its Icon/Bmp image
//   wSTATUSBAR                     the status bar, through CreateStatusWindowA; its
//                                  form's StatusBar field := its handle
//   wSPLASH                        a form of style 0 (the form steps, no caption,
//                                  the layout counter kept)
//   wCONTROL  (eax = class, edx = style)   a control of that class and style
//   wCOMMON   (eax = class, edx = style)   the same after InitCommonControls
//   wAUTOPOS                       the automatic layout: (10, counter + 30), 90 x 20
//   wLOADICON (esi = name)         eax = the icon: from the program when the name is a
//                                  text address, else a system icon
//   wLOADBMP  (esi = name)         eax = the bitmap, the same way
//   wGETITEM  (twSrc, ecx = text-length message, eax = index)
//                                  esi/ecx = the item's text (a temporary); the text
//                                  message is the length message - 1
//   wLVTEXT   (twSrc, eax = item, edx = subitem)   esi/ecx = a list view cell's text
//   wHINTWINDOW                    eax = the program's tooltip window, made on first use
//   wHINT     (twDst, esi = text)  the control's tooltip text
//   wSELECTION (twSrc, eax = 0 for the start, 1 for the length)
//                                  eax = the selection of an edit or rich edit control
//   wSELECT   (twDst, eax = start, edx = length)   selects that range
//   wSELTEXT  (twSrc)              esi/ecx = the selected text
//   wLVCOLUMN (twDst, esi = caption, eax = width)   a list view column after the last
//   wLVROW    (twDst, esi = text)  a list view row after the last; eax = its index
//   wLVSETTEXT (twDst, eax = item, edx = subitem, esi = text)   a list view cell
//   wTVINSERT (twDst, eax = parent item or 0, esi = text)   eax = the new tree item
//   wTVTEXT   (twSrc, eax = item)  esi/ecx = a tree item's text
//   wTABPAGE  (twDst, esi = caption)   a tab page after the last
//   wSBPARTS  (twDst, eax = count, the right edges pushed in order before the call)
//                                  the parts of a status bar
#pragma once

#include "buffers.h"
#include "gui.h"

extern "C" {

// wSTYLE's body (windows.cpp).
void twSetStyle(WindowRecord* r, uint32_t style);

// wGETTEXT's body (windows.cpp): the window text of twSrc.
Text twGetText();

// Loads and sets the Icon/Bmp image of a created button (`button`) or image control.
void twSetImage(WindowRecord* r, bool button);
}
