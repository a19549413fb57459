// Object members: the exact lines of the methods and properties whose order matters
// (field stores, values on the FPU, list edits that keep an index on the stack) and the
// reports of members that do not exist or take the wrong operand.
#include <gtest/gtest.h>

#include "golden_fixture.h"

namespace tarn::golden {
namespace {

// One object of each type under test, plus a target for each kind of value. n is an array because
// n.LEN reads an array's length and not a record field.
constexpr const char* kObjects =
    "$APPTYPE CONSOLE\n"
    "DIM f AS FILE, m AS MEMORY, l AS LIST, d AS DATE, r AS REGISTRY\n"
    "DIM rc AS RECT, nd AS NODE, v AS VARIANT\n"
    "DIM x AS LONG, q AS INT64, s AS STRING, n(3) AS LONG\n";

Lines lines(const std::string& statements) {
  return addedLines(kObjects, statements + "\n");
}

// The declarations can be replaced for a report that depends on the program type, which kObjects
// fixes as CONSOLE.
std::string error(const std::string& statements, const char* declarations = kObjects) {
  return compile(std::string(declarations) + statements + "\n")->error();
}

const Lines kLoadS = {"mov esi,s.loc", "mov ecx,s.len"};
// twDst keeps the object's address while the operands are evaluated, and runtime calls such as
// slWRITELINE receive it from there.
const Lines kFileInEbx = {"lea ebx,f", "mov twDst,ebx"};
const Lines kListInEbx = {"lea ebx,l", "mov twDst,ebx"};
// slDELITEM of the index in eax; the index stays pushed.
const Lines kDeleteItem = {"db 80", "mov esi,twDst", "push [esi+8]",
                           "db 86", "db 80",         "call slDELITEM"};

TEST(ObjectMembers, Statements) {
  // DELITEMS works through its indexes as written, so in 3, 1 the item at 1 has not moved when its
  // turn comes. Each deletion there is followed by "db 88", whereas REPLACE leaves the index on
  // the stack for slINSERTITEM. A file position is loaded on the FPU with fild before
  // fSETPOSITION. FPU.TAN ends with fstp because fptan pushes 1.0 on top of the tangent. READ x
  // asks for 4 bytes, the size of a LONG. UPDATEUTC hands the DATE record itself to GetSystemTime,
  // so YEAR at 0 and SECOND at 12 must keep the SYSTEMTIME layout.
  const LineCase cases[] = {
      {"d.YEAR = 2024", {"mov eax,2024", "lea ebx,d", "db 102,137,67,0"}},
      {"d.SECOND = x", {"mov eax,x", "lea ebx,d", "db 102,137,67,12"}},
      {"d.FLAGS = x", {"mov eax,x", "lea ebx,d", "db 137,67,20"}},
      {"d.UPDATEUTC", {"lea ebx,d", "invoke GetSystemTime,ebx"}},
      {"d.SAVEINT64 q", {"lea esi,q", "lea ebx,d", "invoke SystemTimeToFileTime,ebx,esi"}},
      {"f.POSITION = x", join({kFileInEbx, {"fild x", "call fSETPOSITION"}})},
      {"f.OPEN s, 1",
       join({kFileInEbx, kLoadS, {"db 86", "mov eax,1", "db 94", "invoke fOPEN,esi,eax"}})},
      {"f.WRITELINE s", join({kFileInEbx, kLoadS, {"dw 22097", "call fWRITELINE"}})},
      {"f.READ x",
       join({kFileInEbx,
             {"mov tw3,0", "mov tw2,4", "lea esi,x", "invoke fREADWRI,twDst,esi,tw2,tw3"}})},
      {"f.ENCRYPT",
       join({kFileInEbx, {"invoke fMAP,ebx", "mov eax,729683222", "invoke bufCrypt,twDst,eax"}})},
      {"m.DECRYPT 5", {"lea ebx,m", "mov twDst,ebx", "mov eax,5", "invoke bufCrypt,twDst,eax"}},
      {"m.POSITION = 0",
       {"lea ebx,m", "mov twDst,ebx", "mov eax,0", "mov ebx,twDst", "db 137,67,4"}},
      {"l.DELITEMS 3, 1", join({kListInEbx,
                                {"mov eax,3"},
                                kDeleteItem,
                                {"db 88", "mov eax,1"},
                                kDeleteItem,
                                {"db 88"}})},
      {"l.REPLACE 1, s", join({kListInEbx,
                               {"mov eax,1"},
                               kDeleteItem,
                               {"mov esi,twDst", "push [esi+8]", "db 86"},
                               kLoadS,
                               {"dw 22097", "call slINSERTITEM"}})},
      {"l.ADDITEMS s", join({kListInEbx, kLoadS, {"invoke slWRITELINE,twDst"}})},
      {"r.OPENKEY s, 1",
       join({{"lea ebx,r", "mov twDst,ebx"}, kLoadS, {"invoke rOPENKEY,twDst,esi,ecx,1"}})},
      {"rc.BOTTOM = x", {"mov eax,x", "lea ebx,rc", "db 137,67,12"}},
      {"nd.DATA = x", {"mov eax,x", "lea ebx,nd", "dw 905"}},
      {"v.TYPE = x", {"mov eax,x", "lea ebx,v", "db 102,137,67,0"}},
      {"FPU.ADD 2", {"fadd st(0),st(2)"}},
      {"FPU.EXCHANGE", {"fxch st(1)"}},
      {"FPU.TAN", {"fptan", "fstp st(0)"}},
      {"APPLICATION.ERRORLEVEL = x", {"mov eax,x", "invoke ExitProcess,eax"}},
      {"APP.TERMINATE", {"dw 49203", "invoke ExitProcess,eax"}},
      {"f.EXTRACTRES RESOURCE(2)", join({kFileInEbx, {"mov esi,2", "invoke hEXTRACT,twDst,esi"}})},
  };
  // addedLines has to return exactly these lines, so a change in register use fails even if the
  // result would be the same.
  for (const LineCase& c : cases) EXPECT_EQ(lines(c.source), c.expected) << c.source;
}

TEST(ObjectMembers, Values) {
  // CONSOLE.SHIFT yields the masked bit, so x becomes 16 or 0, not 1. ITEM and ITEMCOUNT both pass
  // the list's text with the 2-byte separator twCrLf, so the two must agree on that separator.
  // r.TIME converts the file time to local time before splitting it into fields, because
  // GetTimeFormatA only formats the fields it is given. Its twSYSTIME is four dwords, the 16 bytes
  // of a SYSTEMTIME, declared in the middle of the code by switching to .DATA and back.
  const LineCase cases[] = {
      {"q = f.POSITION",
       {"lea ebx,f", "mov twSrc,ebx", "call fGETPOSITION", "lea edi,q", "dw 16351"}},
      {"x = f.EOF", {"lea ebx,f", "mov twSrc,ebx", "call fEOF", "mov x,eax"}},
      {"x = d.MONTH", {"lea ebx,d", "db 15,191,67,2", "mov x,eax"}},
      {"x = CONSOLE.SHIFT", {"lea ebx,twKeyE", "mov eax,[ebx+12]", "and eax,16", "mov x,eax"}},
      {"s = l.ITEM(0)",
       {"lea ebx,l", "mov twSrc,ebx", "db 255,115,8", "push [ebx]", "push 2", "lea eax,twCrLf",
        "db 80", "mov eax,0", "db 64", "db 80", "call hFIELD$", "invoke bufassign,esi,ADDR s,ecx"}},
      {"x = l.ITEMCOUNT",
       {"lea ebx,l", "db 255,115,8", "push [ebx]", "push 2", "lea eax,twCrLf", "db 80",
        "call hTALLY", "mov x,eax"}},
      {"x = r.VALUEITEMCOUNT", {"lea ebx,r", "mov twSrc,ebx", "mov eax,[ebx+20]", "mov x,eax"}},
      {"x = n.LEN", {"lea ebx,n", "mov eax,n.len", "mov x,eax"}},
      {"s = r.TIME",
       {"lea ebx,r", "mov twSrc,ebx", "add ebx,856", ".DATA", "twSYSTIME dd 0,0,0,0", ".CODE",
        "invoke FileTimeToLocalFileTime,ebx,ADDR twD0",
        "invoke FileTimeToSystemTime,ADDR twD0,ADDR twSYSTIME", "invoke bufinit,ADDR buf2,123",
        "invoke GetTimeFormatA,0,0,ADDR twSYSTIME,0,buf2.loc,buf2.siz",
        "invoke hMID$,-1,0,buf2.loc,buf2.siz", "invoke bufassign,esi,ADDR s,ecx"}},
  };
  for (const LineCase& c : cases) EXPECT_EQ(lines(c.source), c.expected) << c.source;
}

TEST(ObjectMembers, Reports) {
  // Several operands must be literals because their value is written into the generated line:
  // FPU.ADD 2 becomes st(2) and OPENKEY s, 1 ends in ",1", so a variable such as x is refused. EOF
  // exists but gives a number, so assigning it to the STRING s yields the "not type-matched"
  // wording. ITEM gives text and fails the same way for the LONG x.
  const struct {
    const char* source;
    const char* error;
  } cases[] = {
      {"f.FLY", "FLY not member of f"},
      {"x = f.FLY", "FLY not member of f or not type-matched"},
      {"s = f.EOF", "EOF not member of f or not type-matched"},
      {"x = l.ITEM(1)", "ITEM not member of l or not type-matched"},
      {"d.LOADINT64 x", "Need INT64 here"},
      {"r.OPENKEY s, x", "Please use 1 for write/create; 0 for read"},
      {"FPU.ADD x", "Expected immediate INT value 1-7, but got x"},
      {"m.LOADARRAY x", "Expected ARRAY, but got x"},
      {"rc.WIDTH = 1", "WIDTH not member of rc"},
      {"x = CONSOLE.KEYSTATE 1", "Expected ("},
      {"f.EXTRACTRES RESOURCE(x)", "Expected immediate INT value, but got x"},
  };
  for (const auto& c : cases) EXPECT_EQ(error(c.source), c.error) << c.source;
  // These declarations leave out $APPTYPE CONSOLE, which is what triggers the report; with
  // kObjects the program would be a console one.
  EXPECT_EQ(error("s = APPLICATION.TITLE", "DIM s AS STRING\n"), "Not CONSOLE program");
}

}  // namespace
}  // namespace tarn::golden
