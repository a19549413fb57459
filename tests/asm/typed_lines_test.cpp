// The typed lines of the line sink: each stands for one line of text (the default
// implementations write it), and the assembler, which takes them without text, makes
// the very object that line makes.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <span>

#include "assembly.h"
#include "instruction_set.h"
#include "text.h"

namespace tarn::assembler::testing {
namespace {

// Keeps the lines the default typed entry points hand to emit().
class RecordingSink : public LineSink {
 public:
  // The newline goes between lines and not after the last, so two calls giving "a" and "b" leave
  // "a\nb", the form in which a case spells its lines.
  void emit(std::string_view text) override {
    if (!lines.empty()) lines += '\n';
    lines += text;
  }
  std::string lines;
};

// The callback takes the sink's base class because one case is played into both a RecordingSink
// and an Assembler. It must hold no state of its own, since each test runs it again on a fresh
// sink.
struct TypedCase {
  const char* lines;  // the text the typed calls stand for, one line per call
  std::function<void(LineSink&)> typed;
};

Arg reg(Reg r) {
  return Arg::of(r);
}

// Operand forms of every kind (sizes from the symbol table and given by the caller,
// displacements of each width), the structured lines, INVOKE, labels and sections, and
// lines the assembler refuses.
const TypedCase kCases[] = {
    {"ret", [](LineSink& s) { s.emitOp(Mnemonic::kRet); }},
    {"fadd", [](LineSink& s) { s.emitOp(Mnemonic::kFadd); }},
    {"mov eax,5", [](LineSink& s) { s.emitOp(Mnemonic::kMov, reg(Reg::kEax), Arg::number(5)); }},
    {"mov ecx,-200",
     [](LineSink& s) { s.emitOp(Mnemonic::kMov, reg(Reg::kEcx), Arg::number(-200)); }},
    {"push 100000", [](LineSink& s) { s.emitOp(Mnemonic::kPush, Arg::number(100000)); }},
    {"push -1", [](LineSink& s) { s.emitOp(Mnemonic::kPush, Arg::number(-1)); }},
    {"shl eax,1", [](LineSink& s) { s.emitOp(Mnemonic::kShl, reg(Reg::kEax), Arg::number(1)); }},
    {"sub eax,edx", [](LineSink& s) { s.emitOp(Mnemonic::kSub, reg(Reg::kEax), reg(Reg::kEdx)); }},
    {"push al", [](LineSink& s) { s.emitOp(Mnemonic::kPush, reg(Reg::kAl)); }},
    {"setl al", [](LineSink& s) { s.emitOp(Mnemonic::kSetl, reg(Reg::kAl)); }},
    {"mov ax,bx", [](LineSink& s) { s.emitOp(Mnemonic::kMov, reg(Reg::kAx), reg(Reg::kBx)); }},
    {"mov eax,vdword",
     [](LineSink& s) { s.emitOp(Mnemonic::kMov, reg(Reg::kEax), Arg::symbol("vdword")); }},
    {"mov al,vbyte",
     [](LineSink& s) { s.emitOp(Mnemonic::kMov, reg(Reg::kAl), Arg::symbol("vbyte")); }},
    {"mov vword,7",
     [](LineSink& s) { s.emitOp(Mnemonic::kMov, Arg::symbol("vword"), Arg::number(7)); }},
    {"mov vword,7",
     [](LineSink& s) { s.emitOp(Mnemonic::kMov, Arg::symbol("vword", 2), Arg::number(7)); }},
    {"movzx eax,vbyte",
     [](LineSink& s) { s.emitOp(Mnemonic::kMovzx, reg(Reg::kEax), Arg::symbol("vbyte", 1)); }},
    {"inc vword", [](LineSink& s) { s.emitOp(Mnemonic::kInc, Arg::symbol("vword")); }},
    {"fild vdword", [](LineSink& s) { s.emitOp(Mnemonic::kFild, Arg::symbol("vdword")); }},
    {"fild vqword", [](LineSink& s) { s.emitOp(Mnemonic::kFild, Arg::symbol("vqword", 8)); }},
    {"fld vtbyte", [](LineSink& s) { s.emitOp(Mnemonic::kFld, Arg::symbol("vtbyte", 10)); }},
    {"fistp vdword", [](LineSink& s) { s.emitOp(Mnemonic::kFistp, Arg::symbol("vdword", 4)); }},
    {"lea edi,vdword",
     [](LineSink& s) { s.emitOp(Mnemonic::kLea, reg(Reg::kEdi), Arg::symbol("vdword")); }},
    {"mov [edi],eax",
     [](LineSink& s) { s.emitOp(Mnemonic::kMov, Arg::memory(Reg::kEdi), reg(Reg::kEax)); }},
    {"mov [ebp],ecx",
     [](LineSink& s) { s.emitOp(Mnemonic::kMov, Arg::memory(Reg::kEbp), reg(Reg::kEcx)); }},
    {"mov eax,[ebx+4]",
     [](LineSink& s) { s.emitOp(Mnemonic::kMov, reg(Reg::kEax), Arg::memory(Reg::kEbx, 4)); }},
    {"mov eax,[esi-300]",
     [](LineSink& s) { s.emitOp(Mnemonic::kMov, reg(Reg::kEax), Arg::memory(Reg::kEsi, -300)); }},
    {"call target", [](LineSink& s) { s.emitOp(Mnemonic::kCall, Arg::symbol("target")); }},
    {"call bufinit", [](LineSink& s) { s.emitOp(Mnemonic::kCall, Arg::symbol("bufinit")); }},
    {"jl target", [](LineSink& s) { s.emitOp(Mnemonic::kJl, Arg::symbol("target")); }},
    {"jmp @F\nnop\n@@:",
     [](LineSink& s) {
       // @F means the next @@ label, which does not exist yet, so the distance has to be filled in
       // later. The nop keeps that distance from being zero.
       s.emitOp(Mnemonic::kJmp, Arg::symbol("@F"));
       s.emit("nop");
       s.emitLabel("@@");
     }},
    {"there:\njmp there",
     [](LineSink& s) {
       // The opposite direction: the label is known before the jump and sits at the jump's own
       // address, so the distance is negative.
       s.emitLabel("there");
       s.emitOp(Mnemonic::kJmp, Arg::symbol("there"));
     }},
    {"invoke bufassign,esi,ADDR vdword,ecx",
     [](LineSink& s) {
       // Arg::address writes the ADDR prefix and passes where the variable is, while Arg::symbol
       // writes the bare name.
       const Arg arguments[] = {reg(Reg::kEsi), Arg::address("vdword"), reg(Reg::kEcx)};
       s.emitInvoke("bufassign", arguments);
     }},
    {"invoke bufinit,ADDR vdword,59",
     [](LineSink& s) {
       const Arg arguments[] = {Arg::address("vdword"), Arg::number(59)};
       s.emitInvoke("bufinit", arguments);
     }},
    {"invoke target,vword,[ebx+8],al",
     [](LineSink& s) {
       // None of these is a plain dword register or a number: a two-byte variable, memory behind a
       // register with a displacement, and a byte register.
       const Arg arguments[] = {Arg::symbol("vword"), Arg::memory(Reg::kEbx, 8), reg(Reg::kAl)};
       s.emitInvoke("target", arguments);
     }},
    {"invoke target", [](LineSink& s) { s.emitInvoke("target", {}); }},
    {".IF eax\nnop\n.ELSE\ninc eax\n.ENDIF",
     [](LineSink& s) {
       s.emitIf(reg(Reg::kEax));
       // An untyped line inside a typed block: both kinds must land in the same stream, in call
       // order.
       s.emit("nop");
       s.emitElse();
       s.emitOp(Mnemonic::kInc, reg(Reg::kEax));
       s.emitEndIf();
     }},
    {".IF !vdword\n.ENDIF",
     [](LineSink& s) {
       // The second argument negates the condition and appears in the text as the "!" before the
       // operand.
       s.emitIf(Arg::symbol("vdword"), true);
       s.emitEndIf();
     }},
    {".DATA\nlater dd 1,2,3\n.CODE\nmov eax,later",
     [](LineSink& s) {
       // One call stands for three lines: the switch to .DATA, the definition and the switch back
       // to .CODE. The instruction that follows therefore needs no switch of its own.
       s.emitData("later", "dd", "1,2,3");
       s.emitOp(Mnemonic::kMov, reg(Reg::kEax), Arg::symbol("later"));
     }},
    {".DATA\nrecord RAM <>\n.CODE\n.DATA\ntext db \"a;b\",0\n.CODE",
     [](LineSink& s) {
       s.emitData("record", "RAM", "<>");
       // The semicolon is inside quotes, so it belongs to the string and must not start a comment.
       // Two definitions in a row also keep their own pairs of section switches.
       s.emitData("text", "db", "\"a;b\",0");
     }},
    {".DATA\nlater DWORD 3\n.CODE\nmov eax,later",
     [](LineSink& s) {
       // The same sections written by hand around an untyped definition. The mov afterwards must
       // find the name that this line defined.
       s.emitSection(SectionSwitch::kData);
       s.emit("later DWORD 3");
       s.emitSection(SectionSwitch::kCode);
       s.emitOp(Mnemonic::kMov, reg(Reg::kEax), Arg::symbol("later"));
     }},
};

// Lines the assembler refuses: the typed calls report the same line and message.
const TypedCase kRefused[] = {
    {"mov [esp],eax",
     [](LineSink& s) { s.emitOp(Mnemonic::kMov, Arg::memory(Reg::kEsp), reg(Reg::kEax)); }},
    {"mov eax,[ax]",
     [](LineSink& s) { s.emitOp(Mnemonic::kMov, reg(Reg::kEax), Arg::memory(Reg::kAx)); }},
    {"mov 5,eax", [](LineSink& s) { s.emitOp(Mnemonic::kMov, Arg::number(5), reg(Reg::kEax)); }},
    {"cdq eax", [](LineSink& s) { s.emitOp(Mnemonic::kCdq, reg(Reg::kEax)); }},
    {"target:", [](LineSink& s) { s.emitLabel("target"); }},
    {".ENDIF", [](LineSink& s) { s.emitEndIf(); }},
    {".DATA\nvdword DWORD 1\n.CODE", [](LineSink& s) { s.emitData("vdword", "DWORD", "1"); }},
    {".DATA\nodd FOO 1\n.CODE", [](LineSink& s) { s.emitData("odd", "FOO", "1"); }},
    {".ELSE", [](LineSink& s) { s.emitElse(); }},
    {"invoke target,[esp]",
     [](LineSink& s) {
       const Arg arguments[] = {Arg::memory(Reg::kEsp)};
       s.emitInvoke("target", arguments);
     }},
    {"invoke target,5,[ax]",
     [](LineSink& s) {
       // The first argument is valid, so the refusal has to come from the second. Code and message
       // must match the text's even when part of the list was acceptable.
       const Arg arguments[] = {Arg::number(5), Arg::memory(Reg::kAx)};
       s.emitInvoke("target", arguments);
     }},
    {"invoke target,ADDR 5x",
     [](LineSink& s) {
       // A name cannot begin with a digit, so this is neither a symbol nor a number.
       const Arg arguments[] = {Arg::address("5x")};
       s.emitInvoke("target", arguments);
     }},
    {".IF [esp]\n.ENDIF",
     [](LineSink& s) {
       // The block is closed although its condition is refused, so both assemblers also see a line
       // after the error.
       s.emitIf(Arg::memory(Reg::kEsp));
       s.emitEndIf();
     }},
    {".DATA\nmov eax,5",
     [](LineSink& s) {
       // The section is left at .DATA on purpose, because the instruction is to be refused for
       // standing there.
       s.emitSection(SectionSwitch::kData);
       s.emitOp(Mnemonic::kMov, reg(Reg::kEax), Arg::number(5));
     }},
};

// Variables of each size, a label and code before the line, so that offsets,
// relocations and symbols are all in play.
constexpr std::string_view kPrelude =
    ".DATA\nvbyte BYTE 1\nvword WORD 2\nvdword DWORD 3\nvqword QWORD 4\nvtbyte TBYTE 5\n"
    ".CODE\ntarget:\nnop";

// Returns the bytes of the written module, or an empty vector if writing fails. Two failures would
// compare equal, so a caller must check one result for emptiness before comparing. The binary mode
// keeps line-end translation away from the bytes.
std::vector<uint8_t> objectOf(Assembler& assembler) {
  ScratchDirectory dir;
  const std::string path = dir.file("t.obj");
  if (!assembler.writeObject(path)) return {};
  std::ifstream file(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
}

TEST(TypedLines, DefaultTextIsTheLineTheyStandFor) {
  // The two arrays differ in length and so in type; as spans they can share one list. The refused
  // cases belong here too, since the default text is written without judging whether the line is
  // valid.
  for (const auto& cases :
       {std::span<const TypedCase>(kCases), std::span<const TypedCase>(kRefused)}) {
    for (const TypedCase& c : cases) {
      RecordingSink sink;
      c.typed(sink);
      EXPECT_EQ(sink.lines, c.lines);
    }
  }
}

TEST(TypedLines, AssembleToTheObjectOfTheirText) {
  // Both assemblers receive a pointer to this table, so it is declared outside the loops and
  // outlives them.
  const FixedSymbols sizes;
  for (const bool refused : {false, true}) {
    for (const TypedCase& c :
         refused ? std::span<const TypedCase>(kRefused) : std::span<const TypedCase>(kCases)) {
      SCOPED_TRACE(c.lines);
      Assembler typed(&sizes), text(&sizes);
      typed.emit(kPrelude);
      text.emit(kPrelude);
      // A broken prelude would make the refused cases pass for the wrong reason, so the test stops
      // before the case itself is played.
      ASSERT_FALSE(text.failed()) << text.errorText();
      c.typed(typed);
      // The whole case goes in as one string, while the typed side makes a call per line or per
      // group of lines. Equal messages below therefore also require both ways to count lines
      // alike.
      text.emit(c.lines);
      // Only the text side is held against the expected outcome; the equal error texts on the next
      // line carry the result over to the typed side.
      EXPECT_EQ(text.failed(), refused) << text.errorText();
      EXPECT_EQ(typed.errorText(), text.errorText());
      // This runs for refused cases as well: the code left behind after an error must agree too.
      // Hex strings make a difference readable in the failure output.
      EXPECT_EQ(hex(typed.text()), hex(text.text()));
      if (refused) continue;
      // The object covers what the code bytes alone do not show, such as symbols and relocations.
      // It is checked for content first, because two empty results would pass as equal.
      const std::vector<uint8_t> object = objectOf(text);
      EXPECT_FALSE(object.empty()) << text.errorText();
      EXPECT_EQ(objectOf(typed), object);
    }
  }
}

// Every mnemonic that comes by id names an instruction of the tables.
TEST(TypedLines, EveryMnemonicIdIsInTheTables) {
  const InstructionSet& set = InstructionSet::builtIn();
  for (std::string_view name : kMnemonicNames) {
    const std::string upper = upperCase(name);
    // The id does not say how many operands the instruction takes, so a match under any of the
    // three counts is enough. The name is converted first because the lookup is made with
    // upper-case words.
    EXPECT_TRUE(set.find(0, upper) || set.find(1, upper) || set.find(2, upper)) << name;
  }
}

// A caller that states a symbol's size is believed: the size picks the form, as the
// symbol table's would.
TEST(TypedLines, StatedSizesPickTheForm) {
  Assembler assembler;  // no symbol table: names count as 4 bytes unless stated
  assembler.emit(".CODE");
  assembler.emitOp(Mnemonic::kFild, Arg::symbol("q", 8));
  assembler.emitOp(Mnemonic::kFild, Arg::symbol("d"));
  assembler.emitOp(Mnemonic::kInc, Arg::symbol("b", 1));
  ASSERT_FALSE(assembler.failed()) << assembler.errorText();
  // Each instruction is an opcode, a ModRM byte for a bare address and four address bytes, which
  // stay zero as the names are not defined here. The 8-byte fild is DF with 2D, the 4-byte one DB
  // with 05, and inc on a byte is FE where a dword would take FF.
  EXPECT_EQ(hex(assembler.text()), "DF 2D 00 00 00 00 DB 05 00 00 00 00 FE 05 00 00 00 00");
}

}  // namespace
}  // namespace tarn::assembler::testing
