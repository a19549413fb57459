// The fixed machine-code lines of generated code, by name. Generated code carries these
// instructions as data-definition lines ("db"/"dw": bytes, or 16-bit words stored low
// byte first) rather than as mnemonics, byte for byte as the programs' objects require;
// each constant names the instruction it encodes and holds its bytes, from which its
// text is made. A constant whose comment names a displacement or an immediate is the
// start of a line: the caller appends those bytes with `with`.
//
// Also here: the offsets of the array descriptor, the record the generated code fills
// in and the runtime's array routines read (struct Array in runtime/core/runtime.h; the
// runtime's tests check both against each other).
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tarn::frontend::code {

// One "db" or "dw" line of machine code: its bytes, and its text ("db 102,152,152",
// "dw 22097") made from them, so that a sink that takes bytes and one that reads text
// get the same line.
class Line {
 public:
  static constexpr size_t kMaxBytes = 8;

  // "db b1,b2,...": the bytes in decimal.
  static constexpr Line bytes(std::initializer_list<uint8_t> values) {
    Line line;
    for (uint8_t value : values) line.append(value);
    return line;
  }
  // "dw n": a 16-bit word, stored low byte first.
  static constexpr Line word(uint16_t value) {
    Line line;
    line.word_ = true;
    line.bytes_ = {static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>(value >> 8)};
    line.size_ = 2;
    line.text_ = {'d', 'w', ' '};
    line.length_ = 3;
    line.appendNumber(value);
    return line;
  }

  // The "db" line followed by the low byte of each value (a displacement, an
  // immediate), as the assembler stores a byte item.
  constexpr Line with(std::initializer_list<int> values) const {
    Line line = *this;
    for (int value : values) line.append(static_cast<uint8_t>(value & 0xFF));
    return line;
  }
  // The "db" line followed by a 32-bit value, low byte first.
  constexpr Line withDword(uint32_t value) const {
    return with({static_cast<int>(value & 0xFF), static_cast<int>(value >> 8 & 0xFF),
                 static_cast<int>(value >> 16 & 0xFF), static_cast<int>(value >> 24)});
  }

  bool isWord() const { return word_; }
  uint16_t wordValue() const { return static_cast<uint16_t>(bytes_[0] | bytes_[1] << 8); }
  std::span<const uint8_t> data() const { return {bytes_.data(), size_}; }
  constexpr std::string_view text() const { return {text_.data(), length_}; }
  constexpr operator std::string_view() const { return text(); }
  operator std::string() const { return std::string(text()); }

 private:
  constexpr Line() = default;

  constexpr void append(uint8_t value) {
    if (size_ == kMaxBytes)
      throw std::logic_error("a code line holds more bytes than it has room for");
    bytes_[size_++] = value;
    if (length_ == 0) {
      text_ = {'d', 'b', ' '};
      length_ = 3;
    } else {
      text_[length_++] = ',';
    }
    appendNumber(value);
  }
  constexpr void appendNumber(unsigned value) {
    char digits[5] = {};
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    while (count > 0) text_[length_++] = digits[--count];
  }

  std::array<uint8_t, kMaxBytes> bytes_{};
  uint8_t size_ = 0;
  bool word_ = false;
  std::array<char, 3 + 4 * kMaxBytes> text_{};  // "db " and up to "255," per byte
  uint8_t length_ = 0;
};

// --- stack ---------------------------------------------------------------------------
inline constexpr Line kPushEax = Line::bytes({80});
inline constexpr Line kPushEcx = Line::bytes({81});
inline constexpr Line kPushEdx = Line::bytes({82});
inline constexpr Line kPushEbx = Line::bytes({83});
inline constexpr Line kPushEbp = Line::bytes({85});
inline constexpr Line kPushEsi = Line::bytes({86});
inline constexpr Line kPushEdi = Line::bytes({87});
inline constexpr Line kPopEax = Line::bytes({88});
inline constexpr Line kPopEcx = Line::bytes({89});
inline constexpr Line kPopEdx = Line::bytes({90});
inline constexpr Line kPopEbx = Line::bytes({91});
inline constexpr Line kPopEbp = Line::bytes({93});
inline constexpr Line kPopEsi = Line::bytes({94});
inline constexpr Line kPopEdi = Line::bytes({95});
inline constexpr Line kPushEcxEsi = Line::word(22097);  // push ecx; push esi: a string on the stack
inline constexpr Line kPushEdiEcx = Line::word(20823);  // push edi; push ecx
inline constexpr Line kPopEcxEdi = Line::word(24409);   // pop ecx; pop edi
inline constexpr Line kPush0 = Line::word(106);         // push 0
inline constexpr Line kPush1 = Line::word(362);         // push 1
inline constexpr Line kPushAtEbx = Line::word(13311);   // push dword [ebx]
inline constexpr Line kPushAtEbx4 = Line::bytes({255, 115, 4});  // push dword [ebx+4]
inline constexpr Line kPushAtEbx8 = Line::bytes({255, 115, 8});  // push dword [ebx+8]
inline constexpr Line kReturnPopping =
    Line::bytes({194});  // ret n: n as low byte, high byte (appended)

// --- integer moves and arithmetic ----------------------------------------------------
inline constexpr Line kXorEaxEax = Line::word(49203);                  // xor eax,eax
inline constexpr Line kXorEdxEdx = Line::word(53811);                  // xor edx,edx
inline constexpr Line kXorEsiEsi = Line::word(63027);                  // xor esi,esi
inline constexpr Line kOrEaxEax = Line::word(49163);                   // or eax,eax
inline constexpr Line kMovEcxEax = Line::word(51339);                  // mov ecx,eax
inline constexpr Line kMovEaxEsi = Line::word(50827);                  // mov eax,esi
inline constexpr Line kCmpEcxEax = Line::word(51259);                  // cmp ecx,eax
inline constexpr Line kIncEax = Line::bytes({64});                     // inc eax
inline constexpr Line kAddEdi4 = Line::bytes({131, 199, 4});           // add edi,4
inline constexpr Line kSignExtendAl = Line::bytes({102, 152, 152});    // cbw; cwde: al to eax
inline constexpr Line kSwapBytesAx = Line::bytes({102, 193, 200, 8});  // ror ax,8
inline constexpr Line kJleOverTwoBytes = Line::word(638);         // jle over a 2-byte instruction
inline constexpr Line kJgeOverFourBytes = Line::bytes({125, 4});  // jge over a 4-byte instruction
inline constexpr Line kInAlDx = Line::bytes({236});               // in al,dx
inline constexpr Line kInAxDx = Line::bytes({102, 237});          // in ax,dx

// --- loads and stores ----------------------------------------------------------------
inline constexpr Line kStoreEaxAtEdi = Line::word(1929);                  // mov [edi],eax
inline constexpr Line kStoreEaxAtEbx = Line::word(905);                   // mov [ebx],eax
inline constexpr Line kStoreAlAtEsi = Line::word(1672);                   // mov [esi],al
inline constexpr Line kStoreAxAtEsi = Line::bytes({102, 137, 6});         // mov [esi],ax
inline constexpr Line kStoreZeroAtEdiEcx = Line::bytes({198, 4, 15, 0});  // mov byte [edi+ecx],0
inline constexpr Line kStoreEaxAtEbxPlus = Line::bytes({137, 67});        // mov [ebx+disp8],eax
inline constexpr Line kStoreAxAtEbxPlus = Line::bytes({102, 137, 67});    // mov [ebx+disp8],ax
inline constexpr Line kStoreEaxAtEspPlus = Line::bytes({137, 68, 36});    // mov [esp+disp8],eax
inline constexpr Line kLoadEaxFromEspPlus = Line::bytes({139, 68, 36});   // mov eax,[esp+disp8]
inline constexpr Line kLoadEaxFromEspFar = Line::bytes({139, 132, 36});   // mov eax,[esp+disp32]
inline constexpr Line kLoadEaxFromEbxTable =
    Line::bytes({139, 68, 131, 252});  // mov eax,[ebx+eax*4-4]
inline constexpr Line kMovsxEaxWordAtEbxPlus =
    Line::bytes({15, 191, 67});  // movsx eax,word [ebx+disp8]
inline constexpr Line kMovzxEaxWordAtEbxPlus =
    Line::bytes({15, 183, 67});  // movzx eax,word [ebx+disp8]
inline constexpr Line kMovzxEaxWordAtEbx2 =
    Line::bytes({15, 183, 67, 2});                                     // movzx eax,word [ebx+2]
inline constexpr Line kMovzxEaxByteAtEsi = Line::bytes({15, 182, 6});  // movzx eax,byte [esi]
inline constexpr Line kMovzxEaxWordAtEsi = Line::bytes({15, 183, 6});  // movzx eax,word [esi]
inline constexpr Line kMovsxEaxWordAtEsi = Line::bytes({15, 191, 6});  // movsx eax,word [esi]
inline constexpr Line kMovzxEaxByteAtEbx = Line::bytes({15, 182, 3});  // movzx eax,byte [ebx]
inline constexpr Line kMovzxEaxWordAtEbx = Line::bytes({15, 183, 3});  // movzx eax,word [ebx]
inline constexpr Line kMovsxEaxWordAtEbx = Line::bytes({15, 191, 3});  // movsx eax,word [ebx]
inline constexpr Line kMovzxEaxByteAtEbx599 =
    Line::bytes({15, 182, 131, 87, 2, 0, 0});  // movzx eax,byte [ebx+599]
inline constexpr Line kLoadEaxFromEbx600 =
    Line::bytes({139, 131, 88, 2, 0, 0});  // mov eax,[ebx+600]

// --- floating point ------------------------------------------------------------------
inline constexpr Line kFildDwordAtEsp = Line::bytes({219, 4, 36});      // fild dword [esp]
inline constexpr Line kFistpDwordAtEsp = Line::bytes({219, 28, 36});    // fistp dword [esp]
inline constexpr Line kFildQwordAtEdi = Line::word(12255);              // fild qword [edi]
inline constexpr Line kFistpQwordAtEdi = Line::word(16351);             // fistp qword [edi]
inline constexpr Line kFldTbyteAtEdi = Line::word(12251);               // fld tbyte [edi]
inline constexpr Line kFstpTbyteAtEdi = Line::word(16347);              // fstp tbyte [edi]
inline constexpr Line kFstpQwordAtEdi = Line::word(8157);               // fstp qword [edi]
inline constexpr Line kFstpDwordAtEdi = Line::word(8153);               // fstp dword [edi]
inline constexpr Line kFldTbyteAtEbx = Line::word(11227);               // fld tbyte [ebx]
inline constexpr Line kFildQwordAtEbx = Line::word(11231);              // fild qword [ebx]
inline constexpr Line kFldDwordAtEsi = Line::word(1753);                // fld dword [esi]
inline constexpr Line kFldQwordAtEsi = Line::word(1757);                // fld qword [esi]
inline constexpr Line kFldTbyteAtEsi = Line::word(11995);               // fld tbyte [esi]
inline constexpr Line kFildQwordAtEsi = Line::word(11999);              // fild qword [esi]
inline constexpr Line kFstpDwordAtEsi = Line::word(7897);               // fstp dword [esi]
inline constexpr Line kFstpQwordAtEsi = Line::word(7901);               // fstp qword [esi]
inline constexpr Line kFstpTbyteAtEsi = Line::word(16091);              // fstp tbyte [esi]
inline constexpr Line kFistpQwordAtEsi = Line::word(16095);             // fistp qword [esi]
inline constexpr Line kFstpQwordAtEax = Line::word(6365);               // fstp qword [eax]
inline constexpr Line kFstpQwordAtEdi8 = Line::bytes({221, 95, 8});     // fstp qword [edi+8]
inline constexpr Line kFldTbyteAtEdi10 = Line::bytes({219, 111, 10});   // fld tbyte [edi+10]
inline constexpr Line kFstpTbyteAtEdi10 = Line::bytes({219, 127, 10});  // fstp tbyte [edi+10]
inline constexpr Line kFldQwordAtEbx600 =
    Line::bytes({221, 131, 88, 2, 0, 0});  // fld qword [ebx+600]
// fistp dword [esp-4]; fidiv dword [esp-4]: the right operand (st(0)) rounded to an
// integer below the stack pointer, and the left operand divided by it
inline constexpr Line kIntegerDivide = Line::bytes({219, 92, 36, 252, 218, 116, 36, 252});

// --- array descriptor ----------------------------------------------------------------
inline constexpr int kArrayLastDimension = 20;    // byte: number of dimensions minus one
inline constexpr int kArrayElementType = 21;      // byte: type code of the elements
inline constexpr int kArrayLowerBoundsUsed = 22;  // word: not 0 when lower bounds were given
inline constexpr int kArrayLowerBounds = 24;      // dword per dimension
inline constexpr int kArrayUpperBounds = 44;      // dword per dimension
inline constexpr int kArrayStrides = 64;          // dword per dimension; the first: element size
// mov byte [ebx+disp8],imm8 and mov word [ebx+disp8],imm16, for the descriptor's fields
inline constexpr Line kStoreByteAtEbxPlus = Line::bytes({198, 67});
inline constexpr Line kStoreWordAtEbxPlus = Line::bytes({102, 199, 67});

}  // namespace tarn::frontend::code
