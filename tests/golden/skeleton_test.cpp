// The frame of every program: prologue, end-of-program data and library table.
#include <gtest/gtest.h>

#include <regex>

#include "golden_fixture.h"
#include "tables.h"

namespace {

using tarn::golden::compile;
using tarn::golden::splitLines;
using Lines = std::vector<std::string>;

// Joins the parts in the order given, with nothing between them, so the expected program reads
// from top to bottom like the emitted one.
Lines concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The "#" stands where the emitted text has the digits of the class number: run->lines shows it
// this way, while run->texts keeps the digits. Whole programs can therefore be compared whatever
// number was drawn.
const Lines kNames{".DATA", "twClass db \"Tarnwick#\",0", "twApp db \"main\",0", ".CODE", "ALIGN"};
// Taken from the compiler's own table, so an edit to the runtime template needs no change to the
// expected lines.
const Lines kTemplate = splitLines({std::string(tarn::tables::runtimeData)});
// ExitProcess receives whatever twMain leaves in eax. The label comes last because the lines that
// follow in each expected program are the body of twMain.
const Lines kEntry{
    "invoke GetModuleHandleA,0", "mov twInst,eax", "finit", "call hSTDIO", "call twMain",
    "invoke ExitProcess,eax",    "twMain:"};

// Every variable gets a .DATA/.CODE pair of its own: two names give six lines, not one section
// with two items.
Lines runtimeVariables(std::initializer_list<const char*> names) {
  Lines lines;
  for (const char* name : names)
    lines.insert(lines.end(), {".DATA", std::string(name) + " dd 0", ".CODE"});
  return lines;
}

// What "DIM x AS LONG" adds. It comes after the runtime variables and any start-up code, so it
// also marks where the user's statements begin.
const Lines kStatement{".DATA", "x DWORD 0", ".CODE"};

TEST(Skeleton, ConsoleProgramInPrologueOrder) {
  const auto run = compile("$APPTYPE CONSOLE\nDIM x AS LONG");
  EXPECT_EQ(run->exitCode, 0) << run->output;
  EXPECT_EQ(run->lines, concat({kNames,
                                kTemplate,
                                kEntry,
                                runtimeVariables({"twError", "twTrap", "twConsole"}),
                                {"inc twConsole"},
                                kStatement,
                                {"dw 49203", "ret"}}));
  // The template reaches the assembler as one text.
  EXPECT_NE(std::find(run->texts.begin(), run->texts.end(), tarn::tables::runtimeData),
            run->texts.end());
  // The entry point is the first byte of the code section.
  EXPECT_EQ(run->object.directives, "-entry:twStart ");
  // Stops the test unless there is exactly one symbol, since front() on an empty vector is
  // undefined.
  ASSERT_EQ(run->object.symbols.size(), 1u);
  const auto& entry = run->object.symbols.front();
  // The directive says twStart and the symbol _twStart: names in 32-bit x86 object files carry a
  // leading underscore that the linker option leaves out.
  EXPECT_EQ(entry.name, "_twStart");
  EXPECT_EQ(entry.value, 0u);
  EXPECT_EQ(entry.section, 1);
  EXPECT_EQ(entry.type, 32);
  EXPECT_EQ(entry.storageClass, 2);
}

// A source without $APPTYPE is built as a GUI program. The window class is set up before the first
// user statement, and the window table follows the final "ret".
TEST(Skeleton, GuiProgramSetsUpTheWindowClass) {
  const auto run = compile("DIM x AS LONG");
  // twRect has four dwords and does not fit the one-dword form of runtimeVariables, so the list is
  // split in two around it.
  EXPECT_EQ(run->lines,
            concat({kNames,
                    kTemplate,
                    kEntry,
                    runtimeVariables({"twError", "twTrap", "twConsole", "hWnd", "uMsg", "wParam",
                                      "lParam", "nCode"}),
                    {".DATA", "twRect dd 0,0,0,0", ".CODE"},
                    runtimeVariables({"twForm", "twMenu", "twParent", "twTray", "twLoop", "twMsg"}),
                    {".DATA", "Tarnwick# dd 48,8,0,0,0,0,0,0,16,0,0,0", "wID dd 0FFFFFFFFh",
                     ".CODE", "lea ebx,Tarnwick#", "call wCLASS"},
                    kStatement,
                    {"dw 49203", "ret", ".DATA", "winaddr dd 1 DUP(0)", "twWinEnd dd 0FFFFFFFFh",
                     ".CODE"}}));
  // The compiler's own symbols stay out of the statistics.
  EXPECT_NE(run->output.find("1 symbols, 0 declares"), std::string::npos) << run->output;
}

// The closing "dw 49203" and "ret" remain, but names, template, entry code and runtime variables
// are all left out.
TEST(Skeleton, ObjectModuleHasNoFrame) {
  const auto run = compile("$APPTYPE OBJ\nDIM x AS LONG");
  EXPECT_EQ(run->lines, concat({kStatement, {"dw 49203", "ret"}}));
  EXPECT_TRUE(run->object.symbols.empty());
  // Looks in the symbol table too, because a variable declared there but never emitted would not
  // show in the lines.
  EXPECT_EQ(run->program->symbols.lookup("twError"), nullptr);
}

// Differs from the console program only by the absent "inc twConsole", so twConsole still holds 0
// when the user's statements start.
TEST(Skeleton, CgiProgramStartsWithoutConsole) {
  const auto run = compile("$APPTYPE CGI\nDIM x AS LONG");
  EXPECT_EQ(run->lines, concat({kNames,
                                kTemplate,
                                kEntry,
                                runtimeVariables({"twError", "twTrap", "twConsole"}),
                                kStatement,
                                {"dw 49203", "ret"}}));
}

// Reads run->texts, where the digits are still present. Index 1 is the class line because ".DATA"
// goes out before it as a text of its own.
TEST(Skeleton, ClassNameIsTheDrawnNumber) {
  const auto run = compile("$APPTYPE CONSOLE\nDIM x AS LONG");
  const std::regex classLine("twClass db \"Tarnwick([0-9]+)\",0");
  std::smatch match;
  const std::string& first = run->texts.at(1);
  // Must be an ASSERT: without a match, match[1] is empty and std::stoi would throw.
  ASSERT_TRUE(std::regex_match(first, match, classLine)) << first;
  EXPECT_LE(std::stoi(match[1]), 10000);
}

// TARN_CLASS_NUMBER fixes the number; a value that is no number from 0 to 10000 is
// ignored and a drawn number stays (checked against the number a misreading would give).
TEST(Skeleton, ClassNumberFixedByTheEnvironment) {
  const std::regex classLine("twClass db \"Tarnwick([0-9]+)\",0");
  struct Case {
    const char* value;
    bool fixed;
    int number;  // the fixed number, or the one a misreading would give
  };
  // 10000 and 10001 stand on either side of the upper limit. "62x" gives 62 to a parser that stops
  // at the first non-digit, and 4294973550 is 4294967296 + 6254, so cutting it to 32 bits would
  // give 6254.
  const Case cases[] = {{"6254", true, 6254},       {"0", true, 0},     {"10000", true, 10000},
                        {"10001", false, 10001},    {"62x", false, 62}, {"", false, 0},
                        {"4294973550", false, 6254}};
  for (const auto& c : cases) {
    // The last argument makes setenv replace the value left by the previous case.
    setenv("TARN_CLASS_NUMBER", c.value, 1);
    const auto run = compile("$APPTYPE CONSOLE\nDIM x AS LONG");
    const std::string& first = run->texts.at(1);
    std::smatch match;
    ASSERT_TRUE(std::regex_match(first, match, classLine)) << c.value << ": " << first;
    const int number = std::stoi(match[1]);
    if (c.fixed) {
      EXPECT_EQ(number, c.number) << c.value;
    } else {
      EXPECT_LE(number, 10000) << c.value;
      // The row whose misreading would be 0 is checked for the range alone.
      if (c.number != 0) EXPECT_NE(number, c.number) << c.value;
    }
  }
  unsetenv("TARN_CLASS_NUMBER");
}

// Calls emitDataText directly with a recording sink, so no frame surrounds the lines. The 450
// characters split into 200, 200 and 50, and the change of letter at each boundary shows a cut in
// the wrong place. The pieces carry no zero byte; twDAT0 after the last one ends the whole text.
TEST(Skeleton, DataTextInPiecesOf200) {
  tarn::frontend::CompileState state;
  std::vector<std::string> recorded;
  tarn::testing::RecordingBackend sink(&recorded);
  state.sink = &sink;
  tarn::frontend::Declarations program;
  const std::string text = std::string(200, 'a') + std::string(200, 'b') + std::string(50, 'c');
  program.dataText = text;
  tarn::frontend::emitDataText(state, program);
  EXPECT_EQ(recorded, (Lines{".DATA", "twDAT1 db \"" + text.substr(0, 200) + "\"",
                             "twDAT2 db \"" + text.substr(200, 200) + "\"",
                             "twDAT3 db \"" + text.substr(400) + "\"", "twDAT0 db 0", ".CODE"}));
  // The sink still writes to this vector, so the lines of the first call must go before the second
  // is checked.
  recorded.clear();
  program.dataText.clear();
  // An empty text emits nothing at all, not even the section switches or twDAT0.
  tarn::frontend::emitDataText(state, program);
  EXPECT_TRUE(recorded.empty());
}

// Both calls share one state and one program, so the second finds twVER already declared and emits
// only the two lines that fill it.
TEST(Skeleton, VersionRecordIsDeclaredOnceAndFilledAtEveryUse) {
  tarn::frontend::CompileState state;
  std::vector<std::string> recorded;
  tarn::testing::RecordingBackend sink(&recorded);
  state.sink = &sink;
  tarn::frontend::Declarations program;
  tarn::frontend::emitVersionRecord(state, program);
  tarn::frontend::emitVersionRecord(state, program);
  EXPECT_EQ(recorded,
            (Lines{".DATA", "twVER dd 148,36 DUP(0)", ".CODE", "lea ebx,twVER",
                   "invoke GetVersionExA,ebx", "lea ebx,twVER", "invoke GetVersionExA,ebx"}));
  // The record is one dword holding 148 plus 36 zero dwords: 4 + 36 * 4 = 148 bytes. GetVersionExA
  // expects that size in the first dword before the call.
  EXPECT_EQ(program.symbols.lookup("twVER")->size, 148u);
}

}  // namespace
