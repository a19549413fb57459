// The data-type table against the assembler: every type's data lines assemble and reserve
// exactly the type's size under the variable's name.
#include <gtest/gtest.h>

#include <string>

#include "assembler.h"
#include "declarations.h"
#include "tables.h"

namespace {

using tarn::assembler::Assembler;

// The sink and object pointers refer to members of the same struct, so a copy would still point
// into the original. The assembler is declared before services because services is built from it.
struct AssembledProgram {
  AssembledProgram() : services(assembler) {
    state.sink = &assembler;
    program.object = &services;
    assembler.emit(".CODE");
  }
  Assembler assembler;
  tarn::frontend::AssemblerServices services;
  tarn::frontend::CompileState state;
  tarn::frontend::Declarations program;
};

TEST(DataTypes, EveryTypeAssemblesToItsSize) {
  AssembledProgram p;
  // The socket library's record exists already, so that a SOCKET adds only itself.
  tarn::frontend::declareDataItem(p.state, p.program, "WSAStart", "BYTE 398 dup(?)", 398);
  int count = 0;
  for (std::string_view line : tarn::tables::linesOf(tarn::tables::dataTypes)) {
    const std::string type(tarn::tables::fieldsOf(line, ';').front());
    const std::string name = "v" + std::to_string(++count);
    // The data size before the declaration is also the offset where the variable must start: with
    // 398 bytes present, its symbol value has to be 398.
    const auto before = p.assembler.data().size();
    tarn::frontend::declareVariable(p.state, p.program, name, type);
    ASSERT_FALSE(p.assembler.failed()) << type << ": " << p.assembler.errorText();
    EXPECT_EQ(p.assembler.data().size() - before, p.program.types.find(type)->size) << type;
    EXPECT_EQ(p.assembler.symbolValue(name), std::optional<std::uint32_t>(before)) << type;
  }
  // Guards against an empty table, with which the loop would check nothing and still pass.
  EXPECT_GT(count, 50);
}

TEST(DataTypes, UserTypeInstancesCopyTheTemplate) {
  AssembledProgram p;
  // These four bytes come before the instance, so that an address in the data and an offset within
  // the type differ.
  p.assembler.emit(".DATA\nfirst DWORD 7\n.CODE");
  // The lines up to endUserType() form the template and do not stay in the data themselves: the
  // expected bytes hold the member values once, from the instance v.
  p.program.object->beginUserType("T");
  p.assembler.emit(".DATA\nT.x DWORD 5\n.CODE\n.DATA\nT.s db \"ab\",0,0,0,0,0,0\n.CODE");
  p.program.object->endUserType();
  p.program.types.addUserType("T", 12);
  ASSERT_EQ(
      p.program.symbols.declare(tarn::frontend::SymbolRecord::member("T.x", "LONG", 4, "DWORD", 0)),
      std::nullopt);
  ASSERT_EQ(
      p.program.symbols.declare(tarn::frontend::SymbolRecord::member("T.s", "STRING", 8, "DB", 4)),
      std::nullopt);
  tarn::frontend::declareVariable(p.state, p.program, "v", "T");
  ASSERT_FALSE(p.assembler.failed()) << p.assembler.errorText();
  const std::vector<std::uint8_t> expected{7, 0, 0, 0, 5, 0, 0, 0, 'a', 'b', 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(p.assembler.data(), expected);
  // The label counts from the start of the data, 4 bytes of first plus 4 of v.x, while the
  // symbol's offset below counts from the start of v and is 4.
  EXPECT_EQ(p.assembler.labelValue("v.s"), std::optional<std::uint32_t>(8));
  ASSERT_NE(p.program.symbols.lookup("v.s"), nullptr);
  EXPECT_EQ(p.program.symbols.lookup("v.s")->offset, std::optional<std::uint32_t>(4));
}

}  // namespace
