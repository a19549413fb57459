// Encodings pinned to their bytes: the cases the encoder's rules single out, and the
// lines it must reject.
#include <gtest/gtest.h>

#include "assembly.h"

namespace tarn::assembler::testing {
namespace {

struct EncodingCase {
  const char* line;
  const char* bytes;  // hex, or the error message appended to the line
};

// Assembles one line and returns either its bytes in hex or the error text, both as plain strings,
// so one table can hold accepted and rejected lines. When a line that should assemble is rejected,
// the mismatch then shows the error text itself. Nothing is written to an object file, so a field
// that refers to a variable or procedure is seen before any address is filled in.
std::string encode(const std::string& line) {
  // A procedure records its parameter count where a variable records its size.
  FixedSymbols symbols({{"vbyte", 1},
                        {"vword", 2},
                        {"vdword", 4},
                        {"vqword", 8},
                        {"vtbyte", 10},
                        {"procedure2", 2},
                        {"procedure1", 1}});
  // The assembler is given only a pointer to the table, so symbols is declared first and is
  // destroyed after it.
  Assembler assembler(&symbols);
  // Instructions are accepted only inside a section, so the line follows .CODE.
  assembler.emit(".CODE\r\n" + line);
  if (assembler.failed()) return assembler.errorText();
  return hex(assembler.text());
}

// Several encodings have a shorter or equivalent form, and the table fixes which one is used.
// Immediates of push and add stay 32 bits wide: "push 5" is 68 05 00 00 00, not 6A 05.
// Displacements do shrink: [esi+8] takes one byte, while [esi+200] needs four because 200 is above
// 127. [ebp] carries a zero byte, since its form without a displacement means a bare address. A
// number too wide for the register keeps its low 32 bits: 123456789ABH becomes 456789ABH, stored
// as AB 89 67 45.
TEST(Encoding, LinesGiveTheirBytes) {
  // The declared size of a variable selects the opcode: fld takes D9 for 4 bytes, DD for 8 and DB
  // for 10, and a 2-byte integer operand adds the prefix 66. A rejected row expects the line, a
  // space, a semicolon and the message.
  const EncodingCase cases[] = {
      {"mov eax,ecx", "8B C1"},
      {"mov ax,bx", "66 8B C3"},
      {"mov al,dl", "8A C2"},
      {"push 5", "68 05 00 00 00"},
      {"push -1", "68 FF FF FF FF"},
      {"shl eax,1", "D1 E0"},
      {"shl eax,5", "C1 E0 05"},
      {"shr edx,27", "C1 EA 1B"},
      {"rol eax,8", "C1 C0 08"},
      {"mov [esi],eax", "89 06"},
      {"mov [esi+8],eax", "89 46 08"},
      {"mov [esi+200],eax", "89 86 C8 00 00 00"},
      {"mov [esi-4],eax", "89 46 FC"},
      {"mov eax,[ebp]", "8B 45 00"},
      {"mov ecx,[esi+8]", "8B 4E 08"},
      {"add [ebx+24],eax", "01 43 18"},
      {"push [ebx+28]", "FF 73 1C"},
      {"pop [edi]", "8F 07"},
      {"mov eax,0FFFFFFFFH", "B8 FF FF FF FF"},
      {"mov eax,0ffffffffh", "B8 FF FF FF FF"},
      {"mov eax,123456789ABH", "B8 AB 89 67 45"},
      {"mov ecx,16", "B9 10 00 00 00"},
      {"mov al,5", "B0 05"},
      {"add eax,5", "05 05 00 00 00"},
      {"add ebx,5", "81 C3 05 00 00 00"},
      {"add ebx,0", "81 C3 00 00 00 00"},
      {"sub esp,16", "81 EC 10 00 00 00"},
      {"and eax,0FFFFh", "25 FF FF 00 00"},
      {"and eax,7Fh", "25 7F 00 00 00"},
      {"and cl,7", "80 E1 07"},
      {"xor edx,edx", "33 D2"},
      {"test eax,eax", "85 C0"},
      {"or eax,eax", "0B C0"},
      {"bt eax,ecx", "0F A3 C8"},
      {"movzx eax,vbyte", "0F B6 05 00 00 00 00"},
      {"movzx eax,vword", "0F B7 05 00 00 00 00"},
      {"movsx eax,vword", "0F BF 05 00 00 00 00"},
      {"mov eax,vdword", "A1 00 00 00 00"},
      {"mov ecx,vdword", "8B 0D 00 00 00 00"},
      {"mov vdword,eax", "A3 00 00 00 00"},
      {"mov vdword,ebx", "89 1D 00 00 00 00"},
      {"mov vword,ax", "66 A3 00 00 00 00"},
      {"mov vdword,40004h", "C7 05 00 00 00 00 04 00 04 00"},
      {"mov vbyte,5", "C6 05 00 00 00 00 05"},
      {"mov vword,5", "66 C7 05 00 00 00 00 05 00"},
      {"inc vdword", "FF 05 00 00 00 00"},
      {"inc eax", "40"},
      {"dec esi", "4E"},
      {"neg eax", "F7 D8"},
      {"idiv ecx", "F7 F9"},
      {"imul ecx", "F7 E9"},
      {"bswap eax", "0F C8"},
      {"setg al", "0F 9F C0"},
      {"setnz al", "0F 95 C0"},
      {"out dx,al", "EE"},
      {"out dx,ax", "66 EF"},
      {"lea eax,[ebx+8]", "8D 43 08"},
      {"cwde", "98"},
      {"ret", "C3"},
      {"finit", "9B DB E3"},
      {"fadd", "DE C1"},
      {"fsub", "DE E9"},
      {"fld st", "D9 C0"},
      {"fld st(0)", "D9 C0"},
      {"fxch st(3)", "D9 CB"},
      {"fadd st(0),st(2)", "D8 C2"},
      {"fld vqword", "DD 05 00 00 00 00"},
      {"fld vdword", "D9 05 00 00 00 00"},
      {"fld vtbyte", "DB 2D 00 00 00 00"},
      {"fild vdword", "DB 05 00 00 00 00"},
      {"fistp vqword", "DF 3D 00 00 00 00"},
      {"fstsw ax", "9B DF E0"},
      {"fldcw vdword", "D9 2D 00 00 00 00"},
      {"fldsw vword", "DB E2 DD 3D 00 00 00 00"},
      {"fbld vtbyte", "DF 25 00 00 00 00"},
      {"db 137,67,20", "89 43 14"},
      {"dw 905", "89 03"},
      {"dw 50827", "8B C6"},
      {"mov [esp],eax", "mov [esp],eax ;bad operand"},
      {"mov eax,[esp+4]", "mov eax,[esp+4] ;bad operand"},
      {"push [esp]", "push [esp] ;bad operand"},
      {"mov 5,eax", "mov 5,eax ;number not destination"},
      {"mov [ebx],5", "mov [ebx],5 ;bad operand"},
      {"mov vdword,vbyte", "mov vdword,vbyte ;bad operand"},
      {"mov eax,12X", "mov eax,12X ;bad operand"},
      {"mov eax,[ax]", "mov eax,[ax] ;bad operand"},
      {"mov eax,[esi+ecx]", "mov eax,[esi+ecx] ;bad operand"},
      {"push 1.5", "push 1.5 ;bad operand"},
      {"fadd st(1),st(0)", "fadd st(1),st(0) ;bad operand"},
      {"frobnicate eax", "frobnicate eax ;unknown opcode"},
      {"pop 5", "pop 5 ;unknown opcode"},
      {"fild st(1)", "fild st(1) ;unknown opcode"},
      {"fist vqword", "fist vqword ;unknown opcode"},
      {"mov eax,ecx ; comment", "8B C1"},
      {"call procedure2", "E8 00 00 00 00"},
      {"jmp procedure1", "E9 00 00 00 00"},
  };
  for (const EncodingCase& c : cases) EXPECT_EQ(encode(c.line), c.bytes) << c.line;
}

}  // namespace
}  // namespace tarn::assembler::testing
