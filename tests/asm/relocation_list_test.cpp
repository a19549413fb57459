// The packed relocation list reads back every relocation as it was added, at the
// boundaries of its seven-bit groups and at the largest values a module holds.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "object_module.h"

namespace tarn::assembler {
namespace {

TEST(RelocationList, ReadsBackWhatWasAdded) {
  const std::vector<Relocation> added = {
      {0, 0, kRelocDir32},          {127, 63, kRelocRel32},
      {128, 64, kRelocDir32},       {255, 8191, kRelocRel32},
      {16639, 8192, kRelocDir32},   {0x7FFFFFFF, kMaxSymbols - 1, kRelocRel32},
      {0xFFFFFFFC, 1, kRelocDir32}, {12, 2, kRelocRel32},  // an earlier field: the distance wraps
  };
  RelocationList list;
  for (const Relocation& relocation : added) list.push_back(relocation);
  EXPECT_EQ(list.size(), added.size());
  std::vector<Relocation> read;
  list.forEach([&](const Relocation& relocation) { read.push_back(relocation); });
  ASSERT_EQ(read.size(), added.size());
  for (size_t k = 0; k < added.size(); ++k) {
    EXPECT_EQ(read[k].offset, added[k].offset) << k;
    EXPECT_EQ(read[k].symbolIndex, added[k].symbolIndex) << k;
    EXPECT_EQ(read[k].type, added[k].type) << k;
  }
}

TEST(RelocationList, RefusesATypeItCannotPack) {
  RelocationList list;
  EXPECT_THROW(list.push_back({0, 0, 7}), std::invalid_argument);
  EXPECT_EQ(list.size(), 0u);
}

}  // namespace
}  // namespace tarn::assembler
