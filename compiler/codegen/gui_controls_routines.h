// The control and dialog routines of the GUI runtime (runtime/gui/controls.h,
// dialogs.h) by their decorated
// names. The external name table does not list them: the generated code declares each
// to the assembler before its first call. The runtime's name check reads this list.
#pragma once

#include <string_view>

namespace tarn::codegen::gui {

inline constexpr std::string_view kControlRoutines[] = {
    "_wBUTTON@0",     "_wCHECKBOX@0",  "_wCOMBOBOX@0",    "_wEDIT@0",     "_wIMAGE@0",
    "_wLABEL@0",      "_wLISTBOX@0",   "_wRADIOBUTTON@0", "_wRICHEDIT@0", "_wRICHEDIT2@0",
    "_wCANVAS@0",     "_wDATETIME@0",  "_wFILELISTBOX@0", "_wGAUGE@0",    "_wGRID@0",
    "_wGROUPBOX@0",   "_wHEADER@0",    "_wLISTVIEW@0",    "_wPANEL@0",    "_wSCROLLBAR@0",
    "_wTABCONTROL@0", "_wTOOLBAR@0",   "_wTRACKBAR@0",    "_wTREEVIEW@0", "_wUPDOWN@0",
    "_wSTATUSBAR@0",  "_wSPLASH@0",    "_wCONTROL@0",     "_wCOMMON@0",   "_wAUTOPOS@0",
    "_wLOADICON@0",   "_wLOADBMP@0",   "_wGETITEM@0",     "_wLVTEXT@0",   "_wHINTWINDOW@0",
    "_wHINT@0",       "_wSELECTION@0", "_wSELECT@0",      "_wSELTEXT@0",  "_wLVCOLUMN@0",
    "_wLVROW@0",      "_wLVSETTEXT@0", "_wTVINSERT@0",    "_wTVTEXT@0",   "_wTABPAGE@0",
    "_wSBPARTS@0",    "_wSTYLEBITS@0", "_wCLIENTSIZE@0",  "_wFILEDLG@0",  "_wFILENAME@0",
    "_wDLGTEXT@0",    "_wDLGTEXTOF@0", "_wDIALOG@0",
};

}  // namespace tarn::codegen::gui
