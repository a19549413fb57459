// Object files written by the assembler, read back by llvm-readobj and llvm-objdump
// and linked by lld-link.
#include <gtest/gtest.h>

#include <sstream>

#include "assembly.h"

namespace tarn::assembler::testing {
namespace {

// Each expected line must appear, trimmed, after the previous one.
void expectLinesInOrder(const std::string& output, const std::vector<std::string>& lines) {
  // One stream serves all the expected lines, so the search goes on where the last match ended.
  // Lines in between may be anything, and a repeated text such as "RawDataSize: 0" is tied to its
  // section by the name expected before it.
  std::istringstream stream(output);
  std::string line;
  for (const std::string& expected : lines) {
    bool found = false;
    while (!found && std::getline(stream, line)) {
      // Only leading spaces are dropped; the rest must match to the end of the line.
      const size_t first = line.find_first_not_of(' ');
      found = first != std::string::npos && line.substr(first) == expected;
    }
    EXPECT_TRUE(found) << "missing, or out of order: " << expected << "\nin:\n" << output;
    // After a miss the stream is used up, so the remaining lines would fail too and bury the first
    // message.
    if (!found) return;
  }
}

std::string readObject(const std::string& path) {
  // Error output is merged in, so a reader's complaint shows up in the failure message.
  return run("llvm-readobj --file-headers --sections --relocations --symbols " + path + " 2>&1")
      .output;
}

// Data items of 7, 8 and 9 characters, a runtime global, a forward reference to a data
// item and to a label, an external call; 21 bytes of code.
constexpr std::string_view kProgram =
    ".DATA\n"
    "shortnm dd 1\n"
    "eightchr dd 2\n"
    "ninechars dd 3\n"
    "bufaddr dd 0\n"
    ".CODE\n"
    "mov eax,later\n"
    "call hLEN\n"
    "jmp target\n"
    "nop\n"
    "target:\n"
    "mov eax,ninechars\n"
    ".DATA\n"
    "later dd 5\n";

// Checks the layout field by field. A change to kProgram or to the directive moves the offsets,
// sizes and symbol indices expected below.
TEST(ObjectFile, HeadersRelocationsAndSymbolsReadBack) {
  ScratchDirectory dir;
  Assembler assembler;
  assembler.emit(kProgram);
  assembler.appendDirective("-entry:twStart ");
  ASSERT_TRUE(assembler.writeObject(dir.file("p.obj"))) << assembler.errorText();
  // The raw data starts at 180 because the 20-byte file header is followed by four section headers
  // of 40 bytes. The string table takes 14 bytes: 4 for its size and 10 for "ninechars" with its
  // terminating 0. The jump to target needs no relocation, so three remain, at the operand fields
  // of the two moves and the call.
  const std::string output = readObject(dir.file("p.obj"));
  // .text: 21 bytes padded to 22 at 180, 3 relocations (30 bytes); .data: 20 bytes at
  // 232; .drectve: 15 bytes declared at 252 and 16 written, so the symbols start at 268.
  expectLinesInOrder(output, {
                                 "Machine: IMAGE_FILE_MACHINE_I386 (0x14C)",
                                 "SectionCount: 4",
                                 "TimeDateStamp: 2005-08-01 00:28:45 (0x42ED6CBD)",
                                 "PointerToSymbolTable: 0x10C",
                                 "SymbolCount: 6",
                                 "StringTableSize: 14",
                                 "Name: .text (2E 74 65 78 74 00 00 00)",
                                 "VirtualSize: 0x0",
                                 "RawDataSize: 22",
                                 "PointerToRawData: 0xB4",
                                 "PointerToRelocations: 0xCA",
                                 "RelocationCount: 3",
                                 "Characteristics [ (0x60500020)",
                                 "Name: .data (2E 64 61 74 61 00 00 00)",
                                 "VirtualSize: 0x16",
                                 "RawDataSize: 20",
                                 "PointerToRawData: 0xE8",
                                 "RelocationCount: 0",
                                 "Characteristics [ (0xC0500040)",
                                 "Name: .bss (2E 62 73 73 00 00 00 00)",
                                 "VirtualSize: 0x2A",
                                 "RawDataSize: 0",
                                 "PointerToRawData: 0x0",
                                 "Characteristics [ (0xC0500080)",
                                 "Name: .drectve (2E 64 72 65 63 74 76 65)",
                                 "VirtualSize: 0x2A",
                                 "RawDataSize: 15",
                                 "PointerToRawData: 0xFC",
                                 "Characteristics [ (0xA00)",
                                 "0x1 IMAGE_REL_I386_DIR32 later (4)",
                                 "0x6 IMAGE_REL_I386_REL32 _hLEN@0 (5)",
                                 "0x11 IMAGE_REL_I386_DIR32 ninechars (2)",
                             });
  const std::vector<std::vector<std::string>> symbols = {
      {"Name: shortnm", "Value: 0", "Section: .data (2)", "StorageClass: Static (0x3)"},
      {"Name: eightchr", "Value: 4", "Section: .data (2)", "StorageClass: Static (0x3)"},
      {"Name: ninechars", "Value: 8", "Section: .data (2)", "StorageClass: Static (0x3)"},
      {"Name: _bufaddr", "Value: 12", "Section: .data (2)", "StorageClass: External (0x2)"},
      {"Name: later", "Value: 16", "Section: .data (2)", "StorageClass: Static (0x3)"},
      {"Name: _hLEN@0", "Value: 0", "Section: IMAGE_SYM_UNDEFINED (0)",
       "ComplexType: Function (0x2)", "StorageClass: External (0x2)"},
  };
  // Each symbol is searched from the top of the output, so this does not check their order. The
  // indices in the relocation lines above do that for later, _hLEN@0 and ninechars.
  for (const auto& symbol : symbols) expectLinesInOrder(output, symbol);

  // The forward jump lands on target: displacement 0x10 - 0xF = 1.
  const auto disassembly = run("llvm-objdump -d -r " + dir.file("p.obj"));
  // The jump is at 0xA, after two instructions of 5 bytes, and ends at 0xF. The nop there is the
  // one byte jumped over.
  EXPECT_NE(disassembly.output.find("a: e9 01 00 00 00"), std::string::npos) << disassembly.output;
}

// The 8-character name is stored in the record without a terminating 0; the 9-character
// one is the first name of the string table, at offset 4.
TEST(ObjectFile, ShortNamesInlineLongNamesInTheStringTable) {
  ScratchDirectory dir;
  Assembler assembler;
  assembler.emit(".DATA\neightchr dd 2\nninechars dd 3\n");
  ASSERT_TRUE(assembler.writeObject(dir.file("n.obj")));
  // The dump becomes one string with two hex digits per byte, so the positions below are byte
  // offsets times two.
  const auto bytes = run("od -An -tx1 -v " + dir.file("n.obj") + " | tr -d ' \\n'").output;
  // Without code, relocations or directives, the 8 data bytes directly follow the 180 bytes of
  // headers, and the symbols come next.
  const std::string symbols = bytes.substr(2 * (180 + 8));
  EXPECT_EQ(symbols.substr(0, 16), "6569676874636872");   // "eightchr"
  // A symbol record is 18 bytes, so the second starts at digit 36. Four zero bytes in place of a
  // name say that a string table offset follows, low byte first.
  EXPECT_EQ(symbols.substr(36, 16), "0000000004000000");  // string table offset 4
  // Two records end at digit 72. The size 0x0e counts its own 4 bytes, 9 characters and the 0. The
  // comparison runs to the end of the file, so nothing may follow the table.
  EXPECT_EQ(symbols.substr(72),
            "0e0000006e696e656368617273"
            "00");
}

// Beyond 65 534 relocations the count moves into a first relocation record, which
// counts itself; the readers then find every relocation.
TEST(ObjectFile, RelocationCountOverflowKeepsEveryRelocation) {
  ScratchDirectory dir;
  Assembler assembler;
  std::string program = ".DATA\nv dd 0\n.CODE\n";
  // Each push takes 6 bytes and one relocation, which gives 420000 bytes of code and 70001 records
  // of 10 bytes with the counting one. The .data contents therefore start at 180 + 420000 + 700010
  // = 1120190, or 0x1117BE.
  for (int i = 0; i < 70000; ++i) program += "push v\n";
  assembler.emit(program);
  ASSERT_TRUE(assembler.writeObject(dir.file("r.obj")));
  const std::string output = readObject(dir.file("r.obj"));
  // The 16-bit count field stays at its maximum, 65535, and the characteristics gain the bit
  // 0x01000000, which tells readers to take the real count from the first record.
  expectLinesInOrder(output, {"Name: .text (2E 74 65 78 74 00 00 00)", "RelocationCount: 65535",
                              "Characteristics [ (0x61500020)",
                              "Name: .data (2E 64 61 74 61 00 00 00)", "PointerToRawData: 0x" + [] {
                                std::ostringstream hexValue;
                                hexValue << std::uppercase << std::hex
                                         << 180 + 6 * 70000 + 10 * 70001;
                                return hexValue.str();
                              }()});
  size_t relocations = 0;
  // Stepping on by one character keeps find from returning the same match again. The space after v
  // ends the symbol's name.
  for (size_t at = 0; (at = output.find("IMAGE_REL_I386_DIR32 v ", at)) != std::string::npos;
       ++at) {
    ++relocations;
  }
  EXPECT_EQ(relocations, 70000u);
}

// A module without linker directives still gets a well-formed, empty .drectve.
TEST(ObjectFile, LinksWithoutWarnings) {
  ScratchDirectory dir;
  Assembler assembler;
  assembler.emit(".DATA\nv dd 7\n.CODE\nmov eax,v\nret\n");
  // The entry point is offset 0 of .text. On x86 the linker puts an underscore before the name
  // given to -entry, so start finds _start.
  assembler.createSymbol("_start", 0, kSectionText, kTypeFunction, kClassExternal);
  ASSERT_TRUE(assembler.writeObject(dir.file("m.obj")));
  expectLinesInOrder(readObject(dir.file("m.obj")),
                     {"Name: .drectve (2E 64 72 65 63 74 76 65)", "RawDataSize: 0"});
  // The linker runs inside the scratch directory, so the image it writes lands there too. Its
  // warnings are merged into the output, which must stay empty.
  const auto linked = run("cd " + dir.path().string() +
                          " && lld-link -nologo -machine:x86 -safeseh:no -subsystem:console"
                          " -entry:start m.obj 2>&1");
  EXPECT_EQ(linked.status, 0);
  EXPECT_EQ(linked.output, "");
}

// A reference can be judged only when the object is written, since a definition may still follow,
// as later does in kProgram. The failure therefore shows in writeObject, and with two undefined
// names the message holds just the first.
TEST(ObjectFile, UndefinedReferencesWriteNoFile) {
  ScratchDirectory dir;
  const std::pair<const char*, const char*> cases[] = {
      {".CODE\njmp nowhere\n", "nowhere ;undefined symbol"},
      {".CODE\nmov eax,nothing\n", "nothing ;undefined symbol"},
      {".CODE\njmp first\njmp second\n", "first ;undefined symbol"},
  };
  for (const auto& [program, message] : cases) {
    Assembler assembler;
    assembler.emit(program);
    EXPECT_FALSE(assembler.writeObject(dir.file("u.obj")));
    EXPECT_EQ(assembler.errorText(), message);
    // The three programs share one path, so a file left behind by one of them would also fail the
    // check of the next.
    EXPECT_FALSE(std::filesystem::exists(dir.file("u.obj")));
  }
}

}  // namespace
}  // namespace tarn::assembler::testing
