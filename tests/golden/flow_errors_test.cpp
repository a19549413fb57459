// The errors of the block statements, the protected FOR variable, jumps, WITH, and the
// check for blocks and labels left open when the source ends.
#include <gtest/gtest.h>

#include "flow_fixture.h"

namespace {

// One source fragment and the full text of the error it must stop with; an empty text means that
// it must compile.
struct Failure {
  const char* statements;
  const char* error;
};

// Each fragment is compiled on its own after the same declarations, so a block left open in one
// case cannot affect the next.
void check(const std::vector<Failure>& cases) {
  for (const auto& test : cases) {
    EXPECT_EQ(tarn::golden::flow::error(test.statements), test.error) << test.statements;
  }
}

// The innermost open block decides: NEXT inside an IF is refused although a FOR is open further
// out. After an ELSE, another ELSE or ELSEIF is reported as if there were no IF at all. LOOP is
// named END DO in its message, and END IF has a separate message when the IF is a single-line one.
TEST(FlowErrors, ClosingWithoutOpening) {
  check({
      {"ELSE", "ELSE without IF"},
      {"ELSEIF a THEN", "ELSEIF without IF"},
      {"IF a THEN\nELSE\nELSE", "ELSE without IF"},
      {"IF a THEN\nELSE\nELSEIF b THEN", "ELSEIF without IF"},
      {"END IF", "Dangling END IF"},
      {"DO\nEND IF", "Dangling END IF"},
      {"IF a THEN b = 1: END IF", "END IF without IF"},
      {"NEXT", "NEXT without FOR"},
      {"FOR i = 1 TO 2\nIF a THEN\nNEXT", "NEXT without FOR"},
      {"WEND", "Dangling WEND"},
      {"END WHILE", "Dangling END WHILE"},
      {"LOOP", "Dangling END DO"},
      {"END SELECT", "Dangling END SELECT"},
      {"END WITH", "Dangling END WITH"},
      {"CASE 1", "Use SELECT CASE first"},
      {"SELECT CASE a\nEND SELECT", "Missing CASE statement"},
      {"SELECT CASE a\nCASE ELSE\nCASE 1", "Expected END SELECT, but got CASE"},
      {"END NOTHING", "END what?"},
  });
}

// The unexpected word is shown in upper case (b becomes B), while names in other messages stay as
// written. NULL stands for the end of the statement. LOOP WHILE without a DO reports the missing
// block first; with a DO open, the wrong word is reported instead.
TEST(FlowErrors, Syntax) {
  check({
      {"IF a b = 1", "Expected THEN, but got B"},
      {"SELECT a", "Expected CASE, but got A"},
      {"SELECT CASE", "Missing value in statement"},
      {"FOR i = 1 10", "Expected TO, but got 10"},
      {"FOR i = 1 TO 10 BY 2", "Expected STEP, but got BY"},
      {"FOR s = 1 TO 2", "s is not a NUMBER"},
      {"LOOP WHILE a", "Dangling END DO"},
      {"DO\nLOOP WHILE a", "Expected UNTIL, but got WHILE"},
      {"EXIT", "EXIT what?"},
      {"EXIT LOOP", "EXIT what?"},
      {"EXIT DO", "Cannot EXIT DO here"},
      {"EXIT FOR", "Cannot EXIT FOR here"},
      {"EXIT SELECT", "Cannot EXIT SELECT here"},
      {"IF a THEN EXIT IF", "Cannot EXIT IF here"},
      {"GOTO mov", "mov reserved symbol; please rename"},
      {"GOTO", "Expected label, but got NULL"},
      {"GOTO 1.5", "Expected label, but got 1.5"},
      {"FOR 5 = 1 TO 2", "Expected User Name, but got 5"},
      {".x = 1", "WITH not defined"},
      {"WITH nothing", "nothing invalid or not defined"},
      {"WITH", "Expected User Name, but got NULL"},
  });
}

// The protection covers the variables of all open FOR loops, not just the innermost, and forbids
// reusing one as an inner loop's variable as well as assigning to it. NEXT lifts it, so the last
// case expects no error.
TEST(FlowErrors, LoopVariableIsProtected) {
  check({
      {"FOR i = 1 TO 3\ni = 2\nNEXT", "Need to use STEP to change i"},
      {"FOR i = 1 TO 3\nFOR a = 1 TO 3\ni = 2", "Need to use STEP to change i"},
      {"FOR i = 1 TO 3\nFOR i = 1 TO 2", "Need to use STEP to change i"},
      {"FOR i = 1 TO 3\nNEXT\ni = 2", ""},
  });
}

// The block named is not always the innermost: with WHILE opened inside DO, the message is about
// LOOP UNTIL, since DO comes later in the order. Numeric targets are reported under their label
// names, 20 as L20, while a named target appears as written.
TEST(FlowErrors, OpenBlocksAtTheEnd) {
  check({
      {"FOR i = 1 TO 3", "Missing NEXT statement"},
      {"WHILE a", "Missing WEND or END WHILE statement"},
      {"DO", "Missing LOOP UNTIL statement"},
      {"SELECT CASE a\nCASE 1", "Missing END SELECT statement"},
      // The last open kind in the order FOR, WHILE, DO, CREATE, IF, SELECT ... is named.
      {"IF a THEN\nFOR i = 1 TO 2", "Missing END IF statement"},
      {"DO\nWHILE a", "Missing LOOP UNTIL statement"},
      {"SELECT CASE a\nCASE 1\nIF a THEN", "Missing END SELECT statement"},
      // A block opened in a single-line IF must close on its line.
      {"IF a THEN DO\nLOOP", "Missing LOOP UNTIL statement"},
      {"GOTO nowhere", "Missing nowhere label/procedure statement"},
      {"GOSUB 20", "Missing L20 label/procedure statement"},
      // Literals are data, not labels: those at column 5 of line 3 leave L305 missing.
      {"s = \"hi\"\nGOTO 305", "Missing L305 label/procedure statement"},
      {"x = 1.5\nGOTO 305", "Missing L305 label/procedure statement"},
  });
}

}  // namespace
