// The lines every declaration statement hands to the assembler, and the records it
// leaves in the symbol table.
#include <gtest/gtest.h>

#include <algorithm>

#include "golden_fixture.h"

namespace {

using tarn::frontend::SymbolRecord;
using tarn::golden::compile;
using Lines = std::vector<std::string>;

// A row for sources that must compile without error. The lines are compared as a whole and in
// order, so an extra line fails the row just as a missing one does.
struct Golden {
  const char* source;  // statements after "$APPTYPE CONSOLE"
  Lines lines;         // the main routine's lines
};

// The error is compared before the lines, so a row that stops early shows its message next to the
// difference in output.
void check(const std::vector<Golden>& cases) {
  for (const auto& test : cases) {
    const auto run = compile(std::string("$APPTYPE CONSOLE\n") + test.source);
    EXPECT_EQ(run->error(), "") << test.source;
    EXPECT_EQ(run->body(), test.lines) << test.source;
  }
}

// A record's name and its fields as the listing gives them.
struct Expected {
  // All fields are text because `fieldsOf` gives the listing's form, where "-" fills a field that
  // has nothing to show. For a member of a type, `field3` is the data directive and `value` the
  // byte offset.
  std::string name, type, size, field3, value;
};

// The assertion leaves only this helper when the name is unknown, which keeps the null record from
// being read; the calling test goes on with its next symbol.
void expectSymbol(const tarn::golden::Run& run, const Expected& expected) {
  const SymbolRecord* found = run.program->symbols.lookup(expected.name);
  ASSERT_NE(found, nullptr) << expected.name;
  const auto fields = tarn::frontend::fieldsOf(*found);
  EXPECT_EQ(fields.type, expected.type) << expected.name;
  EXPECT_EQ(fields.size, expected.size) << expected.name;
  EXPECT_EQ(fields.field3, expected.field3) << expected.name;
  EXPECT_EQ(fields.value, expected.value) << expected.name;
}

// Each name in a list opens and closes its own .DATA section, so the output is always back in
// .CODE before the next one. Strings need that order: their `bufinit` call is code and follows the
// storage it prepares. A scalar `STRING * 20` gives the same lines as a plain STRING.
TEST(DeclarationLines, Scalars) {
  check({
      {"DIM a AS LONG, b AS STRING",
       {".DATA", "a DWORD 0", ".CODE", ".DATA", "b RAM <>", ".CODE", "invoke bufinit,ADDR b,59"}},
      {"DIM x AS INTEGER", {".DATA", "x DWORD 0", ".CODE"}},
      {"STATIC d AS double", {".DATA", "d QWORD 0", ".CODE"}},
      {"DIM t AS REAL10, q AS INT64, w AS WORD, y AS BYTE",
       {".DATA", "t TBYTE 0", ".CODE", ".DATA", "q QWORD 0", ".CODE", ".DATA", "w WORD 0", ".CODE",
        ".DATA", "y BYTE 0", ".CODE"}},
      // Reserved words of the assembly language are protected; suffixes name the type.
      {"DIM eax AS LONG, n% AS SHORT",
       {".DATA", "veax DWORD 0", ".CODE", ".DATA", "ni WORD 0", ".CODE"}},
      {"DIM s AS STRING * 20", {".DATA", "s RAM <>", ".CODE", "invoke bufinit,ADDR s,59"}},
      {"DEFINT i, j", {".DATA", "i DWORD 0", ".CODE", ".DATA", "j DWORD 0", ".CODE"}},
      {"DEFSTR t", {".DATA", "t RAM <>", ".CODE", "invoke bufinit,ADDR t,59"}},
  });
}

// Some types give a record line, some a `dd` line and some both under one name. RECT has both, and
// its 4 dwords are the 16 bytes that the element size test below expects.
TEST(DeclarationLines, ObjectsGetTheirRecords) {
  check({
      {"DIM f AS FILE", {".DATA", "f FILE <>", ".CODE"}},
      {"DIM r AS RECT", {".DATA", "r RECT <>", "r dd 4 DUP(0)", ".CODE"}},
      {"DIM n AS NODE", {".DATA", "n dd 5 DUP(0)", ".CODE"}},
      {"DIM w AS FORM",
       {".DATA", "w WINDOW <>", "w dd 0,0,0,0CF0000h,80,80,480,320,23 dup(0)", ".CODE"}},
      // The socket library starts with the first socket only.
      {"DIM s AS SOCKET, t AS SOCKET",
       {".DATA", "s SOCKET <>", "s dd 8 DUP(0)", ".CODE", ".DATA", "WSAStart BYTE 398 dup(?)",
        ".CODE", "invoke WSAStartup,514,ADDR WSAStart", ".DATA", "t SOCKET <>", "t dd 8 DUP(0)",
        ".CODE"}},
  });
}

// The code for an array points ebx at the descriptor, stores the bounds dimension by dimension,
// then reloads ebx, sets the element size and calls `arrayinit`. The first dimension's bounds are
// reached after adding 24, and each later one lies 4 further on.
TEST(DeclarationLines, Arrays) {
  // Shared by two rows, which shows that a space between the name and its bounds changes nothing.
  // Only an upper bound is written here, so only 10 is loaded before the element size 8.
  const Lines doubleArray{".DATA",
                          "a ARRAY <>",
                          ".CODE",
                          "lea ebx,a",
                          "add ebx,24",
                          "mov eax,10",
                          "db 137,67,20",
                          "lea ebx,a",
                          "mov eax,8",
                          "db 137,67,64",
                          "db 198,67,20,0",
                          "db 198,67,21,1",
                          "db 102,199,67,22,0,0",
                          "invoke arrayinit,ebx,0"};
  // A written lower bound is loaded and stored before the upper one, even when it is 0: `1 TO 3, 0
  // TO 4` loads 1, 3, 0, 4, with `add ebx,4` between the two dimensions.
  const Lines bounds{".DATA",
                     "m ARRAY <>",
                     ".CODE",
                     "lea ebx,m",
                     "add ebx,24",
                     "mov eax,1",
                     "dw 905",
                     "mov eax,3",
                     "db 137,67,20",
                     "add ebx,4",
                     "mov eax,0",
                     "dw 905",
                     "mov eax,4",
                     "db 137,67,20",
                     "lea ebx,m",
                     "mov eax,4",
                     "db 137,67,64",
                     "db 198,67,20,1",
                     "db 198,67,21,4",
                     "db 102,199,67,22,1,0",
                     "invoke arrayinit,ebx,0"};
  // A bound may be a variable, read when the code runs (`mov eax,n`), and a fixed string length
  // becomes the element size, here 20. REDIM repeats the whole setup without the storage line and
  // differs in the last argument of `arrayinit`, which is 1 instead of 0.
  check({
      {"DIM a(10) AS DOUBLE", doubleArray},
      {"DIM a (10) AS DOUBLE", doubleArray},
      {"DIM m(1 TO 3, 0 TO 4) AS LONG", bounds},
      {"DIM n AS LONG\nDIM s(-2 TO n) AS STRING * 20",
       {".DATA", "n DWORD 0", ".CODE", ".DATA", "s ARRAY <>", ".CODE", "lea ebx,s", "add ebx,24",
        "mov eax,-2", "dw 905", "mov eax,n", "db 137,67,20", "lea ebx,s", "mov eax,20",
        "db 137,67,64", "db 198,67,20,0", "db 198,67,21,0", "db 102,199,67,22,1,0",
        "invoke arrayinit,ebx,0"}},
      {"DIM a(1) AS LONG\nREDIM a(5)",
       {".DATA",
        "a ARRAY <>",
        ".CODE",
        "lea ebx,a",
        "add ebx,24",
        "mov eax,1",
        "db 137,67,20",
        "lea ebx,a",
        "mov eax,4",
        "db 137,67,64",
        "db 198,67,20,0",
        "db 198,67,21,4",
        "db 102,199,67,22,0,0",
        "invoke arrayinit,ebx,0",
        "lea ebx,a",
        "add ebx,24",
        "mov eax,5",
        "db 137,67,20",
        "lea ebx,a",
        "mov eax,4",
        "db 137,67,64",
        "db 198,67,20,0",
        "db 198,67,21,4",
        "db 102,199,67,22,0,0",
        "invoke arrayinit,ebx,1"}},
  });
}

TEST(DeclarationLines, ABoundThatUsesEbxFindsItsSlotAgain) {
  const auto run = compile("$APPTYPE CONSOLE\nDIM a(3) AS LONG\nDIM b(1, 2 TO a(1)) AS LONG");
  ASSERT_EQ(run->error(), "") << run->output;
  const Lines& lines = run->lines;
  // The upper bound of b's second dimension is stored through ebx pointed at b again.
  const auto stores = std::count(lines.begin(), lines.end(), "db 137,67,20");
  // One upper bound for `a` and two for `b` make three stores. This has to hold before the search
  // below, whose result is dereferenced without another test.
  ASSERT_EQ(stores, 3);
  // The search runs backwards, so `last + 1` is the line just before the final store and `last +
  // 2` the one before that. The offset 28 is 24 for the first dimension plus 4 for the second.
  // Evaluating `a(1)` changes ebx, so without this reload the bound would not land in `b`.
  const auto last = std::find(lines.rbegin(), lines.rend(), "db 137,67,20");
  EXPECT_EQ(*(last + 1), "add ebx,28");
  EXPECT_EQ(*(last + 2), "lea ebx,b");
}

// An array's record keeps the element's type and the size of one element, whatever the bounds;
// only the value field marks it as an array. A STRING without a length counts as 256 bytes. `g`
// uses five dimensions, the most that are accepted.
TEST(DeclarationLines, ArraySymbolsAndElementSizes) {
  const auto run = compile(
      "$APPTYPE CONSOLE\nDIM a(10) AS DOUBLE, s(5) AS STRING, t(5) AS STRING * 20, "
      "r(2) AS RECT, g(1,2,3,4,5) AS BYTE");
  ASSERT_EQ(run->error(), "");
  expectSymbol(*run, {"a", "DOUBLE", "8", "-", "ARRAY"});
  expectSymbol(*run, {"s", "STRING", "256", "-", "ARRAY"});
  expectSymbol(*run, {"t", "STRING", "20", "-", "ARRAY"});
  expectSymbol(*run, {"r", "RECT", "16", "-", "ARRAY"});
  expectSymbol(*run, {"g", "BYTE", "1", "-", "ARRAY"});
}

// Members are packed without padding. T holds `x` at 0 and `s` at 4, 12 bytes in all. In OUTER the
// 2 bytes of `n` put `inner` at 2, so `inner.s` is at 2 + 4 = 6, `d` at 2 + 12 = 14, and the size
// is 14 + 8 = 22. Type names are stored in upper case, while member names keep their spelling.
TEST(DeclarationLines, UserTypes) {
  const auto run = compile(
      "$APPTYPE CONSOLE\n"
      "TYPE T\n x AS LONG\n s AS STRING * 8 = \"ab\"\nEND TYPE\n"
      "TYPE Outer\n n AS WORD = &H1F\n inner AS T\n d AS DOUBLE = -1.5\nEND TYPE\n"
      "DIM v AS OUTER");
  ASSERT_EQ(run->error(), "");
  // The text "ab" is filled with six zero bytes to its declared length of 8; otherwise `s` would
  // take less room than the offsets assume.
  EXPECT_EQ(run->body(),
            (Lines{".DATA", "T.x DWORD 0", ".CODE", ".DATA", "T.s db \"ab\",0,0,0,0,0,0", ".CODE",
                   ".DATA", "OUTER.n WORD 01Fh", ".CODE", ".DATA", "OUTER.inner T <>", ".CODE",
                   ".DATA", "OUTER.d QWORD -1.5", ".CODE", ".DATA", "v OUTER <>", ".CODE"}));
  EXPECT_EQ(run->object.userTypes, (Lines{"begin T", "end", "begin OUTER", "end"}));
  expectSymbol(*run, {"T.x", "LONG", "4", "DWORD", "0"});
  expectSymbol(*run, {"T.s", "STRING", "8", "DB", "4"});
  // The nested members move by the member's offset, in the type and in its instances.
  expectSymbol(*run, {"OUTER.inner.s", "STRING", "8", "DB", "6"});
  expectSymbol(*run, {"OUTER.d", "DOUBLE", "8", "QWORD", "14"});
  expectSymbol(*run, {"v.inner.x", "LONG", "4", "DWORD", "2"});
  expectSymbol(*run, {"v.d", "DOUBLE", "8", "QWORD", "14"});
  const auto* outer = run->program->types.find("OUTER");
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(outer->size, 22u);
  EXPECT_EQ(outer->kind, "TYPE");
  // Members of types are the compiler's own symbols; the variable is the program's.
  EXPECT_EQ(run->program->symbols.all().size() - run->program->symbols.predeclaredCount(), 1u);
}

// The declared length decides the bytes: "abcdef" in `STRING * 3` keeps "abc" with no zero after
// it, and without a length the member takes 256 bytes.
TEST(DeclarationLines, StringMembersAreCutAndPadded) {
  check({
      {"TYPE T\ns AS STRING * 3 = \"abcdef\"\nEND TYPE", {".DATA", "T.s db \"abc\"", ".CODE"}},
      {"TYPE T\ns AS STRING * 4\nEND TYPE", {".DATA", "T.s db 4 DUP(0)", ".CODE"}},
      {"TYPE T\ns AS STRING\nEND TYPE", {".DATA", "T.s db 256 DUP(0)", ".CODE"}},
      // A quote inside the text is written as a byte value.
      {"$ESCAPECHARS ON\nTYPE T\ns AS STRING * 4 = \"a\\\"b\"\nEND TYPE",
       {".DATA", "T.s db 97,34,34,98", ".CODE"}},
  });
}

// The initialiser is matched by the type's upper-case name followed by `_Init`. Its call comes
// after the storage of `t`, since it works on a variable that must already exist. The DECLARE
// itself adds no line here.
TEST(DeclarationLines, ObjectTypeInitialiserRuns) {
  check({{"DECLARE SUB THING_Init\nOBJECT Thing\nn AS LONG\nEND OBJECT\nDIM t AS THING",
          {".DATA", "THING.n DWORD 0", ".CODE", ".DATA", "t THING <>", ".CODE",
           "call S$THING_Init"}}});
}

// A line number becomes a label with L in front, and its record is found under that name, `L10`. A
// label may stand alone or in front of a statement, and its line comes before the lines of that
// statement.
TEST(DeclarationLines, Labels) {
  const auto run = compile("$APPTYPE CONSOLE\n10 DIM x AS LONG\nstart:\nagain: DIM y AS LONG");
  ASSERT_EQ(run->error(), "");
  EXPECT_EQ(run->body(), (Lines{"L10:", ".DATA", "x DWORD 0", ".CODE", "start:", "again:", ".DATA",
                                "y DWORD 0", ".CODE"}));
  expectSymbol(*run, {"L10", "LABEL", "0", "0", "-"});
  expectSymbol(*run, {"start", "LABEL", "0", "0", "-"});
}

// Replaces the assignment compiler with a recorder, so the test sees only what CONST hands over:
// the name as the current token and the type already declared for it.
TEST(DeclarationLines, ConstDeclaresThenAssigns) {
  struct Case {
    const char* source;
    const char* name;
    const char* type;
  };
  // The type comes from the value when nothing else names it: a text gives STRING and a number
  // DOUBLE. `$OPTION DIM LONG` replaces that default, and a suffix names the type itself, so `k%`
  // is declared as `ki` with type SHORT.
  for (const Case& test :
       {Case{"CONST a = \"x\"", "a", "STRING"}, Case{"CONST b = 5", "b", "DOUBLE"},
        Case{"$OPTION DIM LONG\nCONST c = 5", "c", "LONG"},
        Case{"$TYPECHECK ON\nCONST k% = 5", "ki", "SHORT"}}) {
    std::vector<std::string> assigned;
    const auto run = compile(std::string("$APPTYPE CONSOLE\n") + test.source,
                             [&assigned](tarn::frontend::Declarations& program) {
                               // The replacement must read past the value as the real assignment
                               // would, or the rest of the statement would be left for the
                               // compiler to trip over.
                               program.compileAssignment = [&assigned](auto& state, auto& target) {
                                 assigned.push_back(state.token.text + " " + target.type.text());
                                 tarn::frontend::skipRestOfStatement(state);
                               };
                             });
    EXPECT_EQ(run->error(), "") << test.source;
    // The list must hold exactly one entry, so a constant that is assigned twice or not at all
    // fails as well.
    EXPECT_EQ(assigned, Lines{std::string(test.name) + " " + test.type}) << test.source;
  }
}

}  // namespace
