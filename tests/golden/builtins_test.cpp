// Built-in functions: the lines of each argument form, the functions whose code is
// easy to get subtly wrong (MID$ without a length, TRIM$, COMMAND$, SGN, the integer
// pairs, the buf2 texts), and the reports of bad calls.
#include <gtest/gtest.h>

#include <initializer_list>

#include "expr_fixture.h"

namespace tarn::golden::expr {
namespace {

using Case = LineCase;

void expectCases(const std::vector<Case>& cases) {
  // EXPECT and not ASSERT: a failing case is reported with its source and the remaining ones still
  // run. The newline ends the statement, so the cases themselves leave it out.
  for (const Case& c : cases)
    EXPECT_EQ(lines(std::string(c.source) + "\n"), c.expected) << c.source;
}

// A text travels as its address in esi and its length in ecx. A function that takes its text in
// registers finds both here, and kAssignS reads a result from the same pair.
const Lines kLoadT = {"mov esi,t.loc", "mov ecx,t.len"};
// For routines that take the text on the stack: length first, then address, so the address ends up
// on top.
const Lines kPushT = {"push t.len", "push t.loc"};
const Lines kAssignS = {"invoke bufassign,esi,ADDR s,ecx"};
// Turns the filled buffer into an ordinary text result. It has to stand between the call that
// fills buf2 and kAssignS, which reads esi and ecx and knows nothing of buf2.
const Lines kBuf2AsResult = {"invoke hMID$,-1,0,buf2.loc,buf2.siz"};

// The size is passed as text because it is pasted into both lines, which must agree: the clearing
// covers just the length the buffer was set up with. The set-up comes first, as the clearing goes
// through buf2.loc.
Lines prepareBuf2(const std::string& size) {
  return {"invoke bufinit,ADDR buf2," + size, "invoke hMEMSET,buf2.loc," + size + ",0"};
}

// A typical case has three steps: fetch the arguments, call the routine, assign from esi and ecx.
// Since a routine leaves its result in that pair, calls can be chained without reloading, as TRIM$
// does with its two trims.
TEST(BuiltinLines, StringFunctions) {
  // In MID$(t, 2) the length is saved from ecx before anything else, and dec eax turns the start 2
  // into 1, a position counted from zero. CHR$ stores the code in twN0 and treats that as a text
  // of length 1: ecx is 1 and serves hLEFT$ twice, as the count and as the length. STRING$ takes
  // its count before its text, so the count is evaluated and put aside before esi and ecx are
  // loaded.
  expectCases({
      // Without a length MID$ takes the rest: the whole length saved in tw5 is the count.
      {"s = MID$(t, 2)",
       join({kLoadT,
             {"mov tw5,ecx", "dw 22097", "mov eax,2", "dec eax", "db 80", "push tw5", "call hMID$"},
             kAssignS})},
      {"s = MID$(t, a, 3)", join({kLoadT,
                                  {"mov tw5,ecx", "dw 22097", "mov eax,a", "dec eax", "db 80",
                                   "mov eax,3", "db 80", "call hMID$"},
                                  kAssignS})},
      // Left trim first, then right trim.
      {"s = TRIM$(t)", join({kLoadT, {"call hLTRIM$", "call hRTRIM$"}, kAssignS})},
      // The routine's name is the first seven characters of the function's.
      {"s = COMMAND$(1)", join({{"mov eax,1", "call hCOMMAND"}, kAssignS})},
      {"s = REVERSE$(t)", join({kLoadT, {"call hREVERSE"}, kAssignS})},
      {"s = HEX$(nd)", join({{"mov eax,nd", "call hHEX$"}, kAssignS})},
      {"s = BIN$(fd)", join({{"fld fd", "mov edi,esp", "sub edi,8", "dw 16351", "fwait",
                              "mov eax,[edi]", "call hBIN$"},
                             kAssignS})},
      {"s = LEFT$(t, 2)", join({kPushT, {"mov eax,2", "db 80", "call hLEFT$"}, kAssignS})},
      {"s = FIELD$(t, u, 3)",
       join(
           {kPushT, {"push u.len", "push u.loc", "mov eax,3", "db 80", "call hFIELD$"}, kAssignS})},
      {"s = STRING$(3, t)",
       join({{"mov eax,3", "db 80"}, kLoadT, {"db 86", "call hSTRING$"}, kAssignS})},
      {"s = SPACE$(a)",
       join({{"mov eax,a", "db 80", "lea esi,twSpace", "db 86", "call hSTRING$"}, kAssignS})},
      // The character is copied out of twN0, so that two of them can meet.
      {"s = CHR$(65)", join({{"mov eax,65", "mov twN0,eax", "lea esi,twN0", "mov ecx,1",
                              "invoke hLEFT$,ecx,esi,ecx"},
                             kAssignS})},
      {"s = t + CRLF", join({kLoadT,
                             {"invoke bufinit,ADDR twC1,59", "invoke bufwrite,esi,ADDR twC1,ecx",
                              "lea esi,twCrLf", "mov ecx,2", "invoke bufwrite,esi,ADDR twC1,ecx"},
                             kAssignS})},
      {"s = COMMANDLINE$",
       join({{"call GetCommandLineA", "mov esi,eax", "call hLEN", "dw 51339"}, kAssignS})},
  });
}

TEST(BuiltinLines, TextsThatWindowsWritesIntoBuf2) {
  // The Windows calls do not agree on the order of their arguments: GetCurrentDirectoryA takes the
  // size before the buffer, GetWindowsDirectoryA the buffer before the size. Swapping them would
  // still assemble, so the expected lines pin each order down. The date and time calls repeat the
  // literal 59 that prepared the buffer.
  expectCases({
      {"s = CURDIR$", join({prepareBuf2("255"),
                            {"invoke GetCurrentDirectoryA,buf2.siz,buf2.loc"},
                            kBuf2AsResult,
                            kAssignS})},
      {"s = WINDIR$", join({prepareBuf2("255"),
                            {"invoke GetWindowsDirectoryA,buf2.loc,buf2.siz"},
                            kBuf2AsResult,
                            kAssignS})},
      // The name's length reaches hENVIR$ untouched: buf2 is prepared before the name.
      {"s = ENVIRON$(t)",
       join({prepareBuf2("255"), kLoadT, {"invoke hENVIR$"}, kBuf2AsResult, kAssignS})},
      {"s = DATE$", join({prepareBuf2("59"),
                          {"invoke GetDateFormatA,400h,0,0,0,buf2.loc,59"},
                          kBuf2AsResult,
                          kAssignS})},
      {"s = TIME$", join({prepareBuf2("59"),
                          {"invoke GetTimeFormatA,400h,0,0,0,buf2.loc,59"},
                          kBuf2AsResult,
                          kAssignS})},
  });
}

// Both statements go through one call of lines(), because the compiler has to remember across
// statements that it has already defined an item.
TEST(BuiltinLines, DataItemsAreDefinedOnce) {
  const Lines fileRecord = {".DATA", "twFILEREC db 318 dup(0)", ".CODE"};
  // The record is defined ahead of the first use and not again for the second. DIR$ without
  // arguments clears esi, so the routine gets a zero where the first call passes the address of a
  // text.
  EXPECT_EQ(lines("s = DIR$(t, 16)\ns = DIR$"),
            join({fileRecord,
                  kLoadT,
                  {"db 86", "mov eax,16", "pop esi", "call hDIR$"},
                  kAssignS,
                  {"xor esi,esi", "call hDIR$"},
                  kAssignS}));
  // Just under one half, because frndint normally rounds to nearest and ties to even. CEIL adds
  // it: 2.3 becomes about 2.8 and rounds to 3, while 3 becomes 3.49999999999 and stays 3; with
  // exactly 0.5 it would be 3.5 and round to 4. FLOOR subtracts it: 2.3 becomes about 1.8 and
  // rounds to 2.
  const Lines half = {".DATA", "twP5 TBYTE 0.49999999999", ".CODE"};
  EXPECT_EQ(lines("fd = CEIL(fd)\nfd = FLOOR(fd)"),
            join({half,
                  {"fld fd", "fld twP5", "fadd", "frndint", "fstp fd", "fld fd", "fld twP5", "fsub",
                   "frndint", "fstp fd"}}));
}

// Integer results arrive in eax and floating ones in st(0), which decides between mov x,eax and
// fstp fd at the end. On the x87 stack the order of loading matters: fptan pushes a 1 above the
// tangent, which fdiv removes, and fpatan divides st(1) by st(0), so ATN loads its 1 after the
// argument. FRAC duplicates the value first, because hINT uses up the copy that fsub then takes
// from the original.
TEST(BuiltinLines, NumericFunctions) {
  // FILEEXISTS turns bit 10h into a mask: for 20h, ecx goes from 0 to -1 and the value survives;
  // for 10h, ecx goes from 1 to 0 and the result is 0. DIREXISTS keeps just that bit. RGB builds
  // its value from the last argument down, since b comes off the stack before a: RGB(1, 2, 3) goes
  // 3, 302h, 30201h. RND(6) tests its limit, so a zero skips the call and is itself the result.
  expectCases({
      // The zero goes below x: hSGN gives the sign of st(0) - st(1).
      {"x = SGN(fd)", {"fld fd", "fldz", "fxch", "call hSGN", "mov x,eax"}},
      {"fd = TAN(fd)", {"fld fd", "fptan", "fdiv", "fstp fd"}},
      {"fd = ATN(a)", {"fild a", "fld1", "fpatan", "fstp fd"}},
      {"fd = FRAC(fd)", {"fld fd", "fld st", "call hINT", "fsub", "fstp fd"}},
      {"fd = PI", {"fldpi", "fstp fd"}},
      {"x = NEG(a)", {"mov eax,a", "neg eax", "mov x,eax"}},
      {"fd = NEG(fd)", {"fld fd", "fchs", "fstp fd"}},
      {"x = LEN(t)", join({kLoadT, {"call hLEN", "mov x,eax"}})},
      {"x = ASC(t)", join({kLoadT, {"db 15,182,6", "mov x,eax"}})},
      {"x = INSTR(t, u)",
       join({{"push 1"}, kPushT, {"push u.len", "push u.loc", "call hINSTR", "mov x,eax"}})},
      {"x = INSTR(a, t, u)", join({{"mov eax,a", "db 80"},
                                   kPushT,
                                   {"push u.len", "push u.loc", "call hINSTR", "mov x,eax"}})},
      {"fd = VAL(t)", join({kLoadT, {"invoke hSTR2NUM,esi,ecx", "fstp fd"}})},
      {"fd = RND", {"dw 49203", "invoke hRND,eax", "fstp fd"}},
      {"x = RND(6)", {"mov eax,6", ".IF eax", "invoke hRND,eax", ".ENDIF", "mov x,eax"}},
      {"fd = TIMER",
       {"call GetTickCount", "mov edi,esp", "sub edi,8", "mov [edi],eax", "dw 49203",
        "mov [edi+4],eax", "dw 12255", "fwait", "push 1000", "db 219,4,36", "db 88", "fdiv",
        "fstp fd"}},
      {"x = FILEEXISTS(t)", join({kLoadT,
                                  {"call hEXISTS", "mov ecx,eax", "and eax,0FFFFFFEFh", "shr ecx,4",
                                   "and ecx,1", "dec ecx", "and eax,ecx", "mov x,eax"}})},
      {"x = DIREXISTS(t)", join({kLoadT, {"call hEXISTS", "and eax,10h", "mov x,eax"}})},
      {"x = LBOUND(n)", {"lea ebx,n", "add ebx,24", "mov eax,1", "db 139,68,131,252", "mov x,eax"}},
      {"x = UBOUND(m, a)",
       {"mov eax,a", "lea ebx,m", "add ebx,44", "db 139,68,131,252", "mov x,eax"}},
      {"x = RGB(a, b, c)",
       {"mov eax,a", "and eax,0ffh", "db 80", "mov eax,b", "and eax,0ffh", "db 80", "mov eax,c",
        "and eax,0ffh", "rol eax,8", "pop edx", "mov al,dl", "rol eax,8", "pop edx", "mov al,dl",
        "mov x,eax"}},
      {"x = SCREEN(a, b)",
       {"mov eax,a", "db 80", "mov eax,b", "db 80", "push 0", "call hSCREEN", "mov x,eax"}},
      {"x = SIZEOF(p)", {"mov eax,12", "mov x,eax"}},
      {"x = SIZEOF(int64)", {"mov eax,8", "mov x,eax"}},
      // DWORD is also a word of the assembly language, which the lexer protects.
      {"x = SIZEOF(DWORD)", {"mov eax,4", "mov x,eax"}},
      {"x = VARTYPE(s) + VARTYPE(fl)",
       {"mov eax,2", "db 80", "db 219,4,36", "db 88", "mov eax,1", "db 80", "db 219,4,36", "db 88",
        "fadd", "fistp x"}},
      {"x = VARPTR(n(2))",
       {"sub esp,20", "mov edi,esp", "mov eax,2", "dw 1929", "lea ebx,n", "mov esi,esp",
        "call array", "add esp,20", "mov eax,esi", "mov x,eax"}},
      {"x = VARPTR(p.k)", {"lea eax,p.k", "mov x,eax"}},
  });
}

// IADD ... keep a simple first operand for after the second; any other is pushed.
TEST(BuiltinLines, IntegerPairs) {
  // The second operand ends in ecx and the first in eax, as idiv needs. cdq extends the sign of
  // eax into edx, without which a negative dividend would be read as a huge positive one. idiv
  // leaves the quotient in eax and the remainder in edx, so IMOD needs one more move: -7 by 2
  // gives -3 and -1, truncated toward zero.
  expectCases({
      {"x = IDIV(a, b)", {"mov eax,b", "mov ecx,eax", "mov eax,a", "cdq", "idiv ecx", "mov x,eax"}},
      {"x = IMOD(-7, 2)",
       {"mov eax,-7", "db 80", "mov eax,2", "mov ecx,eax", "db 88", "cdq", "idiv ecx",
        "mov eax,edx", "mov x,eax"}},
      {"x = IMUL(7, nb)",
       {"movzx eax,nb", "mov ecx,eax", "mov eax,7", "xor edx,edx", "imul ecx", "mov x,eax"}},
      // A BYTE is not read as a dword: it is compiled and pushed.
      {"x = IADD(nb, 1)",
       {"movzx eax,nb", "db 80", "mov eax,1", "mov ecx,eax", "db 88", "add eax,ecx", "mov x,eax"}},
      {"x = ISHL(a, 3)", {"mov eax,a", "shl eax,3", "mov x,eax"}},
  });
}

TEST(BuiltinLines, Reports) {
  // A report names the token found where another was expected, and NULL when the statement has
  // ended, as in LEN without its parenthesis. The shifts refuse a variable and a fraction because
  // their count is written into the instruction itself, as in shl eax,3. Using a function of the
  // wrong kind gets a different report from using an unknown one.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"s = FOO$(1)", "STRING function FOO$ not found"},
      {"x = FOO(1)", "NUMERIC function FOO not found"},
      // A function of the other kind.
      {"x = HEX$(a)", "HEX$ is not a NUMBER"},
      {"s = LEN(t)", "LEN is not a STRING"},
      {"x = ISHL(a, b)", "Expected integer value, but got b"},
      {"x = ISHR(a, 1.5)", "Expected integer value, but got 1.5"},
      {"x = LBOUND(a)", "a is not an ARRAY"},
      {"x = UBOUND(undeclared)", "undeclared is not an ARRAY"},
      {"x = SIZEOF(undeclared)", "Size of undeclared unknown"},
      {"s = LEFT$(t)", "Expected ,, but got )"},
      {"x = LEN", "Expected (, but got NULL"},
      {"s = MID$(t, 1, 2", "Expected ), but got NULL"},
  };
  for (const auto& [source, report] : cases)
    EXPECT_EQ(error(std::string(source) + "\n"), report) << source;
}

}  // namespace
}  // namespace tarn::golden::expr
