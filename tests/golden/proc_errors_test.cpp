// The errors of procedures, calls and thread blocks.
#include <gtest/gtest.h>

#include "proc_fixture.h"

namespace {

// Each source is compiled by itself behind the "$APPTYPE CONSOLE" line that error() puts in front,
// and the whole message must match, so rewording an error in the compiler means changing its row
// here.
TEST(ProcErrors, Messages) {
  struct Case {
    const char* source;
    const char* error;
  };
  // Some rows leave a block open on purpose: "SUB P" followed by "RESULT = 1" has no END SUB, yet
  // the RESULT error must be the one reported. In the row for Many, nine LONGs take one global
  // each, the DOUBLE two and a11 one, which makes 12, while tw0 to tw10 are only 11.
  const Case cases[] = {
      {"SUB P\nEND SUB", "Please use DECLARE SUB statement first"},
      {"FUNCTION F\nEND FUNCTION", "Use DECLARE FUNCTION statement first"},
      // A SUB written before its DECLARE.
      {"SUB P\nEND SUB\nDECLARE SUB P()", "Please use DECLARE SUB statement first"},
      // A body for a FUNCTION declared as something else.
      {"DECLARE SUB P()\nFUNCTION P\nEND FUNCTION", "Use DECLARE FUNCTION statement first"},
      {"DECLARE FUNCTION F LIB \"f.dll\" () AS LONG\nFUNCTION F\nEND FUNCTION",
       "Use DECLARE FUNCTION statement first"},
      {"DECLARE FUNCTION F() AS LONG\nFUNCTION F\nEND FUNCTION", "Missing RESULT statement"},
      {"DECLARE FUNCTION F() AS LONG\nFUNCTION F\nEXIT FUNCTION\nRESULT = 1\nEND FUNCTION",
       "Missing RESULT statement"},
      {"END SUB", "END what SUB?"},
      {"END FUNCTION", "END what FUNCTION?"},
      {"DECLARE SUB P()\nSUB P\nEND FUNCTION", "END what FUNCTION?"},
      {"RESULT = 1", "Use RESULT only in FUNCTION code block"},
      {"DECLARE SUB P()\nSUB P\nRESULT = 1", "Use RESULT only in FUNCTION code block"},
      {"EXIT SUB", "Cannot EXIT SUB here"},
      {"DIM x AS LONG\nCALL x", "Expected SUB, but got x"},
      {"CALL", "Expected SUB, but got NULL"},
      {"DECLARE SUB P(i AS LONG, j AS LONG)\nSUB P\nEND SUB\nP 1", "j AS LONG not found"},
      {"DECLARE SUB P(i AS LONG, j AS LONG)\nSUB P\nEND SUB\nP(1, )", "j AS LONG not found"},
      {"DECLARE SUB P(i AS LONG)\nSUB P\nEND SUB\nP(1, 2)", "Expected ), but got ,"},
      {"DECLARE SUB Many LIB \"m.obj\" (a1 AS LONG, a2 AS LONG, a3 AS LONG, a4 AS LONG, "
       "a5 AS LONG, a6 AS LONG, a7 AS LONG, a8 AS LONG, a9 AS LONG, a10 AS DOUBLE, a11 AS LONG)\n"
       "Many 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11",
       "Too many arguments for Many"},
      // Blocks left open inside a body; procedures do not nest or stand inside blocks.
      {"DECLARE SUB P()\nSUB P\nFOR i = 1 TO 2\nEND SUB", "Missing NEXT statement"},
      {"DECLARE SUB P()\nDECLARE SUB Q()\nSUB P\nSUB Q", "Missing END SUB statement"},
      {"DIM a AS LONG\nDECLARE SUB P()\nIF a THEN\nSUB P", "Missing END IF statement"},
      {"DIM a AS LONG\nDECLARE SUB P()\nSUB P\nWITH a\nEND SUB", "Missing END WITH statement"},
      // A called procedure needs a body.
      {"DECLARE SUB P()\nP", "Missing P label/procedure statement"},
      {"DIM h AS LONG\nh = CODEPTR(Nowhere)", "Missing Nowhere label/procedure statement"},
      {"DIM h AS LONG\nh = CODEPTR(h)", "Expected SUB, but got h"},
      // EXIT THREAD belongs to a THREAD block.
      {"EXIT THREAD", "Cannot EXIT THREAD here"},
      {"DIM a AS LONG\nIF a THEN\nEXIT THREAD\nEND IF", "Cannot EXIT THREAD here"},
      {"DIM a AS LONG\nTHREAD\nIF a THEN\nEXIT THREAD", "Cannot EXIT THREAD here"},
      {"DIM a AS LONG\nIF a THEN\nEND THREAD", "Dangling END THREAD"},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, so one run shows all the rows that differ.
  for (const Case& c : cases) {
    // A source that compiles without an error yields "", which fails here because no row expects
    // an empty text.
    EXPECT_EQ(tarn::golden::proc::error(c.source), c.error) << c.source;
  }
}

}  // namespace
