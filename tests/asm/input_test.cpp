// Assembly input: line preparation, sections, data definitions, labels, directives and
// the structured pseudo-instructions.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "assembly.h"
#include "tables.h"

namespace tarn::assembler::testing {
namespace {

// The iterator constructor converts each int to a byte, so the tables can mix characters and
// numbers without casts.
std::vector<uint8_t> bytes(std::initializer_list<int> values) {
  return std::vector<uint8_t>(values.begin(), values.end());
}

// Searches by the name as the object file has it, so a runtime global needs its leading "_",
// unlike in labelValue, which takes the name written in the source. Gives nullptr when there is no
// such symbol.
const CoffSymbol* findSymbol(const Assembler& assembler, std::string_view name) {
  const auto& symbols = assembler.symbols();
  const auto found = std::find_if(symbols.begin(), symbols.end(), [&](const CoffSymbol& symbol) {
    return assembler.symbolName(symbol) == name;
  });
  return found == symbols.end() ? nullptr : &*found;
}

// The .text of a written object (resolved fixups included).
std::vector<uint8_t> writtenText(Assembler& assembler) {
  ScratchDirectory dir;
  const std::string path = dir.file("t.obj");
  // EXPECT is used because ASSERT needs a function that returns void. If writing fails, no file
  // can be read, the image stays empty and the size check below returns an empty result.
  EXPECT_TRUE(assembler.writeObject(path)) << assembler.errorText();
  std::ifstream file(path, std::ios::binary);
  std::vector<uint8_t> image((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
  // Keeps the header reads below inside the image; the last byte they touch is at offset 43.
  if (image.size() < 180) return {};
  // Reads a 32-bit little-endian number.
  const auto field = [&](size_t at) {
    return image[at] | image[at + 1] << 8 | image[at + 2] << 16 | image[at + 3] << 24;
  };
  // The first section header follows the 20-byte COFF file header. Its raw data size is at 20 + 16
  // = 36 and its file offset at 20 + 20 = 40; .text is the first section.
  const auto begin = image.begin() + field(40);
  return std::vector<uint8_t>(begin, begin + field(36));
}

struct DataCase {
  const char* line;
  std::vector<uint8_t> data;
};

// Integers keep the low bytes that fit: 300 is 12Ch, so a BYTE holds 2C. A number with a fraction
// becomes a 4-byte float under db as well as dd, so 1.5 gives 3FC00000h either way. TBYTE 0.5 has
// the exponent 16383 - 1 = 3FFEh and an explicit leading bit, hence 80 FE 3F at its end. WINDOW
// and TIMER lines add no bytes.
TEST(Input, DataDefinitionsGiveTheirBytes) {
  const DataCase cases[] = {
      {"twICON db \"AppIco\",0,0", bytes({'A', 'p', 'p', 'I', 'c', 'o', 0, 0})},
      {"twComma db \",\",0", bytes({',', 0})},
      {"s db \"a;b\",0 ; the comment goes", bytes({'a', ';', 'b', 0})},
      {"s db \"x\", 13 ,10", bytes({'x', 13, 10})},
      {"twCrLf db 13,10", bytes({13, 10})},
      {"b BYTE 300,-1", bytes({0x2C, 0xFF})},
      {"FPUsw WORD 0", bytes({0, 0})},
      {"w WORD 1234h", bytes({0x34, 0x12})},
      {"wID dd 0FFFFFFFFh", bytes({0xFF, 0xFF, 0xFF, 0xFF})},
      {"d DWORD 44,17h", bytes({44, 0, 0, 0, 0x17, 0, 0, 0})},
      {"twHex dd 3 DUP(?)", std::vector<uint8_t>(12, 0)},
      {"m dd 1,2 dup(0),3", bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0})},
      {"r dd 2 DUP(7)", bytes({7, 0, 0, 0, 7, 0, 0, 0})},
      {"f dd 1.5", bytes({0, 0, 0xC0, 0x3F})},
      {"f db 1.5", bytes({0, 0, 0xC0, 0x3F})},
      {"q QWORD 1.5", bytes({0, 0, 0, 0, 0, 0, 0xF8, 0x3F})},
      {"q qword 0", std::vector<uint8_t>(8, 0)},
      {"t TBYTE 0.5", bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x3F})},
      {"t REAL10 -2", bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0})},
      {"n FORNEXT 0", std::vector<uint8_t>(20, 0)},
      {"a ARRAY <>", std::vector<uint8_t>(84, 0)},
      {"s RAM <>", std::vector<uint8_t>(28, 0)},
      {"f FILE <>", std::vector<uint8_t>(28, 0)},
      {"w WINDOW <>", {}},
      {"t TIMER 0", {}},
  };
  // A new assembler for each row lets the rows reuse names such as f and s, which would otherwise
  // be rejected as already defined, and makes data() hold that row alone.
  for (const DataCase& c : cases) {
    Assembler assembler;
    assembler.emit(std::string(".DATA\n") + c.line);
    EXPECT_FALSE(assembler.failed()) << c.line << ": " << assembler.errorText();
    EXPECT_EQ(hex(assembler.data()), hex(c.data)) << c.line;
  }
}

// The text reported is the line as it was processed, not always as it was typed. The "?" of "x
// blob ?" has already become 0, and an operand rejected inside an invoke is reported with the push
// it expanded to. Names made by a record count as defined too: "buf2 RAM <>" already owns
// buf2.siz.
TEST(Input, RejectedLinesReportTheLineAndTheMessage) {
  const std::pair<const char*, const char*> cases[] = {
      {"mov eax,1", "mov eax,1 ;unknown ASM directive"},
      {".DATA\nx BLOB 0", "x BLOB 0 ;unknown type"},
      {".DATA\nx", "x ;unknown type"},
      {".DATA\nx dd name", "x dd name ;bad operand"},
      {".DATA\nx db \"open,0", "x db \"open,0 ;bad operand"},
      {".DATA?\nx blob ?", "x blob 0 ;unknown type"},
      {".CODE\ninvoke f,a b", "invoke f,a b ;bad operand"},
      {".CODE\ninvoke f,[esp]", "push [esp] ;bad operand"},
      {".CODE\n.ENDIF", ".ENDIF ;no open .IF"},
      {".CODE\n.ELSE", ".ELSE ;no open .IF"},
      {".CODE\nINCLUDE /nonexistent/x.asm", "INCLUDE /nonexistent/x.asm ;file not found"},
      // A name is defined once, as a code label or as a data item.
      {".CODE\nx:\nnop\nx:", "x: ;name already defined"},
      {".DATA\nx dd 0\ny dd 1\nx dd 2", "x dd 2 ;name already defined"},
      {".DATA\nx dd 0\n.CODE\nx: nop", "x: nop ;name already defined"},
      {".CODE\nx:\n.DATA\nx db 1", "x db 1 ;name already defined"},
      {".DATA\nbuf2 RAM <>\n.CODE\nbuf2.siz:", "buf2.siz: ;name already defined"},
  };
  for (const auto& [program, message] : cases) {
    Assembler assembler;
    assembler.emit(program);
    EXPECT_EQ(assembler.errorText(), message) << program;
  }
}

// The error outlasts the call that caused it: the nop before the bad line stays in .text, while
// the one after it and the one in the next emit add nothing. An assembler that has failed writes
// no object.
TEST(Input, TheFirstErrorStopsTheInput) {
  Assembler assembler;
  assembler.emit(".CODE\nnop\nbogus\nnop");
  assembler.emit("nop");
  EXPECT_EQ(assembler.errorText(), "bogus ;unknown opcode");
  EXPECT_EQ(hex(assembler.text()), "90");
  EXPECT_FALSE(assembler.writeObject("/nonexistent/never.obj"));
}

// Lines of one call may end with CR LF or LF; comments and blank lines vanish.
TEST(Input, LineEndsCommentsAndBlankLines) {
  Assembler assembler;
  assembler.emit(".CODE\r\n\r\n  ; only a comment\r\n\tnop ; one\nret\r\n");
  EXPECT_FALSE(assembler.failed()) << assembler.errorText();
  EXPECT_EQ(hex(assembler.text()), "90 C3");
}

// The runtime's data template: its items lie where their sizes put them, runtime
// globals are external with "_", other names static; ".DATA?" lands in .data.
TEST(Input, DataTemplateAssembles) {
  Assembler assembler;
  assembler.emit(tables::runtimeData);
  ASSERT_FALSE(assembler.failed()) << assembler.errorText();
  // The offsets depend on the sizes of all items before them, so changing one item in the template
  // moves every later entry. From _twB0 to twB1 is 144 - 116 = 28 bytes, the size of a RAM record.
  const std::pair<const char*, uint32_t> offsets[] = {
      {"_bufaddr", 0}, {"_buf2", 4},     {"_twB0", 116},  {"twB1", 144},
      {"_twB7", 312},  {"_twICON", 412}, {"_FPUsw", 420}, {"_twStdE", 464},
      {"_twIco", 468}, {"_twD0", 516},   {"_twHex", 532},
  };
  for (const auto& [name, offset] : offsets) {
    const CoffSymbol* symbol = findSymbol(assembler, name);
    ASSERT_NE(symbol, nullptr) << name;
    EXPECT_EQ(symbol->value, offset) << name;
    EXPECT_EQ(symbol->section, kSectionData) << name;
    // The expected storage class is derived from the name in the table: twB1, without "_", is the
    // static one.
    EXPECT_EQ(symbol->storageClass, name[0] == '_' ? kClassExternal : kClassStatic) << name;
  }
  // The total leaves 12 bytes after the start of _twHex: 532 + 12 = 544.
  EXPECT_EQ(assembler.data().size(), 544u);
  EXPECT_EQ(assembler.labelValue("buf2.loc"), 4u);
  EXPECT_EQ(assembler.labelValue("buf2.len"), 12u);
  EXPECT_EQ(assembler.labelValue("buf2.siz"), 16u);
  EXPECT_EQ(assembler.labelValue("twC0.len"), 40u);
  // A member that the record does not have gives no value rather than zero.
  EXPECT_EQ(assembler.labelValue("twC0.siz"), std::nullopt);
}

// Window records get member labels only; the bytes come from the next line.
TEST(Input, WindowTypesDefineMemberLabelsOnly) {
  // The pad puts f at 4, and its 31 dwords end at 4 + 124 = 128. MENU adds no bytes, so m and dlg
  // both start at 128. The name f can appear twice because the WINDOW line defines only its
  // members; the dd line then defines f itself. No such line follows for m, so m has labels but no
  // symbol value.
  Assembler assembler;
  assembler.emit(".DATA\npad dd 0\nf WINDOW <>\nf dd 31 dup(0)\nm MENU 0\ndlg FILEDLG 0");
  EXPECT_EQ(assembler.labelValue("f.PARENT"), 4u + 32);
  EXPECT_EQ(assembler.labelValue("f.STATUS"), 4u + 56);
  EXPECT_EQ(assembler.labelValue("f.HANDLE"), 4u + 40);
  EXPECT_EQ(assembler.labelValue("m.PARENT"), 128u + 44);
  EXPECT_EQ(assembler.labelValue("dlg.ONDIALOG"), 128u + 68);
  EXPECT_EQ(assembler.symbolValue("f"), 4u);
  EXPECT_EQ(assembler.symbolValue("m"), std::nullopt);
}

// ALIGN stands in .CODE here and still pads the data: 5 bytes grow to 8, and 8 bytes stay as they
// are.
TEST(Input, AlignPadsTheDataToFourBytes) {
  for (const auto& [items, size] : {std::pair{"a db 1,2,3,4,5", 8u}, {"a dd 1,2", 8u}}) {
    Assembler assembler;
    assembler.emit(std::string(".DATA\n") + items + "\n.CODE\nALIGN");
    EXPECT_EQ(assembler.data().size(), size) << items;
    EXPECT_TRUE(assembler.text().empty());
  }
}

// INVOKE pushes the arguments last first, "ADDR x" through lea eax.
TEST(Input, InvokeExpandsToPushesAndACall) {
  Assembler invoked, written;
  invoked.emit(".DATA\nb dd 0\n.CODE\ninvoke bufassign,esi,ADDR b,ecx");
  written.emit(".DATA\nb dd 0\n.CODE\npush ecx\nlea eax,b\npush eax\npush esi\ncall bufassign");
  ASSERT_FALSE(invoked.failed()) << invoked.errorText();
  EXPECT_EQ(hex(invoked.text()), hex(written.text()));
  // The first relocation belongs to the address of b and the second to the call. The count is
  // asserted because the next line indexes the second.
  ASSERT_EQ(invoked.relocations().size(), 2u);
  const Relocation call = invoked.relocations()[1];
  EXPECT_EQ(call.type, kRelocRel32);
  // Equal bytes do not show which routine is called, so the symbol is checked as well. Its suffix
  // is the size of the arguments: three pushes of 4 bytes give @12.
  const CoffSymbol& routine = invoked.symbols()[call.symbolIndex];
  EXPECT_EQ(invoked.symbolName(routine), "_bufassign@12");
  EXPECT_EQ(routine.section, kSectionUndefined);
  EXPECT_EQ(routine.storageClass, kClassExternal);
}

// The number in a label is the code offset where its .IF starts, here 1 and 10. The jump tests the
// opposite of the condition, since it skips the block: jnz for !eax and jz for x.
TEST(Input, StructuredIfExpandsToTestAndJumps) {
  Assembler assembler;
  assembler.emit(
      ".DATA\nx dd 0\n.CODE\nnop\n.IF !eax\nnop\n.ENDIF\n.IF x\ninc eax\n.ELSE\ndec eax\n"
      ".ENDIF\nret");
  // 0: nop; 1: or eax,eax; 3: jnz hL$1; 9: nop; 10 = hL$1: mov eax,x; 15: or eax,eax;
  // 17: jz hL$10; 23: inc eax; 24: jmp hI$10; 29 = hL$10: dec eax; 30 = hI$10: ret
  EXPECT_EQ(assembler.labelValue("hL$1"), 10u);
  EXPECT_EQ(assembler.labelValue("hL$10"), 29u);
  EXPECT_EQ(assembler.labelValue("hI$10"), 30u);
  // Displacements count from the end of the jump: the jz ends at 23 and goes to 29, so it holds 6.
  // The code is 31 bytes long, and the last 00 pads the written section to 32.
  EXPECT_EQ(hex(writtenText(assembler)),
            "90 0B C0 0F 85 01 00 00 00 90 A1 00 00 00 00 0B C0 0F 84 06 00 00 00 40 "
            "E9 01 00 00 00 48 C3 00");
}

// All blocks are opened before the first is closed, so each .ENDIF has to close the innermost
// block still open.
TEST(Input, NestedIfBlocksEndAtTheirOwnLabels) {
  std::string program = ".CODE\n";
  for (int depth = 0; depth < 17; ++depth) program += ".IF eax\n";
  for (int depth = 0; depth < 17; ++depth) program += "nop\n.ENDIF\n";
  Assembler assembler;
  assembler.emit(program);
  ASSERT_FALSE(assembler.failed()) << assembler.errorText();
  // Each .IF is 8 bytes; the innermost ends after the first nop.
  for (int depth = 0; depth < 17; ++depth) {
    // The 17 openings take 136 bytes. Depth 16 closes first, after one nop, at 136 + 17 - 16 =
    // 137; depth 0 closes last, at 153.
    EXPECT_EQ(assembler.labelValue("hL$" + std::to_string(8 * depth)), 8u * 17 + 17 - depth);
  }
}

TEST(Input, AnonymousLabelFollowsItsForwardReference) {
  Assembler assembler;
  assembler.emit(".CODE\njmp @F\nnop\nnop\n@@:\nret");
  // The jump takes 5 bytes and the two nops end at 7, so the displacement is 7 - 5 = 2.
  EXPECT_EQ(assembler.labelValue("hA$0"), 7u);
  EXPECT_EQ(hex(writtenText(assembler)), "E9 02 00 00 00 90 90 C3");
}

// Both names are used in code before their data lines appear, so the symbols must receive their
// section and offset afterwards. The pad makes the offsets nonzero, so a value left at zero would
// be noticed.
TEST(Input, ForwardReferenceToDataGetsTheItemsOffset) {
  Assembler assembler;
  assembler.emit(".CODE\nmov eax,later\ninc twError\n.DATA\npad dd 0\nlater dd 5\ntwError dd 0");
  const CoffSymbol* later = findSymbol(assembler, "later");
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(later->value, 4u);
  EXPECT_EQ(later->section, kSectionData);
  const CoffSymbol* error = findSymbol(assembler, "_twError");
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->value, 8u);
  EXPECT_EQ(error->section, kSectionData);
  EXPECT_EQ(error->storageClass, kClassExternal);
}

TEST(Input, ExternAndIncludeDirectives) {
  ScratchDirectory dir;
  writeFile(dir.file("part.asm"), "nop\r\nret\r\n");
  // A literal passed as string_view ends at its first zero byte, so these contents must not
  // contain one.
  writeFile(dir.file("code.bin"), "\xCC\xC3");
  writeFile(dir.file("data.bin"), "xyz");
  Assembler assembler;
  // INCLUDE assembles the lines of the file, whereas the other two copy raw bytes. INCLUDEDATA
  // adds to .data even though .CODE is the current section. Libraries keep the order of their
  // lines, and the name after EXTERN is taken as written, with no further "_".
  assembler.emit(".CODE\nEXTERN _far@4\nINCLUDELIB user32.lib\nINCLUDE " + dir.file("part.asm") +
                 "\nINCLUDECODE " + dir.file("code.bin") + "\nINCLUDEDATA " + dir.file("data.bin") +
                 "\nINCLUDELIB my.lib");
  ASSERT_FALSE(assembler.failed()) << assembler.errorText();
  EXPECT_EQ(hex(assembler.text()), "90 C3 CC C3");
  EXPECT_EQ(hex(assembler.data()), "78 79 7A");
  EXPECT_EQ(assembler.libraries(), (std::vector<std::string>{"user32.lib", "my.lib"}));
  const CoffSymbol* far = findSymbol(assembler, "_far@4");
  ASSERT_NE(far, nullptr);
  EXPECT_EQ(far->section, kSectionUndefined);
  EXPECT_EQ(far->type, kTypeFunction);
  EXPECT_EQ(far->storageClass, kClassExternal);
}

// The depth limit is what ends this recursion. Each level includes the same path, so the expected
// text is the same whichever level reports it.
TEST(Input, IncludeOfItselfStops) {
  ScratchDirectory dir;
  writeFile(dir.file("self.asm"), "INCLUDE " + dir.file("self.asm") + "\n");
  Assembler assembler;
  assembler.emit(".CODE\nINCLUDE " + dir.file("self.asm"));
  EXPECT_EQ(assembler.errorText(),
            "INCLUDE " + dir.file("self.asm") + " ;INCLUDE nested too deeply");
}

// A user type's member lines build its template; each instance copies it and gets
// member labels, nested types included, and the front end hears of the instance.
TEST(Input, UserTypesCopyTheirTemplate) {
  Assembler assembler;
  std::vector<std::pair<std::string, std::string>> instances;
  assembler.setInstanceListener([&](std::string_view instance, std::string_view type) {
    // The pairs hold strings built from the views, so the list does not depend on how long the
    // views stay valid.
    instances.emplace_back(instance, type);
  });
  assembler.emit(".DATA\npad dd 9\n.CODE");
  assembler.beginUserType("T");
  assembler.emit(".DATA\nT.x DWORD 5\n.CODE\n.DATA\nT.s db \"ab\",0,0,0,0,0,0\n.CODE");
  assembler.endUserType();
  assembler.beginUserType("U");
  assembler.emit(".DATA\nU.n BYTE 1\n.CODE\n.DATA\nU.t T <>\n.CODE");
  assembler.endUserType();
  // The member lines went into the templates: the data still holds only the pad, and neither the
  // types' own names nor their members are visible as symbols or labels.
  EXPECT_EQ(assembler.data().size(), 4u);
  EXPECT_EQ(findSymbol(assembler, "T.x"), nullptr);
  EXPECT_EQ(assembler.labelValue("U.t.x"), std::nullopt);

  assembler.emit(".DATA\nv T <>\nw U <>");
  // T takes 4 + 8 = 12 bytes and U takes 1 + 12 = 13. No padding is added between members, so w.t
  // starts at 17, directly after the single byte of w.n.
  EXPECT_EQ(hex(assembler.data()),
            "09 00 00 00 05 00 00 00 61 62 00 00 00 00 00 00 "
            "01 05 00 00 00 61 62 00 00 00 00 00 00");
  EXPECT_EQ(assembler.symbolValue("v"), 4u);
  EXPECT_EQ(assembler.labelValue("v.x"), 4u);
  EXPECT_EQ(assembler.labelValue("v.s"), 8u);
  EXPECT_EQ(assembler.symbolValue("w"), 16u);
  EXPECT_EQ(assembler.labelValue("w.n"), 16u);
  EXPECT_EQ(assembler.labelValue("w.t"), 17u);
  EXPECT_EQ(assembler.labelValue("w.t.s"), 21u);
  // U.t is reported first, while the template of U is being built. Creating w later reports w
  // alone, not w.t, although w.t gets its labels.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"U.t", "T"}, {"v", "T"}, {"w", "U"}};
  EXPECT_EQ(instances, expected);
}

// References to member labels resolve to the label's section and offset.
TEST(Input, CodeAddressesAndMemberLabelsResolveFromLabels) {
  Assembler assembler;
  assembler.emit(tables::runtimeData);
  // The nop takes 1 byte and the lea and the push take 6 each, which puts S$p at 13. No .CODE is
  // needed here because the template leaves that section current.
  assembler.emit("nop\nlea eax,S$p\npush buf2.len\nS$p:\nret");
  ScratchDirectory dir;
  ASSERT_TRUE(assembler.writeObject(dir.file("c.obj")));
  // Single quotes keep the shell from expanding $p, and the backslash makes grep take the dollar
  // sign literally. With -A3 the value and section lines after each name are kept.
  const auto symbols = run("llvm-readobj --symbols " + dir.file("c.obj") +
                           " | grep -A3 'Name: S\\$p\\|Name: buf2.len'");
  EXPECT_NE(symbols.output.find("Name: S$p\n    Value: 13\n    Section: .text (1)"),
            std::string::npos)
      << symbols.output;
  EXPECT_NE(symbols.output.find("Name: buf2.len\n    Value: 12\n    Section: .data (2)"),
            std::string::npos)
      << symbols.output;
}

}  // namespace
}  // namespace tarn::assembler::testing
