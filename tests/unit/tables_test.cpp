/*
 * Tests the helpers that split text into lines, sections and fields on small strings, then uses
 * them on the embedded tables. For those it fixes the counts and some entries at known places, so
 * a lost or added line shows up.
 */
#include "tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tarn::tables::Lines;

TEST(TableReader, SplitsLinesSectionsAndFields) {
  // CR LF and LF alike; a last line without a line end counts, a final line end adds
  // no empty line; empty lines inside stay.
  EXPECT_EQ(tarn::tables::linesOf("a\r\n\nb\n"), (Lines{"a", "", "b"}));
  EXPECT_EQ(tarn::tables::linesOf("a\nb"), (Lines{"a", "b"}));
  EXPECT_EQ(tarn::tables::linesOf(""), Lines{});
  // Separator lines belong to no section, and two in a row leave an empty one between them.
  const auto sections = tarn::tables::sectionsOf("h\nx\n#\n#\ny\r\n", "#");
  ASSERT_EQ(sections.size(), 3u);
  EXPECT_EQ(sections[0], (Lines{"h", "x"}));
  EXPECT_EQ(sections[1], Lines{});
  EXPECT_EQ(sections[2], Lines{"y"});
  EXPECT_EQ(tarn::tables::sectionsOf("a\n\nb\nc", "").back(), (Lines{"b", "c"}));
  EXPECT_EQ(tarn::tables::fieldsOf("a;;b;c", ';'), (Lines{"a", "", "b", "c"}));
  // With a limit of 2 the last field keeps the rest, separators included.
  EXPECT_EQ(tarn::tables::fieldsOf("a;b;c;d", ';', 2), (Lines{"a", "b;c;d"}));
  // Empty text is one empty field, whereas linesOf gives no lines for it.
  EXPECT_EQ(tarn::tables::fieldsOf("", ';'), Lines{""});
}

TEST(Tables, ExternalNamesComeInEightGroupsOfTheRightSize) {
  const auto groups = tarn::tables::sectionsOf(tarn::tables::externalNames, "");
  const std::vector<size_t> sizes{164, 78, 26, 3, 11, 24, 6, 3};
  // Must hold before the loop, which indexes groups by the expected sizes.
  ASSERT_EQ(groups.size(), sizes.size());
  for (size_t i = 0; i < sizes.size(); ++i) EXPECT_EQ(groups[i].size(), sizes[i]) << i;
  EXPECT_EQ(groups[0].front(), "_array0@0");
  EXPECT_EQ(groups[6].back(), "_sqlite_freemem@4");
  EXPECT_EQ(groups[7].back(), "_DeleteObject@4");
}

TEST(Tables, RuntimeGlobalsAndDataTemplateAgree) {
  const auto globals = tarn::tables::linesOf(tarn::tables::runtimeGlobals);
  ASSERT_EQ(globals.size(), 74u);
  EXPECT_EQ(globals.front(), "bufaddr");
  EXPECT_EQ(globals.back(), "twConsole");
  const auto tmpl = tarn::tables::linesOf(tarn::tables::runtimeData);
  ASSERT_EQ(tmpl.size(), 50u);
  EXPECT_EQ(tmpl.front(), ".DATA");
  // Fixes the place of the sixteenth line, which a line inserted before it would shift.
  EXPECT_EQ(tmpl[15], "twICON db \"AppIco\",0,0");
  EXPECT_EQ(tmpl.back(), ".CODE");
}

}  // namespace
