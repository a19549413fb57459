// The lines of procedure bodies: inline in the main code behind "jmp E$" + name, the
// result record R$ + name with the store of RESULT and the load before "ret" for every
// return type, EXIT, and the stack-parameter (STD) procedures.
#include <gtest/gtest.h>

#include "proc_fixture.h"

namespace {

using tarn::golden::proc::added;
using tarn::golden::proc::codeOnly;
using tarn::golden::Lines;

constexpr const char* kVariables = "DIM a AS LONG, d AS DOUBLE, q AS INT64, t AS STRING\n";

Lines body(const std::string& procedure) {
  return codeOnly(added(kVariables, procedure));
}

TEST(ProcBodies, SubStandsInlineBehindAJump) {
  EXPECT_EQ(body("DECLARE SUB P(i AS LONG)\nSUB P(i AS LONG)\na = i\nEND SUB"),
            (Lines{"jmp E$P", "S$P:", "mov eax,i", "mov a,eax", "ret", "E$P:"}));
}

// RESULT = value stores into R$F after "lea edi,R$F"; END FUNCTION loads it after
// "lea ebx,R$F" into the place the caller finds it.
TEST(ProcBodies, ResultOfEveryReturnType) {
  struct Case {
    const char* type;
    const char* value;
    Lines compute;
    Lines store;
    Lines load;
  };
  const Case cases[] = {
      {"LONG", "a", {"mov eax,a"}, {"mov [edi],eax"}, {"mov eax,[ebx]"}},
      {"DWORD", "a", {"mov eax,a"}, {"mov [edi],eax"}, {"mov eax,[ebx]"}},
      // The narrow types come back in their own range.
      {"BYTE", "a", {"mov eax,a"}, {"mov [edi],eax"}, {"db 15,182,3"}},
      {"WORD", "a", {"mov eax,a"}, {"mov [edi],eax"}, {"db 15,183,3"}},
      {"SHORT", "a", {"mov eax,a"}, {"mov [edi],eax"}, {"db 15,191,3"}},
      {"STRING",
       "t",
       {"mov esi,t.loc", "mov ecx,t.len"},
       {"mov [edi],esi", "mov [edi+4],ecx"},
       {"mov esi,[ebx]", "mov ecx,[ebx+4]"}},
      {"DOUBLE", "d", {"fld d"}, {"dw 16347"}, {"dw 11227"}},
      {"SINGLE", "d", {"fld d"}, {"dw 16347"}, {"dw 11227"}},
      {"REAL10", "d", {"fld d"}, {"dw 16347"}, {"dw 11227"}},
      {"INT64", "q", {"lea edi,q", "dw 12255"}, {"dw 16351"}, {"dw 11231"}},
  };
  for (const Case& c : cases) {
    const std::string type = c.type;
    const Lines lines =
        added(kVariables, "DECLARE FUNCTION F() AS " + type + "\nFUNCTION F\nRESULT = " + c.value +
                              "\nEND FUNCTION");
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 3), (Lines{".DATA", "R$F dd 0,0,0", ".CODE"}))
        << type;
    Lines expected{"jmp E$F", "S$F:"};
    expected.insert(expected.end(), c.compute.begin(), c.compute.end());
    expected.push_back("lea edi,R$F");
    expected.insert(expected.end(), c.store.begin(), c.store.end());
    expected.push_back("lea ebx,R$F");
    expected.insert(expected.end(), c.load.begin(), c.load.end());
    expected.insert(expected.end(), {"ret", "E$F:"});
    EXPECT_EQ(codeOnly(lines), expected) << type;
  }
}

TEST(ProcBodies, ExitLeavesWithTheEpilogue) {
  EXPECT_EQ(body("DECLARE SUB P()\nSUB P\nIF a THEN EXIT SUB\na = 1\nEND SUB"),
            (Lines{"jmp E$P", "S$P:", "mov eax,a", ".IF eax", "ret", ".ENDIF", "mov eax,1",
                   "mov a,eax", "ret", "E$P:"}));
  EXPECT_EQ(
      body("DECLARE FUNCTION F() AS LONG\nFUNCTION F\nRESULT = 1\nEXIT FUNCTION\nEND FUNCTION"),
      (Lines{"jmp E$F", "S$F:", "mov eax,1", "lea edi,R$F", "mov [edi],eax", "lea ebx,R$F",
             "mov eax,[ebx]", "ret", "lea ebx,R$F", "mov eax,[ebx]", "ret", "E$F:"}));
}

// A STD procedure is entered at its decorated name, copies its stack arguments into its
// parameter variables, keeps ebx, esi, edi and ebp for its caller and removes its
// arguments as it returns.
TEST(ProcBodies, StackParameters) {
  EXPECT_EQ(
      body("DECLARE FUNCTION QI STD (this AS LONG, riid AS LONG, ppv AS LONG) AS LONG\n"
           "FUNCTION QI\nRESULT = 0\nEND FUNCTION"),
      (Lines{"jmp E$QI",     "_QI@12:",         "db 139,68,36,4", "mov this,eax", "db 139,68,36,8",
             "mov riid,eax", "db 139,68,36,12", "mov ppv,eax",    "db 83",        "db 86",
             "db 87",        "db 85",           "mov eax,0",      "lea edi,R$QI", "mov [edi],eax",
             "lea ebx,R$QI", "mov eax,[ebx]",   "db 93",          "db 95",        "db 94",
             "db 91",        "db 194,12,0",     "E$QI:"}));
  // A DOUBLE argument is two dwords; a text argument is the address of zero-terminated
  // bytes, copied once the registers are saved; a text result goes back as its address.
  EXPECT_EQ(body("DECLARE FUNCTION Named STD (x AS DOUBLE, caption AS STRING) AS STRING\n"
                 "FUNCTION Named\nRESULT = caption\nEND FUNCTION"),
            (Lines{"invoke bufinit,ADDR caption,59",
                   "jmp E$Named",
                   "_Named@12:",
                   "db 139,68,36,4",
                   "lea edi,x",
                   "mov [edi],eax",
                   "db 139,68,36,8",
                   "mov [edi+4],eax",
                   "db 83",
                   "db 86",
                   "db 87",
                   "db 85",
                   "db 139,68,36,28",
                   "mov esi,eax",
                   ".IF eax",
                   "call hLEN",
                   ".ENDIF",
                   "dw 51339",
                   "invoke bufassign,esi,ADDR caption,ecx",
                   "mov esi,caption.loc",
                   "mov ecx,caption.len",
                   "lea edi,R$Named",
                   "mov [edi],esi",
                   "mov [edi+4],ecx",
                   "lea ebx,R$Named",
                   "mov eax,[ebx]",
                   "db 93",
                   "db 95",
                   "db 94",
                   "db 91",
                   "db 194,12,0",
                   "E$Named:"}));
  // A C procedure leaves the arguments to its caller; an INT64 result is edx:eax.
  EXPECT_EQ(
      body("CDECL FUNCTION Cmp STD (i AS LONG) AS INT64\nFUNCTION Cmp\nRESULT = i\nEND FUNCTION"),
      (Lines{"jmp E$Cmp", "_Cmp:",         "db 139,68,36,4",  "mov i,eax",     "db 83",
             "db 86",     "db 87",         "db 85",           "fild i",        "lea edi,R$Cmp",
             "dw 16351",  "lea ebx,R$Cmp", "mov edx,[ebx+4]", "mov eax,[ebx]", "db 93",
             "db 95",     "db 94",         "db 91",           "ret",           "E$Cmp:"}));
}

}  // namespace
