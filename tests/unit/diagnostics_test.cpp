/*
 * Checks the text the compiler shows its user, character by character: error and warning reports,
 * the closing statistics and the symbol listing. The report tests compile small sources held in
 * memory inside a fresh directory, pass the output through stable() to replace what changes from
 * run to run, and compare the whole of it. The other two tests call the driver directly, one with
 * chosen numbers of seconds and one with hand-made symbols and a backend that answers with fixed
 * addresses.
 */
#include "diagnostics.h"

#include <gtest/gtest.h>

#include <deque>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "compile_fixtures.h"
#include "platform.h"

namespace {

using tarn::testing::compile;
using tarn::testing::TempDirectory;

// The output with the statistics' seconds and the working directory made stable.
std::string stable(const std::string& output) {
  // The time takes one to five characters, the longest that statisticsSeconds() gives in the cases
  // tested below.
  std::string text =
      std::regex_replace(output, std::regex(" lines in .{1,5} seconds"), " lines in # seconds");
  // The search resumes where the replacement was put. "<dir>" cannot match the absolute path
  // again, so the loop comes to an end.
  const std::string directory = tarn::platform::currentDirectory();
  for (std::size_t at = text.find(directory); at != std::string::npos;
       at = text.find(directory, at)) {
    text.replace(at, directory.size(), "<dir>");
  }
  return text;
}

constexpr const char* kBanner = "Tarnwick(tm) 7.2.1  BASIC compiler for 32-bit Windows\n";

TEST(Diagnostics, ErrorAtColumnOne) {
  TempDirectory directory;
  // The comment behind 3.5 is missing from the quoted statement, and the mark stands at its first
  // column.
  const auto run = compile({{"main.bas", "' first\n3.5 ' number\n"}});
  EXPECT_EQ(stable(run.output), std::string(kBanner) +
                                    "Compiling main.bas to main.exe\n"
                                    "\n"
                                    "In <dir>\\main.bas: Line 2\n"
                                    "ERROR Expected code, but got 3.5\n"
                                    "3.5\n"
                                    "^-error\n"
                                    "\n"
                                    "1 source code lines in # seconds\n"
                                    "1 basic statements with 0 resources\n"
                                    "0 symbols, 0 declares, 0 GUI objects\n");
  EXPECT_EQ(run.exitCode, 2);
}

TEST(Diagnostics, ErrorInAnIncludedFile) {
  TempDirectory directory;
  const auto run = compile({{"main.bas", "$INCLUDE \"sub.inc\"\nSHOW not reached"},
                            {"sub.inc", "\n  $FASTFOR   junk\n"}});
  // Without a "Compiling" line to end, the report follows an empty line of its own.
  EXPECT_EQ(stable(run.output), std::string(kBanner) +
                                    "\n\n"
                                    "In sub.inc: Line 2\n"
                                    "ERROR Expected end of statement\n"
                                    "$FASTFOR   junk\n"
                                    "        ^-error\n"
                                    "\n"
                                    "2 source code lines in # seconds\n"
                                    "2 basic statements with 0 resources\n"
                                    "0 symbols, 0 declares, 0 GUI objects\n");
}

TEST(Diagnostics, WarningThenError) {
  TempDirectory directory;
  // The warning does not stop the compile: the "Compiling" line and a second report follow it. The
  // colon inside the unclosed text starts no new statement, which leaves three: the $INCLUDE and
  // two SHOWs. The quoted line holds both SHOWs, and the mark after 9 columns points to the start
  // of the second one, not to its quote.
  const auto run =
      compile({{"main.bas", "$INCLUDE \"VOVOZO.INC\"\nSHOW a : SHOW \"b:c"}, {"VOVOZO.INC", ""}});
  EXPECT_EQ(stable(run.output), std::string(kBanner) +
                                    "\n\n"
                                    "In <dir>\\main.bas: Line 1\n"
                                    " WARNING $INCLUDE \"VOVOZO.INC\"\n"
                                    "$INCLUDE \"VOVOZO.INC\"\n"
                                    "                     ^-error\n"
                                    "Compiling main.bas to main.exe\n"
                                    "\n"
                                    "In <dir>\\main.bas: Line 2\n"
                                    "ERROR Missing close quote\n"
                                    "SHOW a : SHOW \"b:c\n"
                                    "         ^-error\n"
                                    "\n"
                                    "2 source code lines in # seconds\n"
                                    "3 basic statements with 0 resources\n"
                                    "0 symbols, 0 declares, 0 GUI objects\n");
  EXPECT_EQ(run.exitCode, 1);
}

TEST(Diagnostics, StatisticsSecondsAreCutToFiveCharacters) {
  // The number is written with three decimals and then cut, not rounded: 123.456 gives "123.4",
  // where rounding would give 123.5. For 12345.6 the cut falls just before the point. Zero and
  // negative times both give a plain "0".
  const std::vector<std::pair<double, const char*>> cases{
      {0, "0"},           {1.5, "1.500"},     {0.0123, "0.012"},
      {123.456, "123.4"}, {12345.6, "12345"}, {-3, "0"},
  };
  for (const auto& [seconds, text] : cases) {
    EXPECT_EQ(tarn::driver::statisticsSeconds(seconds), text) << seconds;
  }
}

// Stands in for an assembler that has already placed its symbols. Names it does not know get no
// value.
class Addresses : public tarn::testing::RecordingBackend {
 public:
  Addresses() : RecordingBackend(&lines_) {}
  std::optional<std::uint32_t> coffSymbolValue(std::string_view name) const override {
    // Eight hexadecimal digits, to show that the listing keeps the last six: 345678.
    if (name == "coffsym") return 0x12345678u;
    return {};
  }
  std::optional<std::uint32_t> labelValue(std::string_view name) const override {
    // A procedure's label carries the prefix S$, so the listing has to add it to find the address
    // of Proc.
    if (name == "S$Proc") return 0x40u;
    if (name == "start") return 0u;
    return {};
  }

 private:
  std::vector<std::string> lines_;
};

TEST(Diagnostics, SymbolListingColumns) {
  using tarn::frontend::SymbolRecord;
  // Longer than the name column: the listing cuts it to 42 characters, and the type follows
  // without a space.
  const std::string longName(50, 'n');
  // For a procedure the size column shows the number of parameters, so Proc gets 2 and coffsym,
  // with an empty signature, gets 0.
  const tarn::frontend::Signature twoParameters{
      tarn::frontend::ProcedureKind::Sub, {}, {{"a", "LONG"}, {"b", "LONG"}}};
  // twError and T.x must not appear in the output: the first is marked as unlisted, the second is
  // a member of the type itself. The member v.x of the variable v is listed, with its offset 0 at
  // the end of the row.
  const std::deque<SymbolRecord> symbols{
      SymbolRecord::unlisted("twError", "LONG", 4),
      SymbolRecord::member("T.x", "LONG", 4, "dd", 0),
      {"v", "T", 4, "TYPE", true},
      SymbolRecord::member("v.x", "LONG", 4, "dd", 0),
      {longName, "DOUBLE", 8, "qword", true},
      SymbolRecord::array("arr", "LONG", 4),
      SymbolRecord::procedure("coffsym", {}),
      SymbolRecord::procedure("Proc", twoParameters),
      SymbolRecord::label("start", 0),
  };
  std::ostringstream out;
  tarn::driver::Diagnostics diagnostics(out);
  Addresses addresses;
  diagnostics.listing(symbols, &addresses);
  const std::string columns = "                          ";
  EXPECT_EQ(out.str(),
            "Symbol Table                              Type            Size    Value\n"
            "v                                         T               4       FFFFFF A\n"
            "v.x                                       LONG            4       FFFFFF 0\n" +
                std::string(42, 'n') +
                "DOUBLE          8       FFFFFF A\n"
                "arr                                       LONG            4       FFFFFF \n"
                "coffsym                                   SUB             0       345678 -\n"
                "Proc                                      SUB             2       000040 -\n"
                "start                                     LABEL           0       -\n");
}

}  // namespace
