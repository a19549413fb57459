// The declaration side of DECLARE and CDECL: procedure records, parameter variables,
// external symbols, the link list and the table of libraries loaded at run time.
#include <gtest/gtest.h>

#include "golden_fixture.h"

namespace {

using tarn::frontend::SymbolRecord;
using tarn::golden::compile;
using Lines = std::vector<std::string>;

// A record's name and its fields as the listing gives them.
struct Expected {
  // For a procedure, `type` is its origin and, after ">", its result; `size` is the number of
  // parameters, not bytes; `field3` lists name and type pairs, each ended by a comma; `value` is
  // "C" for CDECL.
  std::string name, type, size, field3, value;
};

// An unknown name ends only this helper, and the compiler's output is printed with it, since a
// missing record usually means that the compile stopped earlier.
void expectRecord(const tarn::golden::Run& run, const Expected& expected) {
  const SymbolRecord* found = run.program->symbols.lookup(expected.name);
  ASSERT_NE(found, nullptr) << expected.name << "\n" << run.output;
  const auto fields = tarn::frontend::fieldsOf(*found);
  EXPECT_EQ(fields.type, expected.type) << expected.name;
  EXPECT_EQ(fields.size, expected.size) << expected.name;
  EXPECT_EQ(fields.field3, expected.field3) << expected.name;
  EXPECT_EQ(fields.value, expected.value) << expected.name;
}

// Covers each origin a procedure can have here: none, DLL, OBJ, LIB, STD and CDECL. VOID in a
// parameter list adds no parameter, so Helper has a count of 1, and INTEGER is recorded as LONG.
// Box and Beep2 give no external symbol: one comes from a DLL, the other names no library.
TEST(Declare, KindsAndParameterLists) {
  // The two .lib files may be empty but must exist, because a library that can't be found is an
  // error. The object file needs no such entry.
  const auto run = compile(std::map<std::string, std::string>{
      {"main.bas",
       "$APPTYPE CONSOLE\n"
       "DECLARE SUB Beep2\n"
       "DECLARE FUNCTION Box LIB \"user32.dll\" ALIAS \"MessageBoxA\" (BYVAL h AS LONG, t AS "
       "STRING,"
       " c AS STRING, f AS LONG) AS LONG\n"
       "DECLARE SUB Helper LIB \"helper.OBJ\" (d AS DOUBLE, VOID)\n"
       "DECLARE FUNCTION Sum LIB \"mylib.lib\" (a AS INTEGER, b AS INT64) AS DOUBLE\n"
       "DECLARE FUNCTION Callback STD (this AS LONG, riid AS LONG, ppv AS LONG) AS LONG\n"
       "CDECL FUNCTION printf LIB \"msvcrt.lib\" (fmt AS STRING) AS LONG\n"},
      {"mylib.lib", ""},
      {"msvcrt.lib", ""}});
  ASSERT_EQ(run->exitCode, 0) << run->output;
  expectRecord(*run, {"Beep2", "SUB", "0", "-", "-"});
  expectRecord(*run, {"Box", "DLL>LONG", "4", "h,LONG,t,STRING,c,STRING,f,LONG,", "-"});
  expectRecord(*run, {"Helper", "OBJ", "1", "d,DOUBLE,", "-"});
  expectRecord(*run, {"Sum", "LIB>DOUBLE", "2", "a,LONG,b,INT64,", "-"});
  expectRecord(*run, {"Callback", "STD>LONG", "3", "this,LONG,riid,LONG,ppv,LONG,", "-"});
  expectRecord(*run, {"printf", "LIB>LONG", "1", "fmt,STRING,", "C"});
  // Parameters are ordinary variables of the program.
  expectRecord(*run, {"t", "STRING", "28", "RAM", "A"});
  // Externals carry 4 bytes per dword argument; a C function none; STD ones are defined
  // in this program (section 1).
  EXPECT_EQ(run->object.externals, (Lines{"_Helper@8", "_Sum@12", "_Callback@12", "_printf"}));
  // Each symbol is flattened to name, section, type and storage class, so that a difference prints
  // as readable text. Section 0 is for symbols defined elsewhere, while the entry point and the
  // STD procedure have section 1.
  Lines symbols;
  for (const auto& symbol : run->object.symbols) {
    symbols.push_back(symbol.name + " " + std::to_string(symbol.section) + " " +
                      std::to_string(symbol.type) + " " + std::to_string(symbol.storageClass));
  }
  EXPECT_EQ(symbols, (Lines{"_twStart 1 32 2", "_Helper@8 0 32 2", "_Sum@12 0 32 2",
                            "_Callback@12 1 32 2", "_printf 0 32 2"}));
  // The 17 are the 6 procedures and their 11 parameters: 4 for Box, 1 for Helper, 2 for Sum, 3 for
  // Callback and 1 for printf.
  EXPECT_NE(run->output.find("17 symbols, 6 declares"), std::string::npos) << run->output;
}

// Object files and static libraries go to the link list, DLLs to the run-time table, and each is
// entered once however many procedures name it. `Helper.Obj` and `helper.obj` count as one file,
// listed in lower case.
TEST(Declare, LinkListAndLibraryTable) {
  auto setup = [](tarn::frontend::Declarations& program) {
    // The cast is unchecked and relies on the fixture having set a RecordingObject before it calls
    // the setup.
    static_cast<tarn::golden::RecordingObject*>(program.object)->includedLibraries = {"extra.lib"};
  };
  const auto run =
      compile(std::map<std::string, std::string>{{"main.bas",
                                                  "$APPTYPE CONSOLE\n"
                                                  "DECLARE SUB a LIB \"Helper.Obj\"\n"
                                                  "DECLARE SUB b LIB \"helper.obj\"\n"
                                                  "DECLARE SUB c LIB \"other.lib\"\n"
                                                  "DECLARE SUB d LIB \"kernel32.dll\"\n"
                                                  "DECLARE SUB e LIB \"user32.dll\"\n"
                                                  "DECLARE SUB f LIB \"kernel32.dll\"\n"
                                                  "DECLARE SUB g LIB \"user32.dll\" STD\n"},
                                                 {"libs/other.lib", ""}},
              setup, {"-Ilibs/", "main.bas"});
  ASSERT_EQ(run->exitCode, 0) << run->output;
  // The count comes first because the comparison below leaves out the last entry, and `end() - 1`
  // needs a list that isn't empty. `other.lib` appears with the `-I` directory in which it was
  // found.
  ASSERT_EQ(run->linkList.size(), 5u);
  EXPECT_EQ(Lines(run->linkList.begin(), run->linkList.end() - 1),
            (Lines{"main.obj", "helper.obj", "libs/other.lib", "extra.lib"}));
  EXPECT_EQ(run->program->libraries, (Lines{"kernel32.dll", "user32.dll"}));
  // The table follows the routine's `ret` and has one dword per library, here 2 for the two DLLs.
  const Lines tail(run->lines.end() - 4, run->lines.end());
  EXPECT_EQ(tail, (Lines{"ret", ".DATA", "twDLL dd 2 DUP(0)", ".CODE"}));
}

// Had the object not listed `Sleep` as known, a procedure from an .obj would get an external and a
// symbol, as Helper does above.
TEST(Declare, AKnownExternalNeedsNoSymbol) {
  auto setup = [](tarn::frontend::Declarations& program) {
    static_cast<tarn::golden::RecordingObject*>(program.object)->known = {"Sleep"};
  };
  const auto run = compile("$APPTYPE CONSOLE\nDECLARE SUB Sleep LIB \"k.obj\" (ms AS LONG)", setup);
  ASSERT_EQ(run->exitCode, 0) << run->output;
  EXPECT_TRUE(run->object.externals.empty());
  ASSERT_EQ(run->object.symbols.size(), 1u);  // the entry point only
}

// With `$DUPPROCERR OFF` the second declaration leaves nothing behind: neither its parameter `y`
// nor its library is entered. It is still counted, which is why the report says 2 declares.
TEST(Declare, DuplicatesAreIgnoredWhenAllowed) {
  const auto run = compile(
      "$APPTYPE CONSOLE\n$DUPPROCERR OFF\nDECLARE SUB d LIB \"a.dll\" (x AS LONG)\n"
      "DECLARE SUB d LIB \"b.dll\" (y AS STRING)");
  ASSERT_EQ(run->exitCode, 0) << run->output;
  EXPECT_EQ(run->program->symbols.lookup("y"), nullptr);
  EXPECT_EQ(run->program->libraries, (Lines{"a.dll"}));
  EXPECT_NE(run->output.find("2 declares"), std::string::npos);
}

// A warning doesn't stop the compile: the exit code is 1 rather than 2, and the parameter after
// BYREF is still declared.
TEST(Declare, ByrefIsAWarning) {
  const auto run = compile("$APPTYPE CONSOLE\nDECLARE SUB d LIB \"a.dll\" (BYREF x AS LONG)");
  EXPECT_EQ(run->exitCode, 1);
  EXPECT_NE(run->output.find(" WARNING Use 'As LONG' in DECLARE and 'VARPTR()' in CALL"),
            std::string::npos)
      << run->output;
  EXPECT_NE(run->program->symbols.lookup("x"), nullptr);
}

}  // namespace
