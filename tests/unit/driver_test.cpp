/*
 * Checks the driver from the command line to the exit code: how the source argument is split,
 * which pass runs, what is printed, and which files appear or vanish. Most tests pass sources,
 * arguments and a Toolchain to compile, then examine the returned run and the disk. The Toolchain
 * decides how far the stages after the statements get, so failures there can be provoked at will.
 * File names are relative, so a TempDirectory has to be in place before a test touches the disk.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "command_line.h"
#include "compile_fixtures.h"

namespace {

namespace fs = std::filesystem;
using tarn::testing::compile;
using tarn::testing::errorLine;
using tarn::testing::TempDirectory;
using tarn::testing::Toolchain;

// Ends with its own newline; tests below rely on that when they append the second line or start a
// search just behind the banner.
constexpr const char* kBanner = "Tarnwick(tm) 7.2.1  BASIC compiler for 32-bit Windows\n";

// Binary mode keeps CR LF pairs visible to the comparisons. A file that cannot be opened reads as
// an empty string.
std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct NameCase {
  const char* argument;
  const char* directory;
  const char* base;
  const char* source;
};

// The directory runs through the last slash or backslash, and dots in it do not count. The base
// stops at the first dot of the remaining name unless that dot leads it, so a.b.c gives a while
// .hidden stays whole. The .bas ending is added only when no such dot was found.
TEST(CommandLine, SourceNamingRules) {
  const std::vector<NameCase> cases{
      {"prog", "", "prog", "prog.bas"},
      {"prog.txt", "", "prog", "prog.txt"},
      {".hidden", "", ".hidden", ".hidden.bas"},
      {"a.b.c", "", "a", "a.b.c"},
      {"c:\\work\\prog.bas", "c:\\work\\", "prog", "prog.bas"},
      {"../src/prog", "../src/", "prog", "prog.bas"},
      {"dir.x/prog", "dir.x/", "prog", "prog.bas"},
  };
  for (const auto& test : cases) {
    const auto parsed = tarn::driver::parseSourceArgument(test.argument);
    EXPECT_EQ(parsed.directory, test.directory) << test.argument;
    EXPECT_EQ(parsed.base, test.base) << test.argument;
    EXPECT_EQ(parsed.source, test.source) << test.argument;
  }
}

// Both -d and -D define a name, but Foo and foo remain different names. The unknown -x and the
// bare dash neither stop the run nor get taken for the source file.
TEST(CommandLine, OptionLettersIgnoreCaseValuesKeepIt) {
  TempDirectory directory;
  const std::map<std::string, std::string> files{
      {"main.bas", "$IFDEF Foo\nSHOW upper\n$ENDIF\n$IFDEF foo\nSHOW lower\n$ENDIF"}};
  EXPECT_EQ(compile(files, {"-dFoo", "-x", "-", "main.bas"}).shown,
            std::vector<std::string>{"upper"});
  EXPECT_EQ(compile(files, {"-Dfoo", "main.bas"}).shown, std::vector<std::string>{"lower"});
}

TEST(Driver, WorkingDirectoryOfTheSourceArgument) {
  TempDirectory directory;
  fs::create_directory("sub");
  const auto run = compile({{"main.bas", "$FASTFOR"}}, {"sub/main.bas"});
  // The search for a newline starts behind the banner, so the compared text is the banner plus the
  // second line.
  EXPECT_EQ(run.output.substr(0, run.output.find('\n', std::strlen(kBanner))),
            std::string(kBanner) + "Working directory: sub/");
  // The driver changes the process's current directory to that of the source and leaves it there
  // after the run.
  EXPECT_EQ(fs::current_path(), directory.path() / "sub");
}

struct ExitCase {
  const char* name;
  std::map<std::string, std::string> files;
  std::vector<std::string> arguments;
  // Filled by position in the tables: an emitted line that is to be rejected, whether an object
  // module appears, whether an executable appears, and optionally the text of a fault raised in
  // the link step. An empty initializer therefore means that no object module is produced.
  Toolchain toolchain;
  int exitCode;
  const char* lastLine;  // the final line of the output
};

// A missing source or a warning gives 1, a compile error 2, a rejected line or missing object
// module 3, and a missing executable 4. Including vovozo.inc is what raises the warning in these
// rows. The warning keeps the code at 1 even when $BAD follows, but a failed link still gives 4.
TEST(Driver, ExitCodes) {
  const std::vector<ExitCase> cases{
      {"no source", {}, {}, {}, 0, "Tarnwick(tm) 7.2.1  BASIC compiler for 32-bit Windows"},
      {"missing source", {}, {"nope"}, {}, 1, "File nope.bas not found"},
      {"later arguments unseen",
       {{"main.bas", "SHOW a"}},
       {"nope", "main.bas"},
       {},
       1,
       "File nope.bas not found"},
      {"compile error",
       {{"main.bas", "3.5"}},
       {"main.bas"},
       {},
       2,
       "0 symbols, 0 declares, 0 GUI objects"},
      {"warning",
       {{"main.bas", "$INCLUDE \"vovozo.inc\""}, {"vovozo.inc", "' x"}},
       {"main.bas"},
       {},
       1,
       "0 symbols, 0 declares, 0 GUI objects"},
      {"warning then error",
       {{"main.bas", "$INCLUDE \"vovozo.inc\"\n$BAD"}, {"vovozo.inc", ""}},
       {"main.bas"},
       {},
       1,
       "0 symbols, 0 declares, 0 GUI objects"},
      {"rejected line",
       {{"main.bas", "' only a comment"}},
       {"main.bas"},
       {"ret"},
       3,
       "0 symbols, 0 declares, 0 GUI objects"},
      {"no object module",
       {{"main.bas", "SHOW a"}},
       {"main.bas"},
       {},
       3,
       "ERROR producing object module"},
      {"no executable",
       {{"main.bas", "SHOW a"}},
       {"main.bas"},
       {"", true},
       4,
       "ERROR linking modules"},
      {"warning then no executable",
       {{"main.bas", "$INCLUDE \"vovozo.inc\"\nSHOW a"}, {"vovozo.inc", ""}},
       {"main.bas"},
       {"", true},
       4,
       "ERROR linking modules"},
      {"success",
       {{"main.bas", "SHOW a"}},
       {"main.bas"},
       {"", true, true},
       0,
       "0 symbols, 0 declares, 0 GUI objects"},
      {"warning and success",
       {{"main.bas", "$INCLUDE \"vovozo.inc\"\nSHOW a"}, {"vovozo.inc", ""}},
       {"main.bas"},
       {"", true, true},
       1,
       "0 symbols, 0 declares, 0 GUI objects"},
  };
  for (const auto& test : cases) {
    // A new directory for each row keeps files left by one run from influencing the next.
    TempDirectory directory;
    // Planted before the run so that their absence afterwards proves deletion, even in rows that
    // stop before the link step, such as the one without a source.
    std::ofstream("rsrc.rc") << "x";
    std::ofstream("rsrc.res") << "x";
    const auto run = compile(test.files, test.arguments, test.toolchain);
    EXPECT_EQ(run.exitCode, test.exitCode) << test.name << "\n" << run.output;
    std::string output = run.output;
    // Drops the final newline so that the search below finds the one in front of the last line.
    // This needs output that is not empty; even the run without a source prints the banner.
    output.pop_back();
    // When the banner is the only line, rfind returns npos and adding 1 wraps to 0, so the whole
    // text is compared.
    EXPECT_EQ(output.substr(output.rfind('\n') + 1), test.lastLine) << test.name;
    // Resource intermediates never survive a run, nor do the link step's temporaries.
    for (const char* file : {"rsrc.rc", "rsrc.res", "rsrc.obj", "link.cmd"}) {
      EXPECT_FALSE(fs::exists(file)) << test.name << ": " << file;
    }
  }
}

// The object module is produced but no executable follows; main.obj must be gone after this failed
// link too.
TEST(Driver, ObjectFileSurvivesOnlyWhenTheLinkerNeverRan) {
  TempDirectory directory;
  compile({{"main.bas", "SHOW a"}}, {"main.bas"}, {"", true});
  EXPECT_FALSE(fs::exists("main.obj"));
}

// A directive and a comment emit nothing themselves, so the single emitted line is the ret that
// the toolchain refuses. The error text quotes that line, and the Compiling message is not printed
// for such a source.
TEST(Driver, RejectedLineIsReportedWithTheAssemblerMessage) {
  TempDirectory directory;
  const auto run = compile({{"main.bas", "$FASTFOR\n' end"}}, {"main.bas"}, {"ret"});
  EXPECT_EQ(errorLine(run.output), "ret ;rejected");
  EXPECT_EQ(run.emitted, std::vector<std::string>{"ret"});
  EXPECT_EQ(run.output.find("Compiling"), std::string::npos);
}

TEST(Driver, OldExecutableIsDeletedOnlyOnceCodeIsGenerated) {
  TempDirectory directory;
  std::ofstream("main.exe") << "old";
  // An unknown directive fails before any code is needed, so the old program stays. The statement
  // 3.5 also fails, but only after the driver has announced the compile and removed main.exe.
  compile({{"main.bas", "$BAD"}});
  EXPECT_TRUE(fs::exists("main.exe"));
  const auto run = compile({{"main.bas", "3.5"}});
  EXPECT_FALSE(fs::exists("main.exe"));
  EXPECT_NE(run.output.find("Compiling main.bas to main.exe\n\nIn "), std::string::npos);

  // A directory with something in it cannot be removed like a file, which forces the deletion to
  // fail. It can take this name only because the previous run removed main.exe. The failure has to
  // come before SHOW a is handled.
  fs::create_directories("main.exe/busy");
  const auto busy = compile({{"main.bas", "SHOW a"}});
  EXPECT_EQ(errorLine(busy.output), "Cannot delete main.exe");
  EXPECT_EQ(busy.exitCode, 2);
  EXPECT_TRUE(busy.shown.empty());
}

TEST(Driver, OneProgressDotPer250Statements) {
  TempDirectory directory;
  // Returns what stands between the name main.exe and the end of that line, which is where the
  // dots are printed; 8 is the length of main.exe.
  auto dotsAfter = [](int statements) {
    std::string source;
    for (int i = 0; i < statements; ++i) source += "SHOW x\n";
    const std::string output = compile({{"main.bas", source}}).output;
    const std::size_t from = output.find("main.exe");
    return output.substr(from + 8, output.find('\n', from) - from - 8);
  };
  EXPECT_EQ(dotsAfter(249), "");
  EXPECT_EQ(dotsAfter(250), ".");
  EXPECT_EQ(dotsAfter(500), "..");
}

// Echoed lines lose their comment, a tab becomes a blank, and empty lines are left out. $IFDEF X
// is echoed because it is read while lines are still active; the skipped SHOW and the $ENDIF that
// ends the skipping are not.
TEST(Driver, EchoPrintsActiveLinesInsteadOfProgress) {
  TempDirectory directory;
  const auto run = compile({{"main.bas", "SHOW a ' c\n$IFDEF X\nSHOW hidden\n$ENDIF\n\nSHOW\tb"}},
                           {"-c", "main.bas"}, {"", true, true});
  EXPECT_EQ(run.output.substr(0, run.output.find("\n\n")),
            std::string(kBanner) + "SHOW a\n$IFDEF X\nSHOW b");
  EXPECT_EQ(run.exitCode, 0);
}

// Statements other than SHOW have nothing to take them here, so their first token ends up in the
// error, including a leading line number. Empty statements between colons are passed over without
// an error.
TEST(Driver, StatementDispatchWithoutHandlers) {
  TempDirectory directory;
  const std::vector<std::pair<const char*, const char*>> cases{
      {"10 SHOW x", "Expected code, but got 10"},
      {"PRINT 1", "Expected code, but got PRINT"},
      {"eax = 1", "Expected code, but got eax"},
      {".x = 1", "WITH not defined"},
      {"= 1", "Expected end of statement"},
      {"SHOW a : 3.5", "Expected code, but got 3.5"},
      {"$FASTFOR : : SHOW b", ""},
  };
  for (const auto& [source, error] : cases) {
    EXPECT_EQ(errorLine(compile({{"main.bas", source}}).output), error) << source;
  }
}

TEST(Driver, OptimizingFirstPassWritesTheListing) {
  TempDirectory directory;
  const std::string source =
      "SHOW a : SHOW b\n$APPTYPE CONSOLE : SHOW x\n$DEFINE X\n$IFDEF X\nSHOW c\n$ENDIF\n"
      "$IFNDEF X\nSHOW d\n$ENDIF\n$SYMBOLTABLE ON\n";
  // The -o option and a first line of $OPTIMIZE must lead to the same listing.
  for (const auto& [arguments, first] :
       std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"-o", "main.bas"}, ""}, {{"main.bas"}, "$OPTIMIZE\n"}}) {
    const auto run = compile({{"main.bas", first + source}}, arguments);
    // The pass writes main.tmp and then looks for main.sav, which is absent here, so the run ends
    // with 1 and no SHOW is handled.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, std::string(kBanner) + "File main.sav not found\n");
    // Lines holding only $DEFINE, a conditional or $SYMBOLTABLE are left out, as is the inactive
    // SHOW d. The line that mixes $APPTYPE with a statement is kept whole, and line ends become CR
    // LF.
    EXPECT_EQ(slurp("main.tmp"), "SHOW a : SHOW b\r\n$APPTYPE CONSOLE : SHOW x\r\nSHOW c\r\n");
    EXPECT_TRUE(run.shown.empty());
  }
}

// Between asm and END ASM the text is copied with its tabs, comment and lone quote, $x is not
// taken for a directive, and the macro is not applied. Replacement resumes after the block, which
// turns SHOW eax into SHOW ebx.
TEST(Driver, OptimizingFirstPassCopiesInlineAssemblyAsWritten) {
  TempDirectory directory;
  const auto run =
      compile({{"main.bas", "$MACRO eax ebx\nasm\n\tmov eax,'\"' ; c\n  $x\nEND ASM\nSHOW eax\n"}},
              {"-o", "main.bas"});
  EXPECT_EQ(slurp("main.tmp"), "asm\r\n\tmov eax,'\"' ; c\r\n  $x\r\nEND ASM\r\nSHOW ebx\r\n");
}

TEST(Driver, OptimizingSecondPassCompilesTheOptimizedSource) {
  TempDirectory directory;
  const auto run =
      compile({{"main.bas", "$OPTIMIZE\n$MACRO M gone\nSHOW M"}, {"main.sav", "$OPTIMIZE\nSHOW M"}},
              {"main.bas"}, {"", true, true});
  // The macro exists only in main.bas, so an unreplaced M shows that the statements came from
  // main.sav. The executable is still named after main.bas.
  EXPECT_EQ(run.shown, std::vector<std::string>{"M"});
  EXPECT_NE(run.output.find("Compiling main.sav to main.exe"), std::string::npos);
  EXPECT_EQ(run.exitCode, 0);
}

}  // namespace

namespace {

// Requiring a newline in front counts only reports that start a line, not the word ERROR inside
// one. A report at the very start of the output would be missed, but the banner precedes them.
std::size_t reportsIn(const std::string& output) {
  std::size_t count = 0;
  for (std::size_t at = output.find("\nERROR "); at != std::string::npos;
       at = output.find("\nERROR ", at + 1)) {
    ++count;
  }
  return count;
}

TEST(Driver, MalformedSourcesEndInOneReport) {
  TempDirectory directory;
  const std::string huge(10'000'000, 'a');
  std::string deepConditionals;
  for (int i = 0; i < 10000; ++i) deepConditionals += "$IFNDEF X\n";
  // The first row gives its length, 14, because its leading NUL would otherwise end the string at
  // once. The deep conditionals already fail at the eighth opening, and the self include at the
  // include limit, so neither input is followed to its end.
  const std::vector<std::pair<const char*, std::string>> cases{
      {"binary garbage", std::string("\x00\xff\x01\"\x80:\x1a'\r\r\n_\n&", 14)},
      {"ten megabyte line", huge},
      {"ten megabyte macro", "$DEFINE A " + huge + "\nSHOW A\n3.5"},
      {"unterminated literal at the end", "$INCLUDE \"abc"},
      {"deep conditionals", deepConditionals},
      {"self include", "$INCLUDE \"main.bas\""},
  };
  for (const auto& [name, source] : cases) {
    const auto run = compile({{"main.bas", source}});
    EXPECT_EQ(run.exitCode, 2) << name;
    EXPECT_EQ(reportsIn(run.output), 1u) << name;
  }
}

struct FaultCase {
  const char* source;
  Toolchain toolchain;
  std::string shows;  // where the fault text appears in the output
  // Counts the lines starting with ERROR. A fault in the link step is printed without that prefix
  // and has no source line, so its row expects 0.
  std::size_t reports;
};

// A state the compiler's own code rules out ends the compile with exit code 5 and says
// it is the compiler's own fault, wherever it arises: in a statement (then as the one
// report at that line) or in the link step after the statements (as the last line).
TEST(Driver, InternalFaultIsReportedAsTheCompilersOwn) {
  const std::string fault = "Internal compiler fault (not an error in the program): no hook\n";
  const std::vector<FaultCase> cases{
      {"FAULT no hook", {"", true, true}, "main.bas: Line 1\nERROR " + fault, 1},
      {"SHOW a\nSHOW b : FAULT no hook", {"", true, true}, "main.bas: Line 2\nERROR " + fault, 1},
      {"SHOW a", {"", true, false, "no hook"}, "GUI objects\n" + fault, 0},
  };
  for (const auto& test : cases) {
    TempDirectory directory;
    const auto run = compile({{"main.bas", test.source}}, {"main.bas"}, test.toolchain);
    EXPECT_EQ(run.exitCode, 5) << test.source;
    EXPECT_NE(run.output.find(test.shows), std::string::npos) << run.output;
    EXPECT_EQ(reportsIn(run.output), test.reports) << test.source;
    // In the first two rows the toolchain could deliver an executable, so its absence shows that a
    // fault in a statement keeps the link step from finishing the job.
    EXPECT_FALSE(fs::exists("main.exe")) << test.source;
  }
}

}  // namespace
