// The packed relocation list reads back every relocation as it was added, at the
// boundaries of its distance and number fields and at the largest values a module
// holds.
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "object_module.h"

namespace tarn::assembler {
namespace {

TEST(RelocationList, ReadsBackWhatWasAdded) {
  const std::vector<Relocation> added = {
      {0, 0, kRelocDir32},
      {253, 63, kRelocRel32},           // the largest distance a pair holds
      {507, 64, kRelocDir32},           // one more: a word of distance first
      {507, 8191, kRelocRel32},         // the same field again
      {16'778'023, 8192, kRelocDir32},  // a distance of 2^24 + 300: two words of distance
      {0x7FFFFFFF, kMaxSymbols - 1, kRelocRel32},  // a number of more than 24 bits
      {0xFFFFFFFC, 1, kRelocDir32},
      {12, 2, kRelocRel32},  // an earlier field: the distance wraps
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
  RelocationList relocations;
  EXPECT_THROW(relocations.push_back({0, 0, 7}), std::invalid_argument);
  EXPECT_EQ(relocations.size(), 0u);
}

// The fixups' numbers are name ids: every 32-bit value reads back.
TEST(RelocationList, FieldsHoldAnyNumber) {
  FieldList fields;
  fields.push_back(4, 0xFFFFFFFF);
  fields.push_back(8, 0x01000000);
  fields.push_back(9, 5);
  std::vector<std::pair<uint32_t, uint32_t>> read;
  fields.forEach([&](uint32_t offset, uint32_t number) { read.emplace_back(offset, number); });
  EXPECT_EQ(read,
            (std::vector<std::pair<uint32_t, uint32_t>>{{4, 0xFFFFFFFF}, {8, 0x01000000}, {9, 5}}));
}

}  // namespace
}  // namespace tarn::assembler
