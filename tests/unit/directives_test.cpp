/*
 * Compiles small BASIC sources from start to finish and compares what their SHOW statements
 * reported, and which error text the output holds, with the expected values. Most cases are table
 * rows handed to check. Tests that need several files, command-line arguments or the resource list
 * call compile directly. A TempDirectory must exist before the first compile of a test, because it
 * makes a scratch folder the current directory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compile_fixtures.h"

namespace {

using tarn::testing::compile;
using tarn::testing::errorLine;
using tarn::testing::TempDirectory;

struct DirectiveCase {
  const char* source;
  std::vector<std::string> shown;
  // An empty string means that no error text is expected. Words may be shown besides an error,
  // since statements ahead of the faulty one have already been handled.
  const char* error;
};

// Both comparisons are non-fatal, so one failing row does not hide the rows after it; the source
// is printed to tell them apart.
void check(const std::vector<DirectiveCase>& cases) {
  TempDirectory directory;
  for (const auto& test : cases) {
    const auto run = compile({{"main.bas", test.source}});
    EXPECT_EQ(run.shown, test.shown) << test.source;
    EXPECT_EQ(errorLine(run.output), test.error) << test.source;
  }
}

// Conditionals inside a skipped branch must still be counted. In the X and Y row the first $ELSE
// and $ENDIF belong to Y, so only SHOW d is reached. A stray $ELSE passes silently while a stray
// $ENDIF is an error, and a block still open at the end of the source is accepted.
TEST(Directives, Conditionals) {
  check({
      {"$DEFINE A\n$IFDEF A\nSHOW yes\n$ELSE\nSHOW no\n$ENDIF\nSHOW after", {"yes", "after"}, ""},
      {"$IFDEF A\nSHOW yes\n$ELSE\nSHOW no\n$ENDIF", {"no"}, ""},
      {"$IFNDEF A\nSHOW yes\n$ENDIF", {"yes"}, ""},
      {"$IFDEF X\n$IFDEF Y\nSHOW a\n$ELSE\nSHOW b\n$ENDIF\nSHOW c\n$ELSE\nSHOW d\n$ENDIF",
       {"d"},
       ""},
      {"$ifdef X\n$BOGUS\n$INCLUDE \"missing\"\n$endif", {}, ""},
      {"$DEFINE a\n$IFDEF A\nSHOW x\n$ENDIF", {}, ""},  // names are case-sensitive
      {"$ELSE\nSHOW a", {"a"}, ""},
      {"$ENDIF", {}, "Dangling $ENDIF"},
      {"$IFDEF", {}, "Expected $IFDEF, but got NULL"},
      {"$IFDEF X\n$IFNDEF\n$ENDIF\n$ENDIF\nSHOW z", {"z"}, ""},  // no name read when inactive
      {"$IFDEF A\nSHOW a : $ENDIF\nSHOW b", {}, ""},  // an inactive line is skipped whole
      {"$IFDEF A\n$ENDIF : SHOW b", {"b"}, ""},
  });
}

TEST(Directives, ConditionalNestingIsLimitedToSeven) {
  std::string seven, eight;
  for (int i = 0; i < 7; ++i) seven += "$IFNDEF X\n";
  // Copied before the $ENDIF lines are added to seven, so this string holds eight openings and no
  // closing line.
  eight = seven + "$IFNDEF X\n";
  for (int i = 0; i < 7; ++i) seven += "$ENDIF\n";
  // The pointers from c_str() refer to temporaries that live until the whole check call ends,
  // which is long enough for the rows.
  check({
      {(seven + "SHOW ok").c_str(), {"ok"}, ""},
      {eight.c_str(), {}, "$IFNDEF exceeds 7 nested levels"},
  });
}

// In a $DEFINE list only the last name receives the value: with A,B and the value x y, SHOW A B
// becomes A x y. Macro replacement does not stop at word ends, so NAME defined as 42 turns NAMES
// into 42S. A later definition of the same name wins.
TEST(Directives, DefinesAndMacros) {
  check({
      {"$DEFINE A 5\nSHOW A\n$IFDEF A\nSHOW d\n$ENDIF", {"5", "d"}, ""},
      {"$DEFINE A, B\n$IFDEF B\nSHOW b\n$ENDIF\nSHOW A B", {"b", "A B"}, ""},
      {"$DEFINE A,B  x y \nSHOW A B", {"A x y"}, ""},
      {"$DEFINE A 5\n$UNDEF A\nSHOW A\n$IFDEF A\nSHOW d\n$ENDIF", {"A"}, ""},
      {"$DEFINE A, B\n$UNDEF A , B\n$IFDEF A\nSHOW a\n$ENDIF\n$IFDEF B\nSHOW b\n$ENDIF", {}, ""},
      {"$MACRO NAME 42\nSHOW x = NAMES", {"x = 42S"}, ""},
      {"$MACRO M hello\n$MACRO M bye\nSHOW M", {"bye"}, ""},
      {"$MACRO M", {}, "Expected definition, but got NULL"},
      {"$MACRO", {}, "Expected $MACRO, but got NULL"},
      {"$DEFINE", {}, "Expected $DEFINE, but got NULL"},
      {"$DEFINE A,", {}, "Expected $DEFINE, but got NULL"},
      {"$UNDEF", {}, "Expected $UNDEF, but got NULL"},
      {"$UNDEF A BC", {}, "Expected end of statement"},
  });
}

TEST(Directives, ChainedMacrosCannotGrowALineWithoutBound) {
  std::string source;
  // Builds a to bb, b to cc and so on up to y to zz. After s the line holds 524,288 letters t, and
  // replacing those would give 1,048,576 letters u plus the SHOW. No definition line contains a
  // name that is already defined, so the definitions themselves stay short.
  for (char name = 'a'; name < 'z'; ++name) {
    source += "$MACRO " + std::string(1, name) + " " + std::string(2, char(name + 1)) + "\n";
  }
  // Each macro doubles the line: the 20th, t, would pass a mebibyte.
  check({{(source + "SHOW a").c_str(), {}, "Macro t makes the line too long"}});
}

TEST(Directives, Includes) {
  TempDirectory directory;
  auto run = compile({{"main.bas", "$INCLUDE \"inc.bas\"\nSHOW main"}, {"inc.bas", "SHOW inc"}});
  EXPECT_EQ(run.shown, (std::vector<std::string>{"inc", "main"}));
  run = compile({{"main.bas", "$INCLUDE \"nope.inc\""}});
  EXPECT_EQ(errorLine(run.output), "nope.inc not found");
  run = compile({{"main.bas", "$INCLUDE"}});
  EXPECT_EQ(errorLine(run.output), "Expected $INCLUDE, but got NULL");
  // Found only through the include directory prefix: opened under the prefixed name.
  run = compile({{"main.bas", "$INCLUDE \"x.inc\""}, {"lib/x.inc", "SHOW x\n$BAD"}},
                {"-Ilib/", "main.bas"});
  EXPECT_EQ(run.shown, std::vector<std::string>{"x"});
  EXPECT_NE(run.output.find("In lib/x.inc: Line 2\n"), std::string::npos) << run.output;
}

TEST(Directives, IncludeNestingIsLimitedToNine) {
  TempDirectory directory;
  std::map<std::string, std::string> files{{"main.bas", "$INCLUDE \"1\"\nSHOW main"}};
  // File 1 includes 2, and so on up to 9, which asks for 10. That tenth level is refused; once
  // file 9 holds a plain statement, the same chain ends at the limit and control returns to
  // main.bas.
  for (int level = 1; level <= 9; ++level) {
    files[std::to_string(level)] = "$INCLUDE \"" + std::to_string(level + 1) + "\"";
  }
  files["10"] = "SHOW deepest";
  auto run = compile(files);
  EXPECT_EQ(errorLine(run.output), "10 exceeds 9 include levels");
  files["9"] = "SHOW ninth";
  run = compile(files);
  EXPECT_EQ(run.shown, (std::vector<std::string>{"ninth", "main"}));
  EXPECT_EQ(errorLine(run.output), "");
}

// Switch arguments are accepted in any case and quoted in upper case in messages. A missing
// argument is quoted as nothing, which leaves the leading or double blank in the expected text.
// CONSOLE becomes a defined name through $APPTYPE, but CGI does not.
TEST(Directives, SwitchesAndOptions) {
  check({
      {"$SYMBOLTABLE MAYBE", {}, "MAYBE invalid argument"},
      {"$symboltable maybe", {}, "MAYBE invalid argument"},
      {"$ESCAPECHARS", {}, " invalid argument"},
      {"$TYPECHECK on\n$ARRAYPOS Off\n$DUPARGERR ON\n$DUPPROCERR OFF\n$EQUALPREC ON\nSHOW k",
       {"k"},
       ""},
      {"$SYMBOLTABLE ON extra", {}, "Expected end of statement"},
      {"$FASTFOR\n$X11\n$GUIOBJ\n$UPPERCASE\nSHOW k", {"k"}, ""},
      {"$FOO", {}, "$FOO unknown directive"},
      {"$foo bar", {}, "$FOO unknown directive"},
      {"$OPTION BOGUS", {}, "$OPTION BOGUS not supported"},
      {"$OPTION", {}, "$OPTION  not supported"},
      {"$OPTION DIM", {}, "Expected type, but got NULL"},
      {"$OPTION DIM integer\n$OPTION EXPLICIT\nSHOW k", {"k"}, ""},
      {"$APPTYPE console\n$IFDEF CONSOLE\nSHOW c\n$ENDIF", {"c"}, ""},
      {"$APPTYPE CGI\n$IFDEF CGI\nSHOW c\n$ENDIF", {}, ""},
      {"$APPTYPE", {}, "Expected $APPTYPE, but got NULL"},
      {"SHOW a\n$OPTIMIZE", {"a"}, "$OPTIMIZE not first"},
  });
}

TEST(Directives, Resources) {
  TempDirectory directory;
  const std::map<std::string, std::string> files{{"logo.bmp", "BM"}, {"res/icon.ico", "I"}};
  auto withMain = [&](const char* source) {
    auto all = files;
    all["main.bas"] = source;
    return all;
  };
  auto run = compile(withMain("$RESOURCE Logo AS \"logo.bmp\"\n$OPTION ICON \"icon.ico\""),
                     {"-Rres/", "main.bas"});
  // logo.bmp is found as written, while icon.ico exists only under the -R prefix and is recorded
  // with it. $OPTION ICON files its resource under the fixed name AppIco.
  EXPECT_EQ(run.resources, (std::vector<std::pair<std::string, std::string>>{
                               {"Logo", "logo.bmp"}, {"AppIco", "res/icon.ico"}}));
  EXPECT_NE(run.output.find("2 basic statements with 2 resources"), std::string::npos);
  const std::vector<std::pair<const char*, const char*>> errors{
      {"$RESOURCE Logo AS \"nope.bmp\"", "$RESOURCE nope.bmp not found"},
      {"$RESOURCE", "Expected $RESOURCE, but got NULL"},
      {"$RESOURCE Logo", "Expected AS, but got NULL"},
      {"$RESOURCE Logo IS x", "Expected AS, but got IS"},
      {"$RESOURCE Logo AS", "Expected $RESOURCE, but got NULL"},
  };
  for (const auto& [source, error] : errors) {
    EXPECT_EQ(errorLine(compile(withMain(source)).output), error) << source;
  }
}

}  // namespace
