// The simple statements: the exact lines each one hands to the assembler, for every
// argument form (omitted arguments, variables of each size, array elements), and the
// lines of the command table's templates they end in.
#include <gtest/gtest.h>

#include <initializer_list>

#include "expr_fixture.h"

namespace tarn::golden::expr {
namespace {

using Case = LineCase;

// Compiles short statements and compares the assembler lines they produce, in order, with a
// written list. Rows build that list by joining literal lines with shared pieces such as kLoadS,
// kNextItem and element(), so a change to one common sequence is made in one place. The pieces
// hand values on through registers, mainly esi and ecx for strings, so their order inside a row
// matters as much as their text. expectCases adds the newline that ends each fragment and names
// the failing source.
void expectCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(lines(std::string(c.source) + "\n"), c.expected) << c.source;
  }
}

// The address of element `index` of the one-dimensional `array`.
Lines element(const std::string& array, const std::string& index) {
  // Both arguments are pasted in as text: element("n", "2") gives "mov eax,2" and "lea ebx,n". The
  // 20 bytes taken from the stack at the start are given back at the end, so a row can save an
  // address before this sequence and pop it afterwards.
  return {"sub esp,20",       "mov edi,esp", "mov eax," + index, "dw 1929",
          "lea ebx," + array, "mov esi,esp", "call array",       "add esp,20"};
}

// A string operand arrives as its address in esi and its length in ecx. Statements that call a
// Windows function with a path use only esi.
const Lines kLoadS = {"mov esi,s.loc", "mov ecx,s.len"};
// Loads the same registers as kLoadS, so a statement with two strings has to store the first one
// away before this runs.
const Lines kLoadT = {"mov esi,t.loc", "mov ecx,t.len"};
// Follows a load of an array element into eax, as in INC n(2), before the arithmetic on the FPU
// stack.
const Lines kPushEaxToFpu = {"db 80", "db 219,4,36", "db 88"};
// The way back: the result has to be in eax before "mov [esi],eax" can store it in the element.
const Lines kFpuToEax = {"db 80", "db 219,28,36", "db 88"};
// The read position counts the items already consumed. It starts at 0, and kNextItem increments it
// before fetching, so the first READ asks for field 1. A program gets this declaration once, ahead
// of its first READ or RESTORE code.
const Lines kCounter = {".DATA", "twDATA dd 0", ".CODE"};
// The next DATA item (field twDATA + 1 of the data text) in esi/ecx.
const Lines kNextItem = {"lea esi,twDAT1", "call hLEN",       "dw 51339", "dw 22097",
                         "mov ecx,1",      "lea esi,twComma", "dw 22097", "inc twDATA",
                         "push twDATA",    "call hFIELD$"};
// Occurs once per INPUT statement, however many variables follow; the fields are then cut out of
// that one line.
const Lines kReadLine = {"dw 49203", "invoke hINPUT$,eax"};
// Field k of the line INPUT read, in esi/ecx.
Lines inputField(int k) {
  // Fields count from 1, and k appears in the listing as a literal: inputField(2) contains "push
  // 2".
  return {"push buf2.len",   "push buf2.loc", "mov ecx,1",
          "lea esi,twComma", "dw 22097",      "push " + std::to_string(k),
          "call hFIELD$"};
}
// Takes the text from esi and ecx, so it must directly follow the code that fetched an item or
// field. The number is then stored from the FPU stack by fistp, fstp or kFpuToEax.
const Lines kTextToNumber = {"invoke hSTR2NUM,esi,ecx"};

// Omitted arguments still produce a push, so the helper gets a full set: LOCATE , 4 passes 1 and
// 4, and COLOR , y passes 7 and y. SLEEP loads its argument with fld or fild, depending on whether
// the variable holds a floating-point number or an integer.
TEST(StatementLines, ConsoleAndScreen) {
  // In the LPRINT rows the line end is a separate hLPRINT call with the two bytes of twCrLf; a
  // trailing semicolon drops that call.
  expectCases({
      {"LOCATE", {"mov eax,1", "db 80", "mov eax,1", "db 80", "call hLOCATE"}},
      {"LOCATE 3, x", {"mov eax,3", "db 80", "mov eax,x", "db 80", "call hLOCATE"}},
      {"LOCATE , 4", {"mov eax,1", "db 80", "mov eax,4", "db 80", "call hLOCATE"}},
      {"LOCATE 2", {"mov eax,2", "db 80", "mov eax,1", "db 80", "call hLOCATE"}},
      {"COLOR", {"mov eax,7", "db 80", "dw 49203", "db 80", "call hCOLOR"}},
      {"COLOR 14", {"mov eax,14", "db 80", "dw 49203", "db 80", "call hCOLOR"}},
      {"COLOR , y", {"mov eax,7", "db 80", "mov eax,y", "db 80", "call hCOLOR"}},
      {"CLS", {"call hCLS"}},
      {"PAUSE", {"call hPAUSE"}},
      {"BEEP", {"call hBEEP"}},
      {"SLEEP fd", {"fld fd", "call hSLEEP"}},
      {"SLEEP x", {"fild x", "call hSLEEP"}},
      {"SHOWCONSOLE", {"call AllocConsole", "call hSTDIO", "mov twConsole,1"}},
      {"FREECONSOLE", {"call FreeConsole", "mov twConsole,0"}},
      {"SETCONSOLEMODE x", {"mov eax,x", "invoke SetConsoleMode,twStdI,eax"}},
      {"SETCONSOLETITLE s", join({kLoadS, {"invoke SetConsoleTitleA,esi"}})},
      {"SHOWMESSAGE s", join({kLoadS, {"invoke MessageBoxA,0,esi,ADDR twApp,0", "finit"}})},
      {"LPRINT s; x", join({kLoadS,
                            {"call hLPRINT", "mov eax,x", "mov ecx,1", "call hSTR$", "call hLPRINT",
                             "lea esi,twCrLf", "mov ecx,2", "call hLPRINT"}})},
      {"LPRINT s;", join({kLoadS, {"call hLPRINT"}})},
  });
}

// The statements with two paths keep the first in tw5, because loading the second overwrites esi.
// KILL and DELETE give identical lines, and so do MOVE and RENAME.
TEST(StatementLines, FilesAndDirectories) {
  // EXTRACTRESOURCE takes a number or a name for the resource, both handed on in esi. The buffer
  // address is pushed before the file name is loaded and popped again just before the save.
  expectCases({
      {"KILL s", join({kLoadS, {"invoke DeleteFileA,esi"}})},
      {"DELETE s", join({kLoadS, {"invoke DeleteFileA,esi"}})},
      {"CHDIR s", join({kLoadS, {"invoke SetCurrentDirectoryA,esi"}})},
      {"MKDIR s", join({kLoadS, {"invoke CreateDirectoryA,esi,0"}})},
      {"RMDIR s", join({kLoadS, {"invoke RemoveDirectoryA,esi"}})},
      {"COPY s, t", join({kLoadS, {"mov tw5,esi"}, kLoadT, {"invoke CopyFileA,tw5,esi,0"}})},
      {"MOVE s, t", join({kLoadS, {"mov tw5,esi"}, kLoadT, {"invoke MoveFileA,tw5,esi"}})},
      {"RENAME s, t", join({kLoadS, {"mov tw5,esi"}, kLoadT, {"invoke MoveFileA,tw5,esi"}})},
      {"EXTRACTRESOURCE RESOURCE(3), s",
       join({{"mov esi,3", "call sbufaddr", "push bufaddr", "invoke bufinit,bufaddr,59",
              "invoke hEXTRACT,bufaddr,esi"},
             kLoadS,
             {"pop bufaddr", "invoke fSAVE2FILE,bufaddr,esi", "invoke bufinit,bufaddr,59"}})},
      {"EXTRACTRESOURCE t, s",
       join({kLoadT,
             {"call sbufaddr", "push bufaddr", "invoke bufinit,bufaddr,59",
              "invoke hEXTRACT,bufaddr,esi"},
             kLoadS,
             {"pop bufaddr", "invoke fSAVE2FILE,bufaddr,esi", "invoke bufinit,bufaddr,59"}})},
  });
}

// The items of all DATA statements end up in one comma-separated text at the end of the listing,
// even when the READ comes first in the source.
TEST(StatementLines, DataReadRestore) {
  // The first row's statements DATA 1, two and DATA 3.5 merge into this one text; the blank after
  // the comma is gone.
  const Lines dataText = {".DATA", "twDAT1 db \"1,two,3.5\"", "twDAT0 db 0", ".CODE"};
  // For n(2) the element's address is worked out and saved before the item is fetched, since
  // fetching overwrites esi. In the RESTORE rows, two items stand before "later", so the position
  // becomes 2 and the next READ takes field 3. Label 100 is not yet known at its RESTORE, so the
  // code reads a variable that is defined as 1 once the label has been reached.
  expectCases({
      // A number, a string and an element, then the text: items trimmed, one text.
      {"READ x, s, n(2)\nDATA 1, two\nDATA 3.5", join({kCounter,
                                                       kNextItem,
                                                       kTextToNumber,
                                                       {"fistp x"},
                                                       kNextItem,
                                                       {"invoke bufassign,esi,ADDR s,ecx"},
                                                       element("n", "2"),
                                                       {"db 86"},
                                                       kNextItem,
                                                       kTextToNumber,
                                                       {"pop esi"},
                                                       kFpuToEax,
                                                       {"mov [esi],eax"},
                                                       dataText})},
      // Without DATA the program reads from an empty text.
      {"READ fd",
       join({kCounter, kNextItem, kTextToNumber, {"fstp fd"}, {".DATA", "twDAT1 db 0", ".CODE"}})},
      {"RESTORE", join({kCounter, {"mov twDATA,0"}})},
      // A label counts the items before it; one defined later gets its count at the end.
      {"DATA 1, 2\nlater:\nRESTORE later",
       {"later:", ".DATA", "twDATA dd 0", ".CODE", "mov twDATA,2", ".DATA", "twDAT1 db \"1,2\"",
        "twDAT0 db 0", ".CODE"}},
      {"RESTORE 100\nDATA 7\n100 DATA 8",
       {".DATA", "twDATA dd 0", ".CODE", "push twRS$L100", "pop twDATA", "L100:", ".DATA",
        "twRS$L100 dd 1", ".CODE", ".DATA", "twDAT1 db \"7,8\"", "twDAT0 db 0", ".CODE"}},
  });
}

// The separator after the first string decides its role: in INPUT s; t, fd the string s is a
// prompt and is printed, while in INPUT s, t it receives field 1.
TEST(StatementLines, Input) {
  // For ra(1) the address is saved before the field is fetched and popped into edi afterwards,
  // because the field itself occupies esi and ecx.
  expectCases({
      {"INPUT x", join({kReadLine, inputField(1), kTextToNumber, {"fistp x"}})},
      {"INPUT s; t, fd", join({kLoadS,
                               {"call printtext"},
                               kReadLine,
                               inputField(1),
                               {"invoke bufassign,esi,ADDR t,ecx"},
                               inputField(2),
                               kTextToNumber,
                               {"fstp fd"}})},
      {"INPUT s, t", join({kReadLine,
                           inputField(1),
                           {"invoke bufassign,esi,ADDR s,ecx"},
                           inputField(2),
                           {"invoke bufassign,esi,ADDR t,ecx"}})},
      {"INPUT ra(1)", join({kReadLine,
                            element("ra", "1"),
                            {"db 86"},
                            inputField(1),
                            {"pop edi", "invoke bufassign,esi,edi,ecx"}})},
  });
}

// The right operand is computed in eax, and the part that fits the target is used: al for nb, ax
// for nw, eax for x. Division leaves the quotient in eax and the remainder in edx, so IDIV stores
// eax and IMOD stores edx. The cdq before idiv extends the sign of the dividend into edx.
TEST(StatementLines, IntegerStatements) {
  expectCases({
      {"IADD x, 5", {"mov eax,5", "ADD x,eax"}},
      {"ISUB x, y", {"mov eax,y", "SUB x,eax"}},
      {"IAND nb, y", {"mov eax,y", "AND nb,al"}},
      {"IOR nw, 1", {"mov eax,1", "OR nw,ax"}},
      {"IXOR p.k, y", {"mov eax,y", "XOR p.k,eax"}},
      {"IMUL x, y",
       {"mov eax,y", "mov ecx,eax", "mov eax,x", "xor edx,edx", "imul ecx", "mov x,eax"}},
      {"IDIV x, 2", {"mov eax,2", "mov ecx,eax", "mov eax,x", "cdq", "idiv ecx", "mov x,eax"}},
      {"IMOD nd, y", {"mov eax,y", "mov ecx,eax", "mov eax,nd", "cdq", "idiv ecx", "mov nd,edx"}},
      {"ISHL x, 3", {"SHL x,3"}},
      {"ISHR nw, 1", {"SHR nw,1"}},
  });
}

// Without an amount, an integer variable needs a single instruction; with one, the amount goes
// through eax and is added at the variable's size. Floating-point variables are loaded, changed
// and stored through the FPU.
TEST(StatementLines, IncrementAndDecrement) {
  // INC n(2) computes the element's address twice: the first is saved for the final store, the
  // second is used to read the old value.
  expectCases({
      {"INC x", {"inc x"}},
      {"DEC nb", {"dec nb"}},
      {"INC nb, y", {"mov eax,y", "add nb,al"}},
      {"DEC nw, 2", {"mov eax,2", "sub nw,ax"}},
      {"INC ns, y", {"mov eax,y", "add ns,ax"}},
      {"DEC x, y", {"mov eax,y", "sub x,eax"}},
      {"INC fd", {"fld fd", "fld1", "fadd", "fstp fd"}},
      {"DEC fl, y", {"fld fl", "fild y", "fsub", "fstp fl"}},
      {"INC nq", {"lea edi,nq", "dw 12255", "fld1", "fadd", "lea edi,nq", "dw 16351"}},
      {"INC n(2)", join({element("n", "2"),
                         {"db 86"},
                         element("n", "2"),
                         {"mov eax,[esi]"},
                         kPushEaxToFpu,
                         {"fld1", "fadd", "pop esi"},
                         kFpuToEax,
                         {"mov [esi],eax"}})},
  });
}

// Plain variables are exchanged through the stack: with x = 1 and y = 2, the pushes leave 2 on
// top, so pop x takes 2 and pop y takes 1. For two elements the second address was pushed last, so
// it is popped first, into edi.
TEST(StatementLines, SwapAndByteSwap) {
  expectCases({
      {"SWAP x, y", {"push x", "push y", "pop x", "pop y"}},
      {"SWAP nw, nw", {"push nw", "push nw", "pop nw", "pop nw"}},
      {"SWAP n(1), n(2)", join({element("n", "1"),
                                {"db 86"},
                                element("n", "2"),
                                {"db 86"},
                                {"pop edi", "pop esi", "mov eax,[esi]", "mov edx,[edi]",
                                 "mov [esi],edx", "mov [edi],eax"}})},
      {"SWAP x, n(3)",
       join({element("n", "3"),
             {"db 86"},
             {"pop edi", "mov eax,x", "mov edx,[edi]", "mov x,edx", "mov [edi],eax"}})},
      {"BYTESWAP x", {"mov eax,x", "bswap eax", "mov x,eax"}},
  });
}

// MEMSET is written as address, value, count, but hMEMSET takes the count before the value, hence
// the order tw1, tw3, tw2. OUT moves the port to edx before the value is computed, because both
// are computed in eax.
TEST(StatementLines, MemoryPortsAndStack) {
  expectCases({
      {"MEMCPY x, y, 4",
       {"mov eax,x", "mov tw1,eax", "mov eax,y", "mov tw2,eax", "mov eax,4", "mov tw3,eax",
        "invoke RtlMoveMemory,tw1,tw2,tw3"}},
      {"MEMSET x, 0, y",
       {"mov eax,x", "mov tw1,eax", "mov eax,0", "mov tw2,eax", "mov eax,y", "mov tw3,eax",
        "invoke hMEMSET,tw1,tw3,tw2"}},
      {"OUT x, y", {"mov eax,x", "mov edx,eax", "mov eax,y", "out dx,al"}},
      {"OUTW 888, y", {"mov eax,888", "mov edx,eax", "mov eax,y", "out dx,ax"}},
      {"PUSH x", {"push x"}},
      {"POP nw", {"pop nw"}},
      {"INITARRAY n", {"invoke hMEMSET,n.loc,n.len,0"}},
      {"INITARRAY s", {"invoke hMEMSET,s.loc,s.len,0"}},
      {"BYREF x, 5", {"mov eax,x", "db 80", "mov eax,5", "db 90", "mov [edx],eax"}},
      {"BYREF$ x, s", join({{"mov eax,x", "db 80"},
                            kLoadS,
                            {"pop edi", "dw 20823", "invoke RtlMoveMemory,edi,esi,ecx", "dw 24409",
                             "db 198,4,15,0"}})},
  });
}

// SHELL, SHELL1 and RUN differ only in the value pushed first. RANDOMIZE without an argument takes
// its seed from GetTickCount. PLAYWAV adds its optional second argument to the flags in tw3 with
// or.
TEST(StatementLines, ProcessesAndSound) {
  expectCases({
      {"SHELL s", join({{"dw 362"}, kLoadS, {"db 86", "call hSHELL"}})},
      {"SHELL1 s", join({{"push -1"}, kLoadS, {"db 86", "call hSHELL"}})},
      {"RUN s", join({{"dw 106"}, kLoadS, {"db 86", "call hSHELL"}})},
      {"ENVIRON s", join({kLoadS, {"call hENVIRON"}})},
      {"RANDOMIZE x", {"mov eax,x", "db 80", "call hRNDSEED"}},
      {"RANDOMIZE", {"call GetTickCount", "db 80", "call hRNDSEED"}},
      {"UNLOADLIBRARY s",
       join({kLoadS, {"invoke GetModuleHandleA,esi", "invoke FreeLibrary,eax"}})},
      // Arguments are pushed last first; esp comes back through ebp.
      {"CALLFUNC x, y, 3",
       {"push ebp", "mov ebp,esp", "mov eax,3", "db 80", "mov eax,y", "db 80", "mov eax,x",
        "call eax", "mov esp,ebp", "pop ebp"}},
      {"FUNCCALL x",
       {"push ebp", "mov ebp,esp", "mov eax,x", "call eax", "mov esp,ebp", "pop ebp"}},
      {"SOUND x, 100", {"mov eax,x", "mov tw5,eax", "mov eax,100", "invoke Beep,tw5,eax"}},
      {"PLAYWAV s",
       join({kLoadS,
             {"mov tw1,esi", "mov tw2,0", "mov tw3,2000h", "invoke PlaySoundA,tw1,tw2,tw3"}})},
      {"PLAYWAV RESOURCE(2), y",
       {"mov esi,2", "mov tw1,esi", "mov eax,twInst", "mov tw2,eax", "mov tw3,40004h", "mov eax,y",
        "or tw3,eax", "invoke PlaySoundA,tw1,tw2,tw3"}},
  });
}

// The statement after END ASM shows that normal compilation resumes once the block is closed.
TEST(StatementLines, InlineAssembly) {
  expectCases({
      {"ASM mov eax,1", {"mov eax,1"}},
      // The lines between ASM and END ASM reach the assembler exactly as written.
      {"ASM\n  mov eax,2 ; kept\nEND ASM\nx = 1", {"  mov eax,2 ; kept", "mov eax,1", "mov x,eax"}},
  });
}

// SHOWCONSOLE gives a GUI program a console: a PRINT after it is not warned about.
TEST(StatementLines, PrintAfterShowConsole) {
  // Both checks below search for this same text, so they cannot drift apart when the wording
  // changes.
  const std::string warning = "PRINT without CONSOLE; need prior SHOWCONSOLE";
  // The program without SHOWCONSOLE must give the warning; otherwise its absence from the second
  // program would prove nothing.
  EXPECT_NE(compile("$APPTYPE GUI\nPRINT 1\n")->output.find(warning), std::string::npos);
  EXPECT_EQ(compile("$APPTYPE GUI\nSHOWCONSOLE\nPRINT 1\n")->output.find(warning),
            std::string::npos);
}

}  // namespace
}  // namespace tarn::golden::expr
