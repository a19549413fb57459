// Code addresses and threads: CODEPTR and CALLBACK, CREATETHREAD and WAITTHREAD, and
// THREAD blocks with EXIT THREAD.
#include <gtest/gtest.h>

#include "proc_fixture.h"

namespace {

using tarn::golden::Lines;
using tarn::golden::proc::added;
using tarn::golden::proc::codeOnly;

constexpr const char* kDeclarations =
    "DIM a AS LONG, h AS LONG\n"
    "DECLARE SUB P(i AS LONG)\n"
    "DECLARE FUNCTION W STD (n AS LONG) AS LONG\n"
    "DECLARE FUNCTION Api LIB \"api.obj\" (n AS LONG) AS LONG\n"
    "SUB P\nEND SUB\nFUNCTION W\nRESULT = n\nEND FUNCTION\n";

TEST(ProcThreads, AddressesAndThreads) {
  struct Golden {
    const char* statements;
    Lines lines;
  };
  const Golden cases[] = {
      {"h = CODEPTR(P)", {"lea eax,S$P", "mov h,eax"}},
      {"h = CALLBACK(W)", {"lea eax,_W@4", "mov h,eax"}},
      {"h = CODEPTR(Api)", {"lea eax,Api", "mov h,eax"}},
      // A STD procedure finds the argument on its stack.
      {"h = CREATETHREAD(W, 5)",
       {"lea eax,_W@4", "db 80", "mov eax,5", "db 80", "call tCREATE", "mov h,eax"}},
      // A user procedure finds it in its first parameter.
      {"h = CREATETHREAD(P, a)",
       {"lea eax,S$P", "db 80", "mov eax,a", "mov i,eax", "db 80", "call tCREATE", "mov h,eax"}},
      {"h = CREATETHREAD(P)",
       {"lea eax,S$P", "db 80", "dw 49203", "db 80", "call tCREATE", "mov h,eax"}},
      {"WAITTHREAD h", {"mov eax,h", "db 80", "call tWAIT"}},
      {"a = WAITTHREAD(h)", {"mov eax,h", "db 80", "call tWAIT1", "mov a,eax"}},
  };
  for (const Golden& test : cases) {
    EXPECT_EQ(codeOnly(added(kDeclarations, test.statements)), test.lines) << test.statements;
  }
}

// A THREAD block runs while its flag twTH$ + line is set; EXIT THREAD clears the flag and
// leaves the block. The block starts on source line 3.
TEST(ProcThreads, ThreadBlock) {
  EXPECT_EQ(
      added("DIM a AS LONG\n", "THREAD\na = 1\nIF a THEN EXIT THREAD\nEND THREAD"),
      (Lines{".DATA", "twTH$3 dd 1", ".CODE", "mov eax,twTH$3", ".IF eax", "mov eax,1", "mov a,eax",
             "mov eax,a", ".IF eax", "mov twTH$3,0", "jmp twIF$3", ".ENDIF", ".ENDIF", "twIF$3:"}));
  // END IF closes it as well.
  EXPECT_EQ(
      codeOnly(added("DIM a AS LONG\n", "THREAD\nEXIT THREAD\nEND IF")),
      (Lines{"mov eax,twTH$3", ".IF eax", "mov twTH$3,0", "jmp twIF$3", ".ENDIF", "twIF$3:"}));
}

}  // namespace
