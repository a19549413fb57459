// Numeric expressions and their stores: the exact lines for each operand type, the
// operators and their precedence, literals, the moves between eax and the FPU, array
// elements, members of user types and variants.
#include <gtest/gtest.h>

#include <initializer_list>

#include "expr_fixture.h"

namespace tarn::golden::expr {
namespace {

using Case = LineCase;

// The address of element `index` (its lines) of `array`, with one index.
Lines element(const std::string& array, const Lines& index) {
  // The caller's index lines run between pointing edi at the 20-byte block and storing the index
  // in it, so they must leave the index in eax. The block is released right after the call, which
  // returns the element's address in esi; callers append the load or store that uses it.
  return join({{"sub esp,20", "mov edi,esp"},
               index,
               {"dw 1929", "lea ebx," + array, "mov esi,esp", "call array", "add esp,20"}});
}

// Expected where a value already sits in eax and the next operator works on the FPU, as in x = 7 *
// y, where 7 is loaded into eax first and then moved across.
const Lines kPushEax = {"db 80", "db 219,4,36", "db 88"};
const Lines kPopToEax = {"db 80", "db 219,28,36", "db 88"};
// Spells out a 64-bit integer in the 8 bytes below esp: eax as the lower half, then a cleared eax
// as the upper half. With the upper half zero, a DWORD whose top bit is set is not read as
// negative. esp itself does not move.
const Lines kUnsignedToFpu = {"mov edi,esp",     "sub edi,8", "mov [edi],eax", "dw 49203",
                              "mov [edi+4],eax", "dw 12255",  "fwait"};
// The way back for a DWORD: the FPU value is stored as 64 bits, by the same entry that stores into
// nq, and the lower half is loaded into eax. A value such as 3000000000 does not fit a signed
// 32-bit store, so kPopToEax would not do here.
const Lines kFpuToEaxWide = {"mov edi,esp", "sub edi,8", "dw 16351", "fwait", "mov eax,[edi]"};

// The newline that ends the last statement is added here, so the tables leave it out. The source
// is printed on a mismatch because the failing row cannot be told from the assertion's position.
void expectCases(const std::vector<Case>& cases) {
  for (const Case& c : cases)
    EXPECT_EQ(lines(std::string(c.source) + "\n"), c.expected) << c.source;
}

// A lone operand is moved through eax, but an arithmetic operator brings in the FPU, even for
// whole numbers. The literals 0 and 1 have their own FPU loads (fldz, fld1); another literal such
// as 7 is loaded into eax and then moved.
TEST(ExpressionLines, IntegerModeAndTheSwitchToTheFpu) {
  expectCases({
      {"x = y", {"mov eax,y", "mov x,eax"}},
      {"x = y + 1", {"fild y", "fld1", "fadd", "fistp x"}},
      {"x = y+0", {"fild y", "fldz", "fadd", "fistp x"}},
      // y is followed by a letter: loaded into eax and moved when AND is pushed.
      {"x = y AND z", join({{"mov eax,y"}, kPushEax, {"fild z", "call hAND", "fistp x"}})},
      {"x = 7 * y", join({{"mov eax,7"}, kPushEax, {"fild y", "fmul", "fistp x"}})},
      {"fd = y * 7", join({{"fild y", "mov eax,7"}, kPushEax, {"fmul", "fstp fd"}})},
      {"x = -5", {"mov eax,-5", "mov x,eax"}},
      {"x = &Hff", {"mov eax,0FFh", "mov x,eax"}},
      {"x = (y)", {"mov eax,y", "mov x,eax"}},
  });
}

TEST(ExpressionLines, EveryOperatorOnTheFpu) {
  const Lines divide = {"db 219,92,36,252,218,116,36,252", "call hINT"};
  // The operators start with the right operand on top of the stack. fscale and fprem need the left
  // one there, hence the first fxch. Neither removes its second operand, so the closing fxch and
  // fistp twT0 take it off and leave just the result. For 3 SHL 2, fscale computes 3 * 2^2 = 12;
  // SHR negates the count first, so 12 SHR 2 is 12 * 2^-2 = 3.
  const std::vector<std::pair<const char*, Lines>> operators = {
      {"^", {"call hXEXPY"}},
      {"*", {"fmul"}},
      {"/", {"fdiv"}},
      {"\\", divide},
      {"SHL", {"fxch", "fscale", "fxch", "fistp twT0"}},
      {"SHR", {"fchs", "fxch", "fscale", "fxch", "fistp twT0"}},
      {"MOD", {"fxch", "fprem", "fxch", "fistp twT0"}},
      {"INV", join({{"fxch"}, divide})},
      {"+", {"fadd"}},
      {"-", {"fsub"}},
      {"AND", {"call hAND"}},
      {"OR", {"call hOR"}},
      {"XOR", {"call hXOR"}},
  };
  // Both operands are reals and are loaded in written order, so a difference between two listings
  // comes from the operator alone.
  for (const auto& [op, code] : operators) {
    const std::string source = std::string("fd = fl ") + op + " fr\n";
    EXPECT_EQ(lines(source), join({{"fld fl", "fld fr"}, code, {"fstp fd"}})) << source;
  }
  // Unary minus binds looser than ^ but tighter than +. With fl = 2 and fr = 2, -fl ^ fr gives -4,
  // since fchs follows the power, while -fl + fr gives 0, since fchs comes before fr is loaded.
  expectCases({
      {"fd = NOT fl", {"fld fl", "call hNOT", "fstp fd"}},
      {"fd = -fl", {"fld fl", "fchs", "fstp fd"}},
      {"fd = -fl ^ fr", {"fld fl", "fld fr", "call hXEXPY", "fchs", "fstp fd"}},
      {"fd = -fl + fr", {"fld fl", "fchs", "fld fr", "fadd", "fstp fd"}},
  });
}

TEST(ExpressionLines, RelationalOperatorsLeaveZeroOrOneInEax) {
  // The set instructions look mirrored because the outcome is that of b against a: with a = 2 and
  // b = 5, a < b holds and setg finds "greater". Equality reads the same both ways, so = and <>
  // keep setz and setnz.
  const std::vector<std::pair<const char*, const char*>> relations = {
      {"=", "setz"}, {"<>", "setnz"}, {"<", "setg"},
      {">", "setl"}, {"<=", "setge"}, {">=", "setle"},
  };
  // The relations share all their lines but the set instruction, so one listing with that name
  // filled in serves for the whole table.
  for (const auto& [op, set] : relations) {
    const std::string source = std::string("x = a ") + op + " b\n";
    EXPECT_EQ(lines(source), (Lines{"fild a", "fild b", "call hSGN", "dw 49163",
                                    std::string(set) + " al", "db 102,152,152", "mov x,eax"}))
        << source;
  }
  // Two comparisons joined: the first result goes back to the FPU for AND.
  EXPECT_EQ(lines("x = a < b AND c = 1\n"),
            join({{"fild a", "fild b", "call hSGN", "dw 49163", "setg al", "db 102,152,152"},
                  kPushEax,
                  {"fild c", "fld1", "call hSGN", "dw 49163", "setz al", "db 102,152,152"},
                  kPushEax,
                  {"call hAND", "fistp x"}}));
  // In a condition, strings are compared through hMEMCMP, each pushed as length and
  // address.
  const Lines compared = lines("IF s < t THEN\nEND IF\n");
  // The comparison stops at ".IF eax", the eleventh line, because what follows merely closes the
  // block. The strings are pushed in written order, and < takes setg just as it does for numbers.
  EXPECT_EQ(
      Lines(compared.begin(), compared.begin() + 11),
      (Lines{"mov esi,s.loc", "mov ecx,s.len", "dw 22097", "mov esi,t.loc", "mov ecx,t.len",
             "dw 22097", "call hMEMCMP", "dw 49163", "setg al", "db 102,152,152", ".IF eax"}));
}

// With a = 10, b = 3 and c = 2, a - b + c gives 10 - (3 + 2) = 5 by default and (10 - 3) + 2 = 9
// under $EQUALPREC ON. Likewise 24 / 4 * 2 gives 3 by default and 12 with the option. The order of
// fadd and fsub, or of fmul and fdiv, is what shows the grouping.
TEST(ExpressionLines, PrecedenceAndEqualPrecedence) {
  expectCases({
      // + binds tighter than -, * tighter than /.
      {"x = a - b + c", {"fild a", "fild b", "fild c", "fadd", "fsub", "fistp x"}},
      {"x = a / b * c", {"fild a", "fild b", "fild c", "fmul", "fdiv", "fistp x"}},
      {"x = a * b / c", {"fild a", "fild b", "fmul", "fild c", "fdiv", "fistp x"}},
      {"x = (a - b) + c", {"fild a", "fild b", "fsub", "fild c", "fadd", "fistp x"}},
      {"x = a * (b + c)", {"fild a", "fild b", "fild c", "fadd", "fmul", "fistp x"}},
      {"$EQUALPREC ON\nx = a - b + c", {"fild a", "fild b", "fsub", "fild c", "fadd", "fistp x"}},
      {"$EQUALPREC ON\nx = a / b * c", {"fild a", "fild b", "fdiv", "fild c", "fmul", "fistp x"}},
      // A new / above a \ still waits.
      {"$EQUALPREC ON\nx = a \\ b / c",
       {"fild a", "fild b", "fild c", "fdiv", "db 219,92,36,252,218,116,36,252", "call hINT",
        "fistp x"}},
  });
}

// The operand's type decides the route. nb and nw are zero-extended into eax and ns is
// sign-extended, while nq and the reals are loaded on the FPU. fild has no byte form and reads its
// operand as signed, which is why nb and nd reach the FPU by way of eax. Stores to narrow types
// keep the low part, al or ax.
TEST(ExpressionLines, LoadsAndStoresOfEveryType) {
  expectCases({
      {"x = nb", {"movzx eax,nb", "mov x,eax"}},
      {"x = nw", {"movzx eax,nw", "mov x,eax"}},
      {"x = ns", {"movsx eax,ns", "mov x,eax"}},
      {"x = nd", {"mov eax,nd", "mov x,eax"}},
      {"x = nq", {"lea edi,nq", "dw 12255", "fistp x"}},
      {"x = fl", {"fld fl", "fistp x"}},
      {"fd = nb + 1", join({{"movzx eax,nb"}, kPushEax, {"fld1", "fadd", "fstp fd"}})},
      // A DWORD goes to the FPU unsigned, so that 4 000 000 000 stays positive.
      {"fd = nd", join({{"mov eax,nd"}, kUnsignedToFpu, {"fstp fd"}})},
      {"fd = nd + 1", join({{"mov eax,nd"}, kUnsignedToFpu, {"fld1", "fadd", "fstp fd"}})},
      {"nd = fd", join({{"fld fd"}, kFpuToEaxWide, {"mov nd,eax"}})},
      {"nb = fd", join({{"fld fd"}, kPopToEax, {"mov nb,al"}})},
      {"nw = x", {"mov eax,x", "mov nw,ax"}},
      {"ns = x", {"mov eax,x", "mov ns,ax"}},
      {"fl = x", join({{"mov eax,x"}, kPushEax, {"fstp fl"}})},
      {"fr = fd", {"fld fd", "fstp fr"}},
      {"nq = x", join({{"mov eax,x"}, kPushEax, {"lea edi,nq", "dw 16351"}})},
      {"hWnd = 0", {"mov eax,0", "mov hWnd,eax"}},
  });
}

TEST(ExpressionLines, RealLiteralsAreNamedConstants) {
  // The number is the column where the literal starts: in fd = 1.5 + 1.5 the two stand at columns
  // 6 and 12, so equal values still get two constants. A leading minus becomes part of the
  // constant, which is then named after the column of the sign.
  const std::string first = realConstant(6);
  const std::string second = realConstant(12);
  EXPECT_EQ(lines("fd = 1.5 + 1.5\n"),
            (Lines{".DATA", first + " TBYTE 1.5", ".CODE", "fld " + first, ".DATA",
                   second + " TBYTE 1.5", ".CODE", "fld " + second, "fadd", "fstp fd"}));
  EXPECT_EQ(lines("fd = .25\n"),
            (Lines{".DATA", first + " TBYTE 0.25", ".CODE", "fld " + first, "fstp fd"}));
  EXPECT_EQ(lines("fd = -2.5\n"),
            (Lines{".DATA", first + " TBYTE -2.5", ".CODE", "fld " + first, "fstp fd"}));
  // An integer beyond 32 bits keeps its value as a real.
  EXPECT_EQ(lines("fd = 10000000000\n"),
            (Lines{".DATA", first + " TBYTE 10000000000.0", ".CODE", "fld " + first, "fstp fd"}));
}

// Where a 32-bit integer is wanted, a decimal literal of up to 32 bits is its bit
// pattern; elsewhere, and beyond 32 bits, it stays a real.
TEST(ExpressionLines, WideIntegerLiteralsWhereAnIntegerIsWanted) {
  // The literal stands at column 5 after "x = " and at column 6 after "fd = ", and a real constant
  // takes its name from that.
  const std::string atFive = realConstant(5);
  const std::string atSix = realConstant(6);
  // The limit is 32 bits of magnitude, with a minus applied afterwards: 2147483649 is 80000001h,
  // and its 32-bit negation is 7FFFFFFFh. 4294967296 needs 33 bits and so stays a real even when
  // stored in x. The leading 0 is required because the assembler takes a number only if it starts
  // with a digit.
  expectCases({
      {"x = 4294967295", {"mov eax,0FFFFFFFFh", "mov x,eax"}},
      {"x = 2147483648", {"mov eax,080000000h", "mov x,eax"}},
      {"x = -2147483649", {"mov eax,07FFFFFFFh", "mov x,eax"}},
      {"nd = 3000000000", {"mov eax,0B2D05E00h", "mov nd,eax"}},
      {"nb = 4294967295", {"mov eax,0FFFFFFFFh", "mov nb,al"}},
      {"x = IAND(4294967295, 255)",
       {"mov eax,0FFFFFFFFh", "db 80", "mov eax,255", "mov ecx,eax", "db 88", "and eax,ecx",
        "mov x,eax"}},
      {"fd = 4294967295",
       {".DATA", atSix + " TBYTE 4294967295.0", ".CODE", "fld " + atSix, "fstp fd"}},
      {"x = 4294967296",
       {".DATA", atFive + " TBYTE 4294967296.0", ".CODE", "fld " + atFive, "fistp x"}},
  });
}

// In a store the element's address is worked out before the value. It has to be put aside and
// popped into esi again, because evaluating the value may use that register. An index that is
// itself an expression, as in n(a + 1), is computed on the FPU and brought to eax before it is
// stored. With $ARRAYPOS ON, ebx is kept across the first call because array1 runs after it.
TEST(ExpressionLines, ArrayElements) {
  expectCases({
      {"x = n(3)", join({element("n", {"mov eax,3"}), {"mov eax,[esi]", "mov x,eax"}})},
      {"n(1) = x",
       join({element("n", {"mov eax,1"}), {"db 86", "mov eax,x", "pop esi", "mov [esi],eax"}})},
      {"x = nbs(a)", join({element("nbs", {"mov eax,a"}), {"db 15,182,6", "mov x,eax"}})},
      {"nbs(0) = x",
       join({element("nbs", {"mov eax,0"}), {"db 86", "mov eax,x", "pop esi", "dw 1672"}})},
      {"fd = nqs(1)", join({element("nqs", {"mov eax,1"}), {"dw 11999", "fstp fd"}})},
      {"nqs(1) = fd",
       join({element("nqs", {"mov eax,1"}), {"db 86", "fld fd", "pop esi", "dw 16095"}})},
      {"x = n(a + 1)", join({element("n", join({{"fild a", "fld1", "fadd"}, kPopToEax})),
                             {"mov eax,[esi]", "mov x,eax"}})},
      {"x = m(1, 2)",
       {"sub esp,20", "mov edi,esp", "mov eax,1", "dw 1929", "db 131,199,4", "mov eax,2", "dw 1929",
        "lea ebx,m", "mov esi,esp", "call array", "add esp,20", "dw 1757", "fistp x"}},
      {"$ARRAYPOS ON\nx = n(3)",
       {"sub esp,20", "mov edi,esp", "mov eax,3", "dw 1929", "lea ebx,n", "mov esi,esp", "push ebx",
        "call array", "pop ebx", "call array1", "add esp,20", "mov eax,[esi]", "mov x,eax"}},
  });
}

// The inner element points edi at a 20-byte block of its own. Once that block is released, esp is
// back at the outer block, so reloading edi from esp and stepping on by one index gives the second
// slot. In m(1, 2) nothing disturbs edi, and the reload is absent.
TEST(ExpressionLines, AnIndexThatMovesEdiFindsItsSlotAgain) {
  // The second index reads an element itself: the outer index block is found again
  // from esp before the index is stored.
  EXPECT_EQ(lines("x = m(1, n(2))\n"),
            join({{"sub esp,20", "mov edi,esp", "mov eax,1", "dw 1929", "db 131,199,4"},
                  element("n", {"mov eax,2"}),
                  {"mov eax,[esi]", "mov edi,esp", "db 131,199,4", "dw 1929", "lea ebx,m",
                   "mov esi,esp", "call array", "add esp,20", "dw 1757", "fistp x"}}));
}

// A store into a variant puts the value at offset 8 and a number for its type at the start: 3 for
// x, 5 for fd, 30 for a string, whose address is the value stored. Copying one variant to another
// moves all 16 bytes, type included, so no number is pushed. For va(1) the saved address is popped
// into edi, as it is the destination.
TEST(ExpressionLines, MembersAndVariants) {
  expectCases({
      {"x = p.k", {"mov eax,p.k", "mov x,eax"}},
      {"p.k = x + 1", {"fild x", "fld1", "fadd", "fistp p.k"}},
      {"x = v", {"lea ebx,v", "call hVAR2", "fistp x"}},
      {"v = x", {"mov eax,x", "lea edi,v", "push 3", "mov [edi+8],eax", "pop [edi]"}},
      {"v = fd", {"fld fd", "lea edi,v", "push 5", "db 221,95,8", "pop [edi]"}},
      {"v = s",
       {"mov esi,s.loc", "mov ecx,s.len", "lea edi,v", "push 30", "mov [edi+8],esi", "pop [edi]"}},
      {"v = v2",
       {"lea ebx,v2", "lea edi,v", "mov esi,ebx", "mov ecx,16",
        "invoke RtlMoveMemory,edi,esi,ecx"}},
      {"va(1) = v", join({element("va", {"mov eax,1"}),
                          {"db 86", "lea ebx,v", "pop edi", "mov esi,ebx", "mov ecx,16",
                           "invoke RtlMoveMemory,edi,esi,ecx"}})},
      {"x = va(1)", join({element("va", {"mov eax,1"}), {"mov ebx,esi", "call hVAR2", "fistp x"}})},
  });
}

}  // namespace
}  // namespace tarn::golden::expr
