#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tables.h"

namespace {

std::vector<std::vector<std::string>> groupsOf(std::string_view table) {
  std::vector<std::vector<std::string>> groups(1);
  std::istringstream lines{std::string(table)};
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) {
      groups.emplace_back();
    } else {
      groups.back().push_back(line);
    }
  }
  return groups;
}

}  // namespace

TEST(Tables, ExternalNamesComeInEightGroupsOfTheRightSize) {
  const auto groups = groupsOf(tarn::tables::tarn_res1);
  const std::vector<size_t> sizes{164, 78, 26, 3, 11, 24, 6, 3};
  ASSERT_EQ(groups.size(), sizes.size());
  for (size_t i = 0; i < sizes.size(); ++i) EXPECT_EQ(groups[i].size(), sizes[i]) << i;
  EXPECT_EQ(groups[0].front(), "_array0@0");
  EXPECT_EQ(groups[6].back(), "_sqlite_freemem@4");
  EXPECT_EQ(groups[7].back(), "_DeleteObject@4");
}

TEST(Tables, RuntimeGlobalsAndDataTemplateAgree) {
  const auto globals = groupsOf(tarn::tables::tarn_res2).front();
  ASSERT_EQ(globals.size(), 74u);
  EXPECT_EQ(globals.front(), "bufaddr");
  EXPECT_EQ(globals.back(), "twConsole");
  const auto tmpl = groupsOf(tarn::tables::tarn_res8).front();
  ASSERT_EQ(tmpl.size(), 50u);
  EXPECT_EQ(tmpl.front(), ".DATA");
  EXPECT_EQ(tmpl[15], "twICON db \"AppIco\",0,0");
  EXPECT_EQ(tmpl.back(), ".CODE");
}
