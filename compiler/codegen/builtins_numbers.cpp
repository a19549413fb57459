// The numeric functions (CODEPTR, CALLBACK, CREATETHREAD and WAITTHREAD belong to the
// procedures, which compile them before these are tried): each leaves its value on the FPU (type
// REAL10) or in eax (type LONG).
//
// Decisions and mends:
// - SGN(x) is the sign of x: hSGN gives the sign of st(0) - st(1), so the zero pushed
//   by "fldz" is exchanged below x first.
// - TAN(x) divides the tangent by the 1.0 that fptan pushes after it.
// - FILEEXISTS is 0 for every directory, also one that carries further attribute bits
//   (read-only, hidden, system, archive ...): the directory bit clears the whole value.
// - INP and INPW clear eax before the port read, so the value holds no bits of the port.
// - SCREEN(row, column [, attribute]) reads the character at row, column, or its colour
//   attribute when the third argument is not 0.
// - RND(n) with n = 0 is 0; the generator, asked for 0, would leave a real on the FPU.
// - RESOURCECOUNT is the number of resources declared up to that point.
// - MESSAGEBOX takes the main form as owner in a GUI program, no owner otherwise.
#include <string>

#include "builtins_table.h"
#include "frontend.h"
#include "messages.h"

namespace tarn::codegen::builtins {
namespace {

constexpr DataItem kJustBelowHalf{"twP5", "TBYTE 0.49999999999", 10};

// st(0) divided by 1000, the constant loaded through the stack.
const std::vector<std::string> kDivideByThousand{"push 1000", code::kFildDwordAtEsp, code::kPopEax,
                                                 "fdiv"};

// mov [esp+offset],eax
std::string storeOnStack(int offset) {
  return code::kStoreEaxAtEspPlus.with({offset});
}

void templateLine(Call& call, Template name) {
  call.emit(call.expressions.program().commands.invoke(name));
}

// NEG: "fchs" for a value on the FPU, "neg eax" for one in eax.
void negate(Call& call) {
  call.beginArgument();
  if (call.expressions.compileNumeric() == Place::Fpu) {
    call.emit("fchs");
    call.result = Result::Fpu;
  } else {
    call.emit("neg eax");
    call.result = Result::Eax;
  }
}

// RND: a real in [0, 1) without an argument; RND(n) an integer between 0 and n (n..0
// for a negative n). The generator returns a real for 0, so RND(n) with n = 0 does not
// call it and gives 0.
void random(Call& call) {
  if (!call.hasArgumentList()) {
    call.emit(code::kXorEaxEax);
    templateLine(call, Template::RandomNumber);
    call.result = Result::Fpu;
    return;
  }
  call.expressions.compileInteger();
  call.emit(".IF eax");
  templateLine(call, Template::RandomNumber);
  call.emit(".ENDIF");
  call.result = Result::Eax;
}

// TIMER's tick count is unsigned: moved to the FPU as a DWORD.
void unsignedToFpu(Call& call) {
  call.expressions.setPlace(Place::Eax);
  call.expressions.setTypeRecord(kDwordValue);
  call.expressions.moveToFpu();
}

bool nextCharacterIs(const frontend::CompileState& state, char wanted) {
  const frontend::LineState& line = state.line;
  for (std::size_t at = line.scan; at <= line.statementEnd; ++at) {
    if (line.text[at - 1] != ' ') return line.text[at - 1] == wanted;
  }
  return false;
}

// The first operand of IADD, IMUL ... as an operand text when it is an integer literal
// or a 32-bit integer variable followed by ",": it is then loaded after the second
// operand ("mov eax," + text). Otherwise nothing is read and "" returned.
std::string simpleFirstOperand(Call& call) {
  frontend::CompileState& state = call.expressions.state();
  const std::size_t scan = state.line.scan;
  const frontend::Token token = state.token;
  frontend::readToken(state);
  frontend::resolveSuffix(state);
  const frontend::Token& read = state.token;
  const bool followedByComma =
      read.delimiter == ',' || (read.delimiter == ' ' && nextCharacterIs(state, ','));
  bool simple = false;
  if (followedByComma && read.cls == frontend::TokenClass::Integer && read.text.size() < 10) {
    simple = true;
  } else if (followedByComma && !read.literal) {
    const auto symbol = call.expressions.program().symbols.find(read.text);
    simple = symbol && symbol->kind != frontend::SymbolKind::Array &&
             (symbol->type == BasicType::Long || symbol->type == BasicType::Dword);
  }
  if (simple) return read.text;
  state.line.scan = scan;
  state.token = token;
  return "";
}

// IADD, IMUL ...: the first operand in eax and the second in ecx.
void integerPair(Call& call) {
  call.beginArgument();
  const std::string first = simpleFirstOperand(call);
  if (first.empty()) {
    call.expressions.compileInteger();
    call.emit(code::kPushEax);
  }
  call.beginArgument();
  call.expressions.compileInteger();
  call.emit("mov ecx,eax");
  call.emit(first.empty() ? code::kPopEax : "mov eax," + first);
}

// ISHL, ISHR: the count is an integer literal.
void shift(Call& call, const char* instruction) {
  call.beginArgument();
  frontend::CompileState& state = call.expressions.state();
  frontend::readToken(state);
  if (state.token.cls != frontend::TokenClass::Integer) {
    frontend::fail(state, messages::expected(messages::kIntegerValue, state.token.text));
  }
  call.emit(std::string(instruction) + " eax," + state.token.text);
}
void shiftLeft(Call& call) {
  shift(call, "shl");
}
void shiftRight(Call& call) {
  shift(call, "shr");
}

// INSTR([start,] text, pattern): without a start the search begins at 1.
void searchStart(Call& call) {
  call.beginArgument();
  if (call.expressions.startsString()) {
    call.emit("push 1");
  } else {
    call.expressions.compileInteger();
    call.emit(code::kPushEax);
    call.beginArgument();
  }
  call.pushText();
}

void messageBoxOwner(Call& call) {
  const bool forms = call.expressions.state().programKind == frontend::ProgramKind::Gui;
  call.emit(forms ? "mov edx,twForm" : "xor edx,edx");
}

void resourceCount(Call& call) {
  call.emit("mov eax," + std::to_string(call.expressions.state().counters.resources));
}

}  // namespace

// Specials that take names (builtins_names.cpp).
void sizeOf(Call& call);
void variablePointer(Call& call);
void objectPointer(Call& call);
void variableType(Call& call);
void lowerBound(Call& call);
void upperBound(Call& call);

const std::vector<Builtin>& numericFunctions() {
  static const std::vector<Builtin> table{
      {"ABS", Result::Fpu, {number({"fabs"})}},
      {"SIN", Result::Fpu, {number({"fsin"})}},
      {"COS", Result::Fpu, {number({"fcos"})}},
      {"SQR", Result::Fpu, {number({"fsqrt"})}},
      {"TAN", Result::Fpu, {number({"fptan", "fdiv"})}},
      // The arctangent of x / 1.
      {"ATN", Result::Fpu, {number({"fld1", "fpatan"})}},
      {"ATAN", Result::Fpu, {number({"fld1", "fpatan"})}},
      {"INT", Result::Fpu, {number({"call hINT"})}},
      {"FIX", Result::Fpu, {number({"call hINT"})}},
      {"ACOS", Result::Fpu, {number({"call hACOS"})}},
      {"ASIN", Result::Fpu, {number({"call hASIN"})}},
      {"EXP", Result::Fpu, {number({"call hEXP"})}},
      {"HCOS", Result::Fpu, {number({"call hHCOS"})}},
      {"HSIN", Result::Fpu, {number({"call hHSIN"})}},
      {"HTAN", Result::Fpu, {number({"call hHTAN"})}},
      {"LN", Result::Fpu, {number({"call hLN"})}},
      {"LOG", Result::Fpu, {number({"call hLOG"})}},
      // x minus INT x.
      {"FRAC", Result::Fpu, {number({"fld st", "call hINT", "fsub"})}},
      // Rounding x plus or minus just under one half: CEIL(2) and FLOOR(2) stay 2.
      {"CEIL", Result::Fpu, {dataItem(kJustBelowHalf), number({"fld twP5", "fadd", "frndint"})}},
      {"FLOOR", Result::Fpu, {dataItem(kJustBelowHalf), number({"fld twP5", "fsub", "frndint"})}},
      {"ROUND", Result::Fpu, {number({"frndint"})}},
      {"CINT", Result::Fpu, {number({"frndint"})}},
      {"CLNG", Result::Fpu, {number({"frndint"})}},
      {"PI", Result::Fpu, {emit({"fldpi"})}},
      {"LNTWO", Result::Fpu, {emit({"fldln2"})}},
      {"LOG2E", Result::Fpu, {emit({"fldl2e"})}},
      {"LOG2TEN", Result::Fpu, {emit({"fldl2t"})}},
      {"LOGTWO", Result::Fpu, {emit({"fldlg2"})}},
      {"NEG", Result::Computed, {special(negate)}},
      {"SGN", Result::Eax, {number({"fldz", "fxch", "call hSGN"})}},
      {"TRUE", Result::Eax, {emit({"mov eax,1"})}},
      {"ONE", Result::Eax, {emit({"mov eax,1"})}},
      {"FALSE", Result::Eax, {emit({"mov eax,0"})}},
      {"ZERO", Result::Eax, {emit({"mov eax,0"})}},
      // Seconds since Windows started.
      {"TIMER",
       Result::Fpu,
       {emit({"call GetTickCount"}), special(unsignedToFpu, kDivideByThousand)}},
      // The current time as a 64-bit file time (100 ns steps since 1601).
      {"TIME",
       Result::Fpu,
       {emit({"invoke GetSystemTime,ADDR tw2", "invoke SystemTimeToFileTime,ADDR tw2,ADDR tw0",
              "lea edi,tw0", code::kFildQwordAtEdi})}},
      {"VAL", Result::Fpu, {text(), entry(Template::TextToNumber)}},
      {"RND", Result::Computed, {special(random)}},
      {"HEX2DW", Result::Eax, {text({"call hHEX2DW"})}},
      {"HIWORD", Result::Eax, {integer({"shr eax,16"})}},
      {"LOWORD", Result::Eax, {integer({"and eax,0FFFFh"})}},
      // red + 256 * green + 65536 * blue: blue and green are shifted in front of red.
      {"RGB",
       Result::Eax,
       {integer({"and eax,0ffh", code::kPushEax}), integer({"and eax,0ffh", code::kPushEax}),
        integer({"and eax,0ffh", "rol eax,8", "pop edx", "mov al,dl", "rol eax,8", "pop edx",
                 "mov al,dl"})}},
      {"IADD", Result::Eax, {special(integerPair, {"add eax,ecx"})}},
      {"ISUB", Result::Eax, {special(integerPair, {"sub eax,ecx"})}},
      {"IAND", Result::Eax, {special(integerPair, {"and eax,ecx"})}},
      {"IOR", Result::Eax, {special(integerPair, {"or eax,ecx"})}},
      {"IXOR", Result::Eax, {special(integerPair, {"xor eax,ecx"})}},
      {"IMUL", Result::Eax, {special(integerPair, {"xor edx,edx", "imul ecx"})}},
      {"IDIV", Result::Eax, {special(integerPair, {"cdq", "idiv ecx"})}},
      {"IMOD", Result::Eax, {special(integerPair, {"cdq", "idiv ecx", "mov eax,edx"})}},
      {"ISHL", Result::Eax, {integer(), special(shiftLeft)}},
      {"ISHR", Result::Eax, {integer(), special(shiftRight)}},
      {"INSTR", Result::Eax, {special(searchStart), pushedText(), emit({"call hINSTR"})}},
      {"LEN", Result::Eax, {text({"call hLEN"})}},
      {"TALLY", Result::Eax, {pushedText(), pushedText(), emit({"call hTALLY"})}},
      {"MEMCMP",
       Result::Eax,
       {emit({"sub esp,16"}), integer({storeOnStack(0)}), integer({storeOnStack(4)}),
        integer({storeOnStack(8)}), integer({storeOnStack(12), "call hMEMCMP"})}},
      {"FILEEXISTS",
       Result::Eax,
       {text({"call hEXISTS", "mov ecx,eax", "and eax,0FFFFFFEFh", "shr ecx,4", "and ecx,1",
              "dec ecx", "and eax,ecx"})}},
      {"DIREXISTS", Result::Eax, {text({"call hEXISTS", "and eax,10h"})}},
      {"LBOUND", Result::Eax, {special(lowerBound)}},
      {"UBOUND", Result::Eax, {special(upperBound)}},
      {"SENDMESSAGE",
       Result::Eax,
       {integer({"mov tw0,eax"}), integer({"mov tw1,eax"}), integer({"mov tw2,eax"}),
        integer({"mov tw3,eax", "invoke SendMessageA,tw0,tw1,tw2,tw3"})}},
      {"POSTMESSAGE",
       Result::Eax,
       {integer({"mov tw0,eax"}), integer({"mov tw1,eax"}), integer({"mov tw2,eax"}),
        integer({"mov tw3,eax", "invoke PostMessageA,tw0,tw1,tw2,tw3"})}},
      // The processor count field of the system-information record.
      {"CPUCOUNT", Result::Eax, {emit({"invoke GetSystemInfo,ADDR tw0", "mov eax,tw5"})}},
      {"COMMANDCOUNT", Result::Eax, {emit({"call hCMDCNT"})}},
      {"CSRLIN", Result::Eax, {emit({"call hCSRLIN"})}},
      {"POS", Result::Eax, {emit({"call hCSRPOS"})}},
      {"SCREEN",
       Result::Eax,
       {integer({code::kPushEax}), integer({code::kPushEax}),
        optionalInteger({code::kPushEax}, {"push 0"}), emit({"call hSCREEN"})}},
      {"GETLASTERROR", Result::Eax, {emit({"call GetLastError"})}},
      // The child's exit code; SHELL1 starts it hidden.
      {"SHELL",
       Result::Eax,
       {emit({"mov eax,1", code::kPushEax}), text({code::kPushEsi, "call hSHELL"})}},
      {"SHELL1",
       Result::Eax,
       {emit({"mov eax,-1", code::kPushEax}), text({code::kPushEsi, "call hSHELL"})}},
      {"INP", Result::Eax, {integer({"mov edx,eax", code::kXorEaxEax, code::kInAlDx})}},
      {"INPW", Result::Eax, {integer({"mov edx,eax", code::kXorEaxEax, code::kInAxDx})}},
      {"VARIANTREF", Result::Fpu, {integer({"mov ebx,eax", "call hVAR2"})}},
      {"SIZEOF", Result::Eax, {special(sizeOf)}},
      // The first byte; an empty text holds its terminating 0 there.
      {"ASC", Result::Eax, {text({code::kMovzxEaxByteAtEsi})}},
      {"BYTESWAP", Result::Eax, {integer({"bswap eax"})}},
      // The value eax holds, for example the result of the routine called last.
      {"EAX", Result::Eax, {}},
      {"RETFUNC", Result::Eax, {}},
      // 1 for 0, 0 for any other value.
      {"NOT",
       Result::Eax,
       {integer({".IF eax", code::kXorEaxEax, ".ELSE", "mov eax,1", ".ENDIF"})}},
      {"MESSAGEBOX",
       Result::Eax,
       {text({"mov tw2,esi"}), text({"mov tw3,esi"}), integer(), special(messageBoxOwner),
        entry(Template::AskMessageBox)}},
      {"OBJPTR", Result::Eax, {special(objectPointer)}},
      {"VARPTR", Result::Eax, {special(variablePointer)}},
      {"VARTYPE", Result::Eax, {special(variableType)}},
      {"RESOURCECOUNT", Result::Eax, {special(resourceCount)}},
  };
  return table;
}

}  // namespace tarn::codegen::builtins
