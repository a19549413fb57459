// The optimizer over listing texts: what goes, what stays, what is folded, and what is
// rejected.
#include "optimizer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tarn::optim {
namespace {

// Two functions that the system library certainly has.
bool knownExport(const std::string& library, const std::string& function) {
  // Any other pair counts as unknown, and a declaration that might fail to bind has to stay. That
  // is why an unused GetTickCount disappears while Mystery, in the same library, is kept.
  return library == "kernel32" && (function == "GetTickCount" || function == "Sleep");
}

// Every line gets its line end, the last one included, so two joined texts can simply be added
// together, as the Callback case does with kCallsUsed.
std::string join(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) text.append(line).append("\r\n");
  return text;
}

// The program lines of a .sav, without the header and the indentation.
std::string body(const std::string& sav) {
  // Reduces the output to what the cases compare, so they need not spell out the header or the
  // nesting depth.
  std::istringstream in(sav);
  std::string line;
  std::string result;
  while (std::getline(in, line)) {
    // getline stops at the line feed and leaves the carriage return, which would otherwise be
    // doubled when the line end is added again.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Tested before the indentation is removed, so only an apostrophe in the first column marks a
    // line to drop.
    if (!line.empty() && line.front() == '\'') continue;
    // Only spaces are removed; a leading tab stays. On a blank line the search returns npos, and
    // erasing that many characters leaves an empty line.
    line.erase(0, line.find_first_not_of(' '));
    result.append(line).append("\r\n");
  }
  return result;
}

// An unexpected error is recorded with its line and message, and the empty result then makes the
// caller's comparison fail as well.
std::string optimized(const std::string& listing) {
  auto result = optimizeListing(listing, knownExport);
  if (auto* error = std::get_if<ListingError>(&result)) {
    ADD_FAILURE() << "line " << error->line << ": " << error->message;
    return {};
  }
  return body(std::get<std::string>(result));
}

// One listing and the program expected from it. The name also becomes part of the test's name, so
// it may hold only letters, digits and underscores and must be unique within its group.
struct Case {
  const char* name;
  std::string listing;
  std::string expected;
};

// Test names show the case's name, not its bytes.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

const std::string kUnchanged;  // expected: the listing as it is

// Adds nothing to the base class; it gives the single test body below a name to which each group
// of cases is attached.
class Transformations : public testing::TestWithParam<Case> {};

TEST_P(Transformations, GiveTheExpectedProgram) {
  const Case& c = GetParam();
  // An empty expectation stands for the unchanged listing, so a case cannot use it to expect an
  // empty program.
  EXPECT_EQ(optimized(c.listing), c.expected.empty() ? c.listing : c.expected);
}

// A main program that calls Used and nothing else.
const std::string kCallsUsed = join({"DECLARE SUB Used", "Used", "END"});

// Use is judged from the main program: A calls B and C, but nothing live calls A, so all three go
// with their declarations. The same holds for constants, variables and types that no remaining
// statement names. Sleep is called and therefore keeps its declaration.
INSTANTIATE_TEST_SUITE_P(
    DeadCode, Transformations,
    testing::Values(
        Case{"UnusedProcedureAndItsDeclarationGo",
             join({"DECLARE SUB Used", "DECLARE SUB Unused(n AS LONG)", "Used", "END", "SUB Used",
                   "PRINT 1", "END SUB", "SUB Unused", "PRINT n", "END SUB"}),
             join({"DECLARE SUB Used", "Used", "END", "SUB Used", "PRINT 1", "END SUB"})},
        Case{"OnlyCalledFromDeadCodeGoesToo",
             join({"DECLARE SUB A", "DECLARE SUB B", "DECLARE FUNCTION C AS LONG", "PRINT 1",
                   "SUB A", "B", "END SUB", "SUB B", "A : PRINT C()", "END SUB",
                   "FUNCTION C AS LONG", "RESULT = 1", "END FUNCTION"}),
             join({"PRINT 1"})},
        Case{"UnusedConstantVariableAndTypeGo",
             join({"CONST unused = 5", "DIM a AS LONG, b(10) AS DOUBLE", "TYPE Point", "x AS LONG",
                   "END TYPE", "DIM kept AS STRING", "kept = \"x\"", "PRINT kept"}),
             join({"DIM kept AS STRING", "kept = \"x\"", "PRINT kept"})},
        Case{"UnusedLibraryDeclarationThatCertainlyBindsGoes",
             join({"DECLARE FUNCTION GetTickCount LIB \"kernel32\" () AS LONG",
                   "DECLARE SUB Sleep LIB \"kernel32\" (ms AS LONG)", "Sleep(1)"}),
             join({"DECLARE SUB Sleep LIB \"kernel32\" (ms AS LONG)", "Sleep(1)"})}),
    [](const auto& info) { return std::string(info.param.name); });

// A procedure can be needed without being called: through CALLBACK, CODEPTR, an event assignment,
// an assembler symbol, or its name inside a string. It also stays for what it contains, such as
// DATA, a label that is jumped to, or the first declaration of a name the main program uses later.
// In the last case the main program itself declares n first, so P can go. An unused DIM stays when
// it is the only statement or the first one before a directive.
INSTANTIATE_TEST_SUITE_P(
    KeepRules, Transformations,
    testing::Values(
        Case{"Callback",
             kCallsUsed + join({"x = CALLBACK(Handler)", "SUB Used", "END SUB",
                                "DECLARE SUB Handler", "SUB Handler", "END SUB"}),
             kUnchanged},
        Case{"CodePointerAndThread",
             join({"DECLARE SUB Worker", "h = CREATETHREAD(CODEPTR(Worker), 0)", "SUB Worker",
                   "END SUB"}),
             kUnchanged},
        Case{"EventHandlerAssignment",
             join({"DECLARE SUB Clicked", "Form1.OnClick = Clicked", "SUB Clicked", "END SUB"}),
             kUnchanged},
        Case{"NamedOnlyInsideAsm",
             join({"DECLARE SUB Twelve", "ASM", "call S$Twelve", "END ASM", "SUB Twelve",
                   "END SUB"}),
             kUnchanged},
        Case{"NamedOnlyInAString",
             join({"DECLARE SUB Lookup", "PRINT \"Lookup\"", "SUB Lookup", "END SUB"}), kUnchanged},
        Case{"ProcedureDeclaresAGlobalTheMainProgramReadsLater",
             join({"DECLARE SUB Setup", "SUB Setup", "CONST total = \"x\"", "END SUB",
                   "PRINT total"}),
             kUnchanged},
        Case{"ProcedureHoldsData",
             join({"DECLARE SUB Table", "READ a : PRINT a", "SUB Table", "DATA 7", "END SUB"}),
             kUnchanged},
        Case{"ProcedureDefinesALabelTheMainProgramJumpsTo",
             join({"DECLARE SUB P", "GOTO there", "SUB P", "there:", "END SUB"}), kUnchanged},
        Case{"LibraryThatMayBeMissing",
             join({"DECLARE FUNCTION Nope LIB \"nowhere.dll\" () AS LONG",
                   "DECLARE FUNCTION Mystery LIB \"kernel32\" () AS LONG",
                   "DECLARE SUB Linked LIB \"mine.lib\"", "PRINT 1"}),
             kUnchanged},
        Case{"StackProcedureAndTypeInitialiser",
             join({"DECLARE SUB Visible STD (a AS LONG)", "SUB Visible", "END SUB",
                   "DECLARE SUB T_Init", "SUB T_Init", "END SUB"}),
             kUnchanged},
        Case{"ConstantWithACallAndLargeArray",
             join({"CONST c = RND(1)", "DIM big(100000) AS DOUBLE", "DIM f AS FILE"}), kUnchanged},
        Case{"LocalVariableOfALiveProcedure",
             join({"DECLARE SUB P", "P", "SUB P", "DIM unused AS LONG", "DIM used AS LONG",
                   "used = 1", "END SUB"}),
             join({"DECLARE SUB P", "P", "SUB P", "DIM used AS LONG", "used = 1", "END SUB"})},
        Case{"FirstStatementBeforeADirective",
             join({"$APPTYPE CONSOLE", "DIM unused AS LONG", "$OPTION ICON \"a.ico\"", "IF 0 THEN",
                   "END IF"}),
             join({"$APPTYPE CONSOLE", "DIM unused AS LONG", "$OPTION ICON \"a.ico\""})},
        Case{"StatementsTheCompilerWillReject",
             join({"PRINT 1", "CONST \" equal\"", "10 TYPE", "END TYPE", ":"}), kUnchanged},
        Case{"OnlyStatement", join({"$APPTYPE CONSOLE", "DIM unused AS LONG"}), kUnchanged},
        Case{"SharedNameDeclaredFirstByTheMainProgram",
             join({"n = 3", "DECLARE SUB P", "PRINT n", "SUB P", "n = 5", "END SUB"}),
             join({"n = 3", "PRINT n"})}),
    [](const auto& info) { return std::string(info.param.name); });

// Folding needs a result that is the same in every mode: 60 * 60 * 24 becomes 86400, but 2 + 3 * 4
// is 14 or 20 depending on precedence and is left alone. A folded group keeps its parentheses.
// Also left alone are 100000 * 100000, which exceeds 32 bits, the fraction 1.5 + 1, and values
// assigned to strings.
INSTANTIATE_TEST_SUITE_P(
    Constants, Transformations,
    testing::Values(Case{"WholeRightSideOfOneOperator",
                         join({"x = 60 * 60 * 24", "CONST k = 2+3", "y = 10 - 3 - 2",
                               "PRINT x; k; y"}),
                         join({"x = 86400", "CONST k = 5", "y = 5", "PRINT x; k; y"})},
                    Case{"GroupThatArithmeticWorksOn",
                         join({"y = a * (2 + 3) : z = (4 * 2) / a", "PRINT y; z"}),
                         join({"y = a * (5) : z = (8) / a", "PRINT y; z"})},
                    Case{"MixedOperatorsDependOnThePrecedenceMode",
                         join({"x = 2 + 3 * 4", "y = 10 - 2 + 3", "PRINT x; y"}), kUnchanged},
                    Case{"UndeclaredNamesAreStrings",
                         join({"$OPTION DIM STRING", "s = 2 + 3", "PRINT s"}), kUnchanged},
                    Case{"ValuesWhoseTypeOrRangeMatters",
                         join({"DIM s AS STRING", "s = 2 + 3",
                               "PRINT 2 + 3; STR$(2 + 3); -(2 + 3) * a; f(2 + 3) * a",
                               "x = 100000 * 100000", "z = 1.5 + 1", "PRINT s; x; z"}),
                         kUnchanged}),
    [](const auto& info) { return std::string(info.param.name); });

// A condition known to be true leaves only its branch, without the IF around it. When a false
// first condition goes, the following ELSEIF has to become the IF. A one-line IF 0 takes
// everything after THEN with it, so PRINT 3 goes too, but the line stays if it has an ELSE or
// assigns a variable used later. Labels and declarations in a dead branch still count at compile
// time, and EXIT IF needs its enclosing block.
INSTANTIATE_TEST_SUITE_P(
    ConstantConditions, Transformations,
    testing::Values(Case{"FalseBranchGoesTrueBranchStays",
                         join({"IF 0 THEN", "PRINT 1", "END IF", "IF 1 THEN", "PRINT 2", "ELSE",
                               "PRINT 3", "END IF"}),
                         join({"PRINT 2"})},
                    Case{"FalseConditionKeepsElseOrNextCondition",
                         join({"IF 0 THEN", "PRINT 1", "ELSE", "PRINT 2", "END IF", "IF 0 THEN",
                               "PRINT 3", "ELSEIF a THEN", "PRINT 4", "END IF"}),
                         join({"PRINT 2", "IF a THEN", "PRINT 4", "END IF"})},
                    Case{"OneLineIfThatNeverRuns",
                         join({"PRINT 1", "IF 0 THEN PRINT 2 : PRINT 3",
                               "IF 0 THEN PRINT 4 ELSE PRINT 5", "IF 0 THEN n = 6", "PRINT n"}),
                         join({"PRINT 1", "IF 0 THEN PRINT 4 ELSE PRINT 5", "IF 0 THEN n = 6",
                               "PRINT n"})},
                    Case{"BranchNeededAtCompileTimeStays",
                         join({"IF 0 THEN", "there:", "DIM q AS LONG", "END IF", "GOTO there",
                               "q = 1.5", "PRINT q"}),
                         kUnchanged},
                    Case{"ExitIfNeedsItsBlock", join({"IF 1 THEN", "EXIT IF", "PRINT 1", "END IF"}),
                         kUnchanged}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Listing, InlineAssemblyLinesStayAsWritten) {
  // The tab and the apostrophes are there on purpose: neither may be treated as indentation or as
  // the start of a comment.
  const std::string listing = join({"ASM", "\tmov eax, 'A' ; 'quoted'", "END ASM"});
  // Calls the optimizer directly because body() strips leading spaces and would hide any that were
  // added. The line ends in the searched text show that the whole line is unchanged.
  const auto result = optimizeListing(listing, knownExport);
  ASSERT_TRUE(std::holds_alternative<std::string>(result));
  EXPECT_NE(std::get<std::string>(result).find("\r\n\tmov eax, 'A' ; 'quoted'\r\n"),
            std::string::npos);
}

// Lines count from 1, and 0 marks an error that concerns the whole file. A block still open at the
// end is reported at the last line; one interrupted by another SUB is reported at that SUB.
TEST(Listing, MalformedListingsAreErrors) {
  // The first listing passes its length explicitly, since a string built from the bare literal
  // would end at the NUL byte.
  const struct {
    std::string listing;
    std::size_t line;
    std::string message;
  } cases[] = {
      {std::string("PRINT 1\r\nPR\0INT", 14), 0, "not a listing: the file holds NUL bytes"},
      {join({"PRINT 1", "x = \"open : y = 2"}), 2, "Missing close quote"},
      {join({"DECLARE SUB P", "SUB P", "PRINT 1"}), 3, "Missing END SUB statement"},
      {join({"SUB P", "SUB Q", "END SUB"}), 2, "Missing END SUB statement"},
      {join({"PRINT 1", "END FUNCTION"}), 2, "END what FUNCTION?"},
      {join({"ASM", "nop"}), 2, "Missing END ASM statement"},
      {join({"TYPE T", "x AS LONG", "PRINT 1"}), 3, "Missing END TYPE statement"},
  };
  for (const auto& c : cases) {
    const auto result = optimizeListing(c.listing, knownExport);
    // std::get throws if the variant holds the other type, so the test has to stop here when no
    // error came back.
    ASSERT_TRUE(std::holds_alternative<ListingError>(result)) << c.message;
    EXPECT_EQ(std::get<ListingError>(result).line, c.line) << c.message;
    EXPECT_EQ(std::get<ListingError>(result).message, c.message);
  }
}

// Gives each test a directory of its own, so that a leftover .sav from one cannot satisfy or break
// another.
class Files : public testing::Test {
 protected:
  void SetUp() override {
    // The test's name keeps the tests of one run apart; the seed can also separate runs that use
    // different seeds.
    dir_ = std::filesystem::temp_directory_path() /
           ("tarnoptim-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    // A path without an extension: the optimizer adds .tmp for the listing it reads and .sav for
    // the program it writes.
    base_ = (dir_ / "prog").string();
  }
  // Removes the directory with all its files, also after a failed check.
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void write(const std::string& name, const std::string& text) {
    // Binary mode keeps the line ends exactly as given. The temporary stream closes at the end of
    // the statement, so the file is complete before the optimizer opens it.
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }

  std::filesystem::path dir_;
  // Kept as a string because it is passed to runOptimizer and built into the expected messages.
  std::string base_;
};

TEST_F(Files, WritesTheSavAndLeavesTheListing) {
  write("prog.tmp", join({"PRINT 1"}));
  std::ostringstream out;
  EXPECT_EQ(runOptimizer(base_, "", out), 0);
  // A successful run prints nothing.
  EXPECT_EQ(out.str(), "");
  EXPECT_TRUE(exists("prog.sav"));
  EXPECT_TRUE(exists("prog.tmp"));
}

TEST_F(Files, AFailureLeavesNoSavNotEvenAnOldOne) {
  // An old result is put in place first, so that the check after the failed run proves it was
  // removed and not merely left unwritten.
  write("prog.sav", "old");
  write("prog.tmp", join({"END SUB"}));
  std::ostringstream out;
  EXPECT_EQ(runOptimizer(base_, "", out), 1);
  EXPECT_EQ(out.str(), "tarnoptim: " + base_ + ".tmp line 1: END what SUB?\n");
  EXPECT_FALSE(exists("prog.sav"));

  // The second failure: the listing itself is missing, which gives a message without a line
  // number.
  std::filesystem::remove(dir_ / "prog.tmp");
  // Clears the first report, so that the next comparison sees only the new one.
  out.str("");
  EXPECT_EQ(runOptimizer(base_, "", out), 1);
  EXPECT_EQ(out.str(), "tarnoptim: cannot read " + base_ + ".tmp\n");
  EXPECT_FALSE(exists("prog.sav"));
}

}  // namespace
}  // namespace tarn::optim
