// The fixed machine-code lines: the bytes a line carries to the assembler are the bytes
// its text assembles to, and the text is the line the generated code has always shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assembler.h"
#include "code_snippets.h"

namespace {

namespace code = tarn::frontend::code;

std::vector<uint8_t> assembled(std::string_view text) {
  tarn::assembler::Assembler assembler;
  assembler.emit(".CODE");
  assembler.emit(text);
  EXPECT_FALSE(assembler.failed()) << assembler.errorText();
  return assembler.text();
}

TEST(CodeLines, BytesAreWhatTheTextAssemblesTo) {
  for (const code::Line& line :
       {code::kPushEax, code::kPushEcxEsi, code::kXorEaxEax, code::kIntegerDivide,
        code::kMovzxEaxByteAtEbx599, code::kStoreEaxAtEbxPlus.with({64}),
        code::kReturnPopping.with({300 & 255, 300 >> 8}),
        code::kLoadEaxFromEspFar.withDword(0x12345), code::kStoreWordAtEbxPlus.with({22, 1, 0})}) {
    SCOPED_TRACE(std::string(line.text()));
    const std::vector<uint8_t> bytes(line.data().begin(), line.data().end());
    EXPECT_EQ(bytes, assembled(line.text()));
  }
}

TEST(CodeLines, TextsAsTheGeneratedCodeWritesThem) {
  EXPECT_EQ(code::kPushEcxEsi.text(), "dw 22097");
  EXPECT_EQ(code::kSignExtendAl.text(), "db 102,152,152");
  EXPECT_EQ(code::kLoadEaxFromEspFar.withDword(300).text(), "db 139,132,36,44,1,0,0");
  // An appended value keeps its low byte, as the assembler stores a byte item.
  EXPECT_EQ(code::kStoreEaxAtEspPlus.with({-4}).text(), "db 137,68,36,252");
}

}  // namespace
