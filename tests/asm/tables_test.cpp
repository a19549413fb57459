// The assembler's tables: the instruction tables read without a fault, every register
// and mnemonic is a reserved word, and the COFF header template holds its fixed fields.
#include "tables.h"

#include <gtest/gtest.h>

#include <set>

#include "coff_writer.h"
#include "instruction_set.h"

namespace tarn::assembler {
namespace {

TEST(Tables, InstructionTablesReadCleanly) {
  const InstructionSet& set = InstructionSet::builtIn();
  // Comparing with an empty list, not just its size, makes a failure print the messages
  // themselves.
  EXPECT_EQ(set.problems(), std::vector<std::string>{});
  // The argument is an operand count, 0 to 2. An empty table would have no problems to report
  // either, so each count must also yield mnemonics.
  EXPECT_GT(set.mnemonics(0).size(), 0u);
  EXPECT_GT(set.mnemonics(1).size(), 0u);
  EXPECT_GT(set.mnemonics(2).size(), 0u);
}

TEST(Tables, RegistersComeFirstInEncodingOrder) {
  const InstructionSet& set = InstructionSet::builtIn();
  // The column is the register's number in machine code, so the order matters: column 4 is ESP, SP
  // or AH depending on the row.
  const char* groups[3][8] = {{"EAX", "ECX", "EDX", "EBX", "ESP", "EBP", "ESI", "EDI"},
                              {"AX", "CX", "DX", "BX", "SP", "BP", "SI", "DI"},
                              {"AL", "CL", "DL", "BL", "AH", "CH", "DH", "BH"}};
  const int sizes[3] = {4, 2, 1};
  for (int group = 0; group < 3; ++group) {
    for (int number = 0; number < 8; ++number) {
      const auto reg = set.findRegister(groups[group][number]);
      ASSERT_TRUE(reg) << groups[group][number];
      EXPECT_EQ(reg->number, number) << groups[group][number];
      EXPECT_EQ(reg->size, sizes[group]) << groups[group][number];
    }
  }
  // The lookup must come back empty for the x87 stack's name and for a mnemonic.
  EXPECT_FALSE(set.findRegister("ST"));
  EXPECT_FALSE(set.findRegister("MOV"));
}

TEST(Tables, EveryRegisterAndMnemonicIsReserved) {
  const InstructionSet& set = InstructionSet::builtIn();
  // The set drops duplicates, which the size comparison at the end of the test relies on.
  const std::set<std::string> reserved(set.reservedWords().begin(), set.reservedWords().end());
  for (int operands = 0; operands < 3; ++operands) {
    for (const std::string& mnemonic : set.mnemonics(operands)) {
      EXPECT_EQ(reserved.count(mnemonic), 1u) << mnemonic;
    }
  }
  for (const std::string& word : set.reservedWords()) {
    EXPECT_EQ(word.find_first_of("abcdefghijklmnopqrstuvwxyz "), std::string::npos)
        << word << ": the front end compares upper-case words";
  }
  EXPECT_EQ(set.reservedWords().size(), reserved.size()) << "a reserved word is listed twice";
}

TEST(Tables, HeaderTemplateHoldsTheFixedFields) {
  const std::vector<uint8_t>& image = headerTemplate();
  // A 20-byte file header and four 40-byte section headers make 180. The reads below have no
  // bounds check of their own, so a wrong size must stop the test here.
  ASSERT_EQ(image.size(), 180u);
  // Reads a little-endian number from its highest byte down: 4C 01 gives 0x01, then 0x014C.
  const auto field = [&](size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | image[at + i];
    return value;
  };
  EXPECT_EQ(field(0, 2), 0x14Cu);
  EXPECT_EQ(field(2, 2), 4u);
  EXPECT_EQ(field(4, 4), 0x42ED6CBDu);
  EXPECT_EQ(std::string(image.begin() + 20, image.begin() + 25), ".text");
  EXPECT_EQ(std::string(image.begin() + 140, image.begin() + 148), ".drectve");
  // The flags are the last four bytes of a section header, at offset 36, and the headers start at
  // 20, 60, 100 and 140.
  EXPECT_EQ(field(20 + 36, 4), 0x60500020u);
  EXPECT_EQ(field(60 + 36, 4), 0xC0500040u);
  EXPECT_EQ(field(100 + 36, 4), 0xC0500080u);
  EXPECT_EQ(field(140 + 36, 4), 0x00000A00u);
}

}  // namespace
}  // namespace tarn::assembler
