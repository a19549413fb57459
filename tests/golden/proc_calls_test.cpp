// The lines of calls: the arguments of library functions in the scratch globals
// tw0 ... tw10 (the first argument in the highest-numbered one), those of user
// procedures in their parameter variables, and where each kind of result ends up.
#include <gtest/gtest.h>

#include <algorithm>

#include "proc_fixture.h"

namespace {

using tarn::golden::join;
using tarn::golden::Lines;
using tarn::golden::proc::added;
using tarn::golden::proc::codeOnly;

// Library functions linked from object files (no binding code) and user procedures
// with empty bodies; a, d, q, f, t, v, p are the arguments the cases pass.
constexpr const char* kDeclarations =
    "DIM a AS LONG, d AS DOUBLE, q AS INT64, f AS SINGLE, t AS STRING, v AS VARIANT\n"
    "TYPE PT\n"
    "x AS LONG\n"
    "END TYPE\n"
    "DIM p AS PT\n"
    "DECLARE SUB Three LIB \"three.obj\" (i AS LONG, j AS LONG, k AS LONG)\n"
    "CDECL SUB Two LIB \"two.obj\" (i AS LONG, j AS LONG)\n"
    "DECLARE SUB Mixed LIB \"mixed.obj\" (y AS DOUBLE, j AS LONG)\n"
    "DECLARE SUB Wide LIB \"wide.obj\" (qq AS INT64)\n"
    "DECLARE SUB Single1 LIB \"single.obj\" (ff AS SINGLE)\n"
    "DECLARE SUB Text LIB \"text.obj\" (tt AS STRING)\n"
    "DECLARE SUB Point1 LIB \"point.obj\" (pp AS PT)\n"
    "DECLARE FUNCTION One LIB \"one.obj\" (k AS LONG) AS LONG\n"
    "DECLARE FUNCTION Ratio LIB \"ratio.obj\" () AS DOUBLE\n"
    "DECLARE FUNCTION Title LIB \"title.obj\" () AS STRING\n"
    "DECLARE FUNCTION Big LIB \"big.obj\" () AS INT64\n"
    "DECLARE SUB P(i AS LONG, tt AS STRING)\n"
    "DECLARE SUB V(vv AS VARIANT)\n"
    "DECLARE FUNCTION F(k AS LONG) AS LONG\n"
    "DECLARE FUNCTION G(y AS DOUBLE) AS DOUBLE\n"
    "DECLARE SUB Q(y AS DOUBLE, k AS LONG)\n"
    "SUB P\nEND SUB\nSUB V\nEND SUB\nSUB Q\nEND SUB\n"
    "FUNCTION F\nRESULT = 0\nEND FUNCTION\nFUNCTION G\nRESULT = 0\nEND FUNCTION\n";

// A text in esi/ecx copied onto the stack.
const Lines kHoldText = {"mov eax,ecx", "add eax,3",   "and eax,0FFFFFFFCh",
                         "sub esp,eax", "mov edi,esp", "db 80",
                         "db 81",       "db 87",       "invoke RtlMoveMemory,edi,esi,ecx"};

struct Golden {
  const char* statements;
  Lines lines;
};

void check(const std::vector<Golden>& cases) {
  for (const auto& test : cases) {
    EXPECT_EQ(codeOnly(added(kDeclarations, test.statements)), test.lines) << test.statements;
  }
}

TEST(ProcCalls, LibraryArguments) {
  check({
      {"Three 1, 2, 3",
       {"mov eax,1", "mov tw2,eax", "mov eax,2", "mov tw1,eax", "mov eax,3", "mov tw0,eax",
        "invoke Three,tw2,tw1,tw0"}},
      // The caller of a C function removes the arguments.
      {"Two a, 5",
       {"mov eax,a", "mov tw1,eax", "mov eax,5", "mov tw0,eax", "invoke Two,tw1,tw0", "add esp,8"}},
      // A DOUBLE takes two globals, low half first.
      {"Mixed d, a",
       {"fld d", "mov edi,esp", "sub edi,8", "dw 8157", "mov eax,[edi]", "mov tw2,eax",
        "mov eax,[edi+4]", "mov tw1,eax", "mov eax,a", "mov tw0,eax", "invoke Mixed,tw2,tw1,tw0"}},
      {"Wide q",
       {"lea edi,q", "dw 12255", "mov edi,esp", "sub edi,8", "dw 16351", "mov eax,[edi]",
        "mov tw1,eax", "mov eax,[edi+4]", "mov tw0,eax", "invoke Wide,tw1,tw0"}},
      // A SINGLE goes as its own bits, not as an integer.
      {"Single1 f",
       {"fld f", "mov edi,esp", "sub edi,8", "dw 8153", "mov eax,[edi]", "mov tw0,eax",
        "invoke Single1,tw0"}},
      {"Text t", {"mov esi,t.loc", "mov ecx,t.len", "dw 50827", "mov tw0,eax", "invoke Text,tw0"}},
      {"Point1 p", {"lea esi,p", "dw 50827", "mov tw0,eax", "invoke Point1,tw0"}},
      // A record parameter also takes an address given as a number.
      {"Point1 0", {"mov eax,0", "mov tw0,eax", "invoke Point1,tw0"}},
      // An argument that calls a routine keeps the globals already filled on the stack.
      {"Three 1, One(2), a",
       {"mov eax,1", "mov tw2,eax", "push tw2", "mov eax,2", "mov tw0,eax", "invoke One,tw0",
        "pop tw2", "mov tw1,eax", "mov eax,a", "mov tw0,eax", "invoke Three,tw2,tw1,tw0"}},
  });
}

TEST(ProcCalls, LibraryResults) {
  check({
      {"a = One(7)", {"mov eax,7", "mov tw0,eax", "invoke One,tw0", "mov a,eax"}},
      {"d = Ratio()", {"invoke Ratio", "fstp d"}},
      // A text comes back as the address of zero-terminated bytes (none when 0).
      {"t = Title",
       {"invoke Title", "mov esi,eax", ".IF eax", "call hLEN", ".ENDIF", "dw 51339",
        "invoke bufassign,esi,ADDR t,ecx"}},
      {"q = Big()",
       {"invoke Big", "mov edi,esp", "sub edi,8", "mov [edi],eax", "mov [edi+4],edx", "dw 12255",
        "lea edi,q", "dw 16351"}},
  });
}

TEST(ProcCalls, UserProcedures) {
  check({
      {"P a, t",
       {"mov eax,a", "mov i,eax", "mov esi,t.loc", "mov ecx,t.len",
        "invoke bufassign,esi,ADDR tt,ecx", "call S$P"}},
      {"CALL P(1, t)",
       {"mov eax,1", "mov i,eax", "mov esi,t.loc", "mov ecx,t.len",
        "invoke bufassign,esi,ADDR tt,ecx", "call S$P"}},
      {"V v", {"lea esi,v", "lea edi,vv", "invoke bufcopy,esi,edi,16", "call S$V"}},
      {"a = F(2)", {"mov eax,2", "mov k,eax", "call S$F", "mov a,eax"}},
      {"d = G(d)", {"fld d", "fstp y", "call S$G", "fstp d"}},
      // A function called as a statement leaves nothing on the FPU stack.
      {"G d", {"fld d", "fstp y", "call S$G", "fstp st(0)"}},
      {"CALL F(1)", {"mov eax,1", "mov k,eax", "call S$F"}},
  });
}

// A later argument that calls a routine could change the parameter variables already
// assigned (here F shares k with Q): every value waits on the stack until all are known.
TEST(ProcCalls, ArgumentsWaitForALaterCall) {
  check({
      {"Q d, F(1)",
       {"fld d", "sub esp,12", "mov edi,esp", "dw 16347", "mov eax,1", "mov k,eax", "call S$F",
        "db 80", "db 88", "mov k,eax", "mov edi,esp", "dw 12251", "add esp,12", "fstp y",
        "call S$Q"}},
      {"P 1, Title()", join({{"mov eax,1", "db 80", "invoke Title", "mov esi,eax", ".IF eax",
                              "call hLEN", ".ENDIF", "dw 51339"},
                             kHoldText,
                             {"db 94", "db 89", "invoke bufassign,esi,ADDR tt,ecx", "db 90",
                              "add esp,edx", "db 88", "mov i,eax", "call S$P"}})},
  });
}

// A text held while a user function runs is a copy of its bytes: a function's result is
// the same buffer on every call. Without such a call the text is pushed as it is.
TEST(ProcCalls, TextsHeldAcrossAUserFunctionAreCopied) {
  const std::string declarations =
      "DECLARE FUNCTION FS(n AS LONG) AS STRING\nFUNCTION FS\nRESULT = \"\"\nEND FUNCTION\n"
      "DIM t AS STRING, b AS LONG\n";
  const Lines first = {"mov eax,1", "mov n,eax", "call S$FS"};
  const Lines second = {"mov eax,2", "mov n,eax", "call S$FS"};
  const Lines compare = {"dw 22097", "call hMEMCMP"};
  const Lines equal = {"dw 49163", "setz al", "db 102,152,152", ".IF eax"};
  EXPECT_EQ(codeOnly(added(declarations, "IF FS(1) = FS(2) THEN b = 1")),
            join({first,
                  kHoldText,
                  second,
                  compare,
                  {"db 90", "add esp,edx"},
                  equal,
                  {"mov eax,1", "mov b,eax", ".ENDIF"}}));
  EXPECT_EQ(codeOnly(added(declarations, "IF t = FS(2) THEN b = 1")),
            join({{"mov esi,t.loc", "mov ecx,t.len"},
                  kHoldText,
                  second,
                  compare,
                  {"db 90", "add esp,edx"},
                  equal,
                  {"mov eax,1", "mov b,eax", ".ENDIF"}}));
  // A built-in's text argument before a later argument's call is copied in place.
  EXPECT_EQ(codeOnly(added(declarations, "b = INSTR(t, FS(2))")),
            join({{"push 1", "mov esi,t.loc", "mov ecx,t.len",
                   "invoke bufassign,esi,ADDR twH$7_11,ecx", "dw 22097"},
                  second,
                  {"dw 22097", "call hINSTR", "mov b,eax"}}));
  EXPECT_EQ(codeOnly(added(declarations, "IF FS(1) = t THEN b = 1")),
            join({first,
                  {"dw 22097", "mov esi,t.loc", "mov ecx,t.len"},
                  compare,
                  equal,
                  {"mov eax,1", "mov b,eax", ".ENDIF"}}));
}

// Two procedures whose parameters have the same name and type share one variable.
TEST(ProcCalls, SharedParameterVariable) {
  const std::string declarations =
      "DECLARE SUB A1(n AS LONG)\nDECLARE SUB B1(n AS LONG)\nSUB A1\nEND SUB\nSUB B1\nEND SUB\n";
  const Lines lines = added(declarations, "A1 1\nB1 2");
  EXPECT_EQ(codeOnly(lines),
            (Lines{"mov eax,1", "mov n,eax", "call S$A1", "mov eax,2", "mov n,eax", "call S$B1"}));
  const Lines whole = tarn::golden::proc::lines(declarations);
  EXPECT_EQ(std::count(whole.begin(), whole.end(), "n DWORD 0"), 1);
}

}  // namespace
