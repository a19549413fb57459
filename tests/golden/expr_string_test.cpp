// String expressions and string stores: operands, literal constants, concatenation
// through the rotating buffers, numbers as text, and fixed-length strings.
#include <gtest/gtest.h>

#include "expr_fixture.h"

namespace tarn::golden::expr {
namespace {

// The common end of the string stores to s. It relies on the operand's lines having left the
// address in esi and the length in ecx.
const Lines kAssignS = {"invoke bufassign,esi,ADDR s,ecx"};

// Takes its first argument by value, so the caller's listing stays unchanged and can be reused.
Lines with(Lines lines, const Lines& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

TEST(StringLines, OperandsOfEveryKind) {
  // Whatever the operand, its lines end with the address in esi and the length in ecx. Character
  // positions count from 1: t[1] adds 1 to t.loc and takes 1 off again, giving the first byte. An
  // element of ra holds its address at offset 0 and its length at offset 8, so both are read
  // through esi, with ecx first because the second load overwrites esi.
  const std::vector<std::pair<const char*, Lines>> cases = {
      {"s = \"\"", {"lea esi,twNull", "mov ecx,0"}},
      {"s = t", {"mov esi,t.loc", "mov ecx,t.len"}},
      {"s = (t)", {"mov esi,t.loc", "mov ecx,t.len"}},
      // One character: the index is not checked against the length.
      {"s = t[1]", {"mov eax,1", "mov esi,t.loc", "add esi,eax", "dec esi", "mov ecx,1"}},
      {"s = t[a + 1]",
       {"fild a", "fld1", "fadd", "db 80", "db 219,28,36", "db 88", "mov esi,t.loc", "add esi,eax",
        "dec esi", "mov ecx,1"}},
      {"s = v", {"lea ebx,v", "call hVAR1"}},
      // A fixed-length member ends at its first 0 byte or its size.
      {"s = p.tag", {"lea esi,p.tag", "call hLEN", "mov ecx,8", "dw 51259", "dw 638", "dw 51339"}},
      {"s = sa(2)",
       {"sub esp,20", "mov edi,esp", "mov eax,2", "dw 1929", "lea ebx,sa", "mov esi,esp",
        "call array", "add esp,20", "call hLEN", "dw 51339", "mov ecx,8", "dw 51259", "dw 638",
        "dw 51339"}},
      {"s = ra(2)",
       {"sub esp,20", "mov edi,esp", "mov eax,2", "dw 1929", "lea ebx,ra", "mov esi,esp",
        "call array", "add esp,20", "mov ecx,[esi+8]", "mov esi,[esi]"}},
      {"s = va(2)",
       {"sub esp,20", "mov edi,esp", "mov eax,2", "dw 1929", "lea ebx,va", "mov esi,esp",
        "call array", "add esp,20", "mov ebx,esi", "call hVAR1"}},
  };
  for (const auto& [source, operand] : cases) {
    EXPECT_EQ(lines(std::string(source) + "\n"), with(operand, kAssignS)) << source;
  }
}

TEST(StringLines, LiteralsBecomeOneConstantPerText) {
  // The literal opens at column 5 of the first statement. The second statement reuses that name
  // and adds no .DATA lines, unlike real literals, where each occurrence gets a constant.
  const std::string name = textConstant(5);
  EXPECT_EQ(lines("s = \"ab\"\nt = \"ab\"\n"),
            (Lines{".DATA", name + " db \"ab\",0", ".CODE", "lea esi," + name, "mov ecx,2",
                   "invoke bufassign,esi,ADDR s,ecx", "lea esi," + name, "mov ecx,2",
                   "invoke bufassign,esi,ADDR t,ecx"}));
  // A quote inside a literal (escape mode, where the lexer doubles it) is one byte 34.
  EXPECT_EQ(lines("$ESCAPECHARS ON\ns = \"a\\\"b\"\n").at(1), "twT$14_5 db \"a\",34,\"b\",0");
}

TEST(StringLines, ConcatenationUsesOneBufferPerExpression) {
  // Column 9 is where the literal opens. The first operand starts the buffer with bufinit, the
  // operands are then appended in written order, and s is assigned once at the end, so s can
  // itself appear among the operands.
  const std::string literal = textConstant(9);
  EXPECT_EQ(lines("s = t + \"ab\" + u\n"),
            (Lines{"mov esi,t.loc", "mov ecx,t.len", "invoke bufinit,ADDR twC1,59",
                   "invoke bufwrite,esi,ADDR twC1,ecx", ".DATA", literal + " db \"ab\",0", ".CODE",
                   "lea esi," + literal, "mov ecx,2", "invoke bufwrite,esi,ADDR twC1,ecx",
                   "mov esi,u.loc", "mov ecx,u.len", "invoke bufwrite,esi,ADDR twC1,ecx",
                   "invoke bufassign,esi,ADDR s,ecx"}));
  // The rotation starts at 0 and advances before use: twC1, twC2, twC0, twC1.
  const Lines all = lines("s = t & u\ns = t & u\ns = t & u\ns = t & u\n");
  // Only the bufinit lines are kept, as they name the buffer an expression chose. Four statements
  // are needed to see the rotation wrap: there are three buffers, and the fourth expression gets
  // the first one's again.
  Lines buffers;
  for (const auto& line : all) {
    if (line.rfind("invoke bufinit", 0) == 0) buffers.push_back(line);
  }
  EXPECT_EQ(buffers, (Lines{"invoke bufinit,ADDR twC1,59", "invoke bufinit,ADDR twC2,59",
                            "invoke bufinit,ADDR twC0,59", "invoke bufinit,ADDR twC1,59"}));
}

TEST(StringLines, NumbersAsTextByType) {
  // ecx tells hSTR$ how to read the value: 1 for a signed number in eax, 0 for an unsigned one in
  // eax, 2 for a number on the FPU. The difference between 0 and 1 matters because -1 and
  // 4294967295 have the same bits in eax.
  const std::vector<std::pair<const char*, Lines>> cases = {
      {"PRINT x", {"mov eax,x", "mov ecx,1"}},
      {"PRINT ns", {"movsx eax,ns", "mov ecx,1"}},
      {"PRINT nb", {"movzx eax,nb", "xor ecx,ecx"}},
      {"PRINT nd", {"mov eax,nd", "xor ecx,ecx"}},
      {"PRINT fd", {"fld fd", "mov ecx,2"}},
      {"PRINT nq", {"lea edi,nq", "dw 12255", "mov ecx,2"}},
      {"PRINT 100", {"mov eax,100", "mov ecx,1"}},
      // A value computed on the FPU keeps its fraction, whatever the operands' types.
      {"PRINT 2 / x",
       {"mov eax,2", "db 80", "db 219,4,36", "db 88", "fild x", "fdiv", "mov ecx,2"}},
      // A comparison is a number in eax.
      {"PRINT fd < fl",
       {"fld fd", "fld fl", "call hSGN", "dw 49163", "setg al", "db 102,152,152", "mov ecx,1"}},
  };
  for (const auto& [source, value] : cases) {
    EXPECT_EQ(lines(std::string(source) + "\n"),
              with(value, {"call hSTR$", "call printtext", "call printcrlf"}))
        << source;
  }
}

TEST(StringLines, FixedLengthStringsTakeACopyCutToTheirSize) {
  // The size, 8, is loaded before the move to cap the count in ecx, and again afterwards because
  // RtlMoveMemory need not preserve eax.
  const Lines copy = {"mov eax,8", "dw 51259",     "dw 638",
                      "dw 51339",  "dw 20823",     "invoke RtlMoveMemory,edi,esi,ecx",
                      "dw 24409",  "mov eax,8",    "dw 51259",
                      "db 125,4",  "db 198,4,15,0"};
  // A member's address is fixed, so it is loaded after the source. An element's address has to be
  // computed, so that happens first and it is popped into edi once esi and ecx describe the
  // source.
  EXPECT_EQ(lines("p.tag = s\n"), with({"mov esi,s.loc", "mov ecx,s.len", "lea edi,p.tag"}, copy));
  EXPECT_EQ(lines("sa(1) = s\n"),
            with({"sub esp,20", "mov edi,esp", "mov eax,1", "dw 1929", "lea ebx,sa", "mov esi,esp",
                  "call array", "add esp,20", "db 86", "mov esi,s.loc", "mov ecx,s.len", "pop edi"},
                 copy));
  // An element of a RAM array is a buffer of its own.
  EXPECT_EQ(lines("ra(1) = s\n"),
            (Lines{"sub esp,20", "mov edi,esp", "mov eax,1", "dw 1929", "lea ebx,ra", "mov esi,esp",
                   "call array", "add esp,20", "db 86", "mov esi,s.loc", "mov ecx,s.len", "pop edi",
                   "invoke bufassign,esi,edi,ecx"}));
}

// The conversion sits between operand and store, so s receives the converted text.
TEST(StringLines, EscapeCharactersBeforeTheStore) {
  EXPECT_EQ(
      lines("$ESCAPECHARS ON\ns = t\n"),
      (Lines{"mov esi,t.loc", "mov ecx,t.len", "call hESCAPE", "invoke bufassign,esi,ADDR s,ecx"}));
}

}  // namespace
}  // namespace tarn::golden::expr
