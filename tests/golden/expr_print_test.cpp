// PRINT: items separated by ";", the line end, ELSE ending the list, escapes and the
// warning for a program without a console.
#include <gtest/gtest.h>

#include "expr_fixture.h"

namespace tarn::golden::expr {
namespace {

TEST(PrintLines, ItemsAndTheLineEnd) {
  // The constants are named after the columns of the opening quotes, 7 and 12. The semicolon after
  // the last item keeps "call printcrlf" out of the listing.
  const std::string a = textConstant(7);
  const std::string b = textConstant(12);
  EXPECT_EQ(
      lines("PRINT \"a\"; \"b\";\n"),
      (Lines{".DATA", a + " db \"a\",0", ".CODE", "lea esi," + a, "mov ecx,1", "call printtext",
             ".DATA", b + " db \"b\",0", ".CODE", "lea esi," + b, "mov ecx,1", "call printtext"}));
  // A string goes straight to printtext, while a number is first turned into text by hSTR$. With
  // no semicolon at the end, the line end follows.
  EXPECT_EQ(lines("PRINT s; x\n"),
            (Lines{"mov esi,s.loc", "mov ecx,s.len", "call printtext", "mov eax,x", "mov ecx,1",
                   "call hSTR$", "call printtext", "call printcrlf"}));
  EXPECT_EQ(lines("PRINT\n"), (Lines{"call printcrlf"}));
  EXPECT_EQ(lines("$ESCAPECHARS ON\nPRINT s\n"),
            (Lines{"mov esi,s.loc", "mov ecx,s.len", "call hESCAPE", "call printtext",
                   "call printcrlf"}));
}

TEST(PrintLines, ElseEndsTheList) {
  // The expected lines must appear as one unbroken run, which proves that the line end is written
  // before ".ELSE" and that ELSE is not read as another item.
  const Lines printed = lines("IF x THEN PRINT s ELSE PRINT t\n");
  const Lines expected = {"mov esi,s.loc", "mov ecx,s.len", "call printtext", "call printcrlf",
                          ".ELSE"};
  EXPECT_NE(std::search(printed.begin(), printed.end(), expected.begin(), expected.end()),
            printed.end());
}

TEST(PrintLines, WarnsWithoutAConsole) {
  // Compiled directly, since Run::body() finds the main routine by "inc twConsole" and returns
  // nothing for a program without a console.
  const auto gui = compile("DIM s AS STRING\nPRINT s\n");
  EXPECT_EQ(gui->exitCode, 1);
  EXPECT_NE(gui->output.find(" WARNING PRINT without CONSOLE; need prior SHOWCONSOLE"),
            std::string::npos);
  EXPECT_EQ(compile("$APPTYPE CONSOLE\nDIM s AS STRING\nPRINT s\n")->exitCode, 0);
}

}  // namespace
}  // namespace tarn::golden::expr
