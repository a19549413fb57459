// The fixed machine-code lines of generated code, by name. Generated code carries these
// instructions as data-definition lines ("db"/"dw": bytes, or 16-bit words stored low
// byte first) rather than as mnemonics, byte for byte as the programs' objects require;
// each constant names the instruction it encodes. A constant ending in "," is the start
// of a line whose last bytes (a displacement, an immediate) the caller appends.
//
// Also here: the offsets of the array descriptor, the record the generated code fills
// in and the runtime's array routines read (struct Array in runtime/core/runtime.h; the
// runtime's tests check both against each other).
#pragma once

namespace tarn::frontend::code {

// --- stack ---------------------------------------------------------------------------
inline constexpr char kPushEax[] = "db 80";
inline constexpr char kPushEcx[] = "db 81";
inline constexpr char kPushEdx[] = "db 82";
inline constexpr char kPushEbx[] = "db 83";
inline constexpr char kPushEbp[] = "db 85";
inline constexpr char kPushEsi[] = "db 86";
inline constexpr char kPushEdi[] = "db 87";
inline constexpr char kPopEax[] = "db 88";
inline constexpr char kPopEcx[] = "db 89";
inline constexpr char kPopEdx[] = "db 90";
inline constexpr char kPopEbx[] = "db 91";
inline constexpr char kPopEbp[] = "db 93";
inline constexpr char kPopEsi[] = "db 94";
inline constexpr char kPopEdi[] = "db 95";
inline constexpr char kPushEcxEsi[] = "dw 22097";      // push ecx; push esi: a string on the stack
inline constexpr char kPushEdiEcx[] = "dw 20823";      // push edi; push ecx
inline constexpr char kPopEcxEdi[] = "dw 24409";       // pop ecx; pop edi
inline constexpr char kPush0[] = "dw 106";             // push 0
inline constexpr char kPush1[] = "dw 362";             // push 1
inline constexpr char kPushAtEbx[] = "dw 13311";       // push dword [ebx]
inline constexpr char kPushAtEbx4[] = "db 255,115,4";  // push dword [ebx+4]
inline constexpr char kPushAtEbx8[] = "db 255,115,8";  // push dword [ebx+8]
inline constexpr char kReturnPopping[] = "db 194,";    // ret n: n as low byte, high byte

// --- integer moves and arithmetic ----------------------------------------------------
inline constexpr char kXorEaxEax[] = "dw 49203";            // xor eax,eax
inline constexpr char kXorEdxEdx[] = "dw 53811";            // xor edx,edx
inline constexpr char kXorEsiEsi[] = "dw 63027";            // xor esi,esi
inline constexpr char kOrEaxEax[] = "dw 49163";             // or eax,eax
inline constexpr char kMovEcxEax[] = "dw 51339";            // mov ecx,eax
inline constexpr char kMovEaxEsi[] = "dw 50827";            // mov eax,esi
inline constexpr char kCmpEcxEax[] = "dw 51259";            // cmp ecx,eax
inline constexpr char kIncEax[] = "db 64";                  // inc eax
inline constexpr char kAddEdi4[] = "db 131,199,4";          // add edi,4
inline constexpr char kSignExtendAl[] = "db 102,152,152";   // cbw; cwde: al to eax
inline constexpr char kSwapBytesAx[] = "db 102,193,200,8";  // ror ax,8
inline constexpr char kJleOverTwoBytes[] = "dw 638";        // jle over a 2-byte instruction
inline constexpr char kJgeOverFourBytes[] = "db 125,4";     // jge over a 4-byte instruction
inline constexpr char kInAlDx[] = "db 236";                 // in al,dx
inline constexpr char kInAxDx[] = "db 102,237";             // in ax,dx

// --- loads and stores ----------------------------------------------------------------
inline constexpr char kStoreEaxAtEdi[] = "dw 1929";                  // mov [edi],eax
inline constexpr char kStoreEaxAtEbx[] = "dw 905";                   // mov [ebx],eax
inline constexpr char kStoreAlAtEsi[] = "dw 1672";                   // mov [esi],al
inline constexpr char kStoreAxAtEsi[] = "db 102,137,6";              // mov [esi],ax
inline constexpr char kStoreZeroAtEdiEcx[] = "db 198,4,15,0";        // mov byte [edi+ecx],0
inline constexpr char kStoreEaxAtEbxPlus[] = "db 137,67,";           // mov [ebx+disp8],eax
inline constexpr char kStoreAxAtEbxPlus[] = "db 102,137,67,";        // mov [ebx+disp8],ax
inline constexpr char kStoreEaxAtEspPlus[] = "db 137,68,36,";        // mov [esp+disp8],eax
inline constexpr char kLoadEaxFromEspPlus[] = "db 139,68,36,";       // mov eax,[esp+disp8]
inline constexpr char kLoadEaxFromEspFar[] = "db 139,132,36";        // mov eax,[esp+disp32]
inline constexpr char kLoadEaxFromEbxTable[] = "db 139,68,131,252";  // mov eax,[ebx+eax*4-4]
inline constexpr char kMovsxEaxWordAtEbxPlus[] = "db 15,191,67,";    // movsx eax,word [ebx+disp8]
inline constexpr char kMovzxEaxWordAtEbxPlus[] = "db 15,183,67,";    // movzx eax,word [ebx+disp8]
inline constexpr char kMovzxEaxWordAtEbx2[] = "db 15,183,67,2";      // movzx eax,word [ebx+2]
inline constexpr char kMovzxEaxByteAtEsi[] = "db 15,182,6";          // movzx eax,byte [esi]
inline constexpr char kMovzxEaxWordAtEsi[] = "db 15,183,6";          // movzx eax,word [esi]
inline constexpr char kMovsxEaxWordAtEsi[] = "db 15,191,6";          // movsx eax,word [esi]
inline constexpr char kMovzxEaxByteAtEbx[] = "db 15,182,3";          // movzx eax,byte [ebx]
inline constexpr char kMovzxEaxWordAtEbx[] = "db 15,183,3";          // movzx eax,word [ebx]
inline constexpr char kMovsxEaxWordAtEbx[] = "db 15,191,3";          // movsx eax,word [ebx]
inline constexpr char kMovzxEaxByteAtEbx599[] =
    "db 15,182,131,87,2,0,0";                                        // movzx eax,byte [ebx+599]
inline constexpr char kLoadEaxFromEbx600[] = "db 139,131,88,2,0,0";  // mov eax,[ebx+600]

// --- floating point ------------------------------------------------------------------
inline constexpr char kFildDwordAtEsp[] = "db 219,4,36";            // fild dword [esp]
inline constexpr char kFistpDwordAtEsp[] = "db 219,28,36";          // fistp dword [esp]
inline constexpr char kFildQwordAtEdi[] = "dw 12255";               // fild qword [edi]
inline constexpr char kFistpQwordAtEdi[] = "dw 16351";              // fistp qword [edi]
inline constexpr char kFldTbyteAtEdi[] = "dw 12251";                // fld tbyte [edi]
inline constexpr char kFstpTbyteAtEdi[] = "dw 16347";               // fstp tbyte [edi]
inline constexpr char kFstpQwordAtEdi[] = "dw 8157";                // fstp qword [edi]
inline constexpr char kFstpDwordAtEdi[] = "dw 8153";                // fstp dword [edi]
inline constexpr char kFldTbyteAtEbx[] = "dw 11227";                // fld tbyte [ebx]
inline constexpr char kFildQwordAtEbx[] = "dw 11231";               // fild qword [ebx]
inline constexpr char kFldDwordAtEsi[] = "dw 1753";                 // fld dword [esi]
inline constexpr char kFldQwordAtEsi[] = "dw 1757";                 // fld qword [esi]
inline constexpr char kFldTbyteAtEsi[] = "dw 11995";                // fld tbyte [esi]
inline constexpr char kFildQwordAtEsi[] = "dw 11999";               // fild qword [esi]
inline constexpr char kFstpDwordAtEsi[] = "dw 7897";                // fstp dword [esi]
inline constexpr char kFstpQwordAtEsi[] = "dw 7901";                // fstp qword [esi]
inline constexpr char kFstpTbyteAtEsi[] = "dw 16091";               // fstp tbyte [esi]
inline constexpr char kFistpQwordAtEsi[] = "dw 16095";              // fistp qword [esi]
inline constexpr char kFstpQwordAtEax[] = "dw 6365";                // fstp qword [eax]
inline constexpr char kFstpQwordAtEdi8[] = "db 221,95,8";           // fstp qword [edi+8]
inline constexpr char kFldTbyteAtEdi10[] = "db 219,111,10";         // fld tbyte [edi+10]
inline constexpr char kFstpTbyteAtEdi10[] = "db 219,127,10";        // fstp tbyte [edi+10]
inline constexpr char kFldQwordAtEbx600[] = "db 221,131,88,2,0,0";  // fld qword [ebx+600]
// fistp dword [esp-4]; fidiv dword [esp-4]: the right operand (st(0)) rounded to an
// integer below the stack pointer, and the left operand divided by it
inline constexpr char kIntegerDivide[] = "db 219,92,36,252,218,116,36,252";

// --- array descriptor ----------------------------------------------------------------
inline constexpr int kArrayLastDimension = 20;    // byte: number of dimensions minus one
inline constexpr int kArrayElementType = 21;      // byte: type code of the elements
inline constexpr int kArrayLowerBoundsUsed = 22;  // word: not 0 when lower bounds were given
inline constexpr int kArrayLowerBounds = 24;      // dword per dimension
inline constexpr int kArrayUpperBounds = 44;      // dword per dimension
inline constexpr int kArrayStrides = 64;          // dword per dimension; the first: element size
// mov byte [ebx+disp8],imm8 and mov word [ebx+disp8],imm16, for the descriptor's fields
inline constexpr char kStoreByteAtEbxPlus[] = "db 198,67,";
inline constexpr char kStoreWordAtEbxPlus[] = "db 102,199,67,";

}  // namespace tarn::frontend::code
