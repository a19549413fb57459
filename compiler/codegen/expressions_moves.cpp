// Moving a value between eax and the FPU stack. A DWORD is unsigned: it goes through
// a 64-bit integer so that values above 2^31 - 1 keep their sign.
#include "expressions_internal.h"

namespace tarn::codegen {
namespace {

// the dword below the stack extended with a zero high half, then fild qword [edi]
constexpr std::string_view kUnsignedToFpu[] = {"mov edi,esp", "sub edi,8",       "mov [edi],eax",
                                               "dw 49203",    "mov [edi+4],eax", "dw 12255",
                                               "fwait"};
// fistp qword [edi] below the stack, then its low half
constexpr std::string_view kFpuToEax64[] = {"mov edi,esp", "sub edi,8", "dw 16351", "fwait",
                                            "mov eax,[edi]"};

}  // namespace

void ExpressionCompiler::Impl::moveToFpu() {
  if (!valueInEax) return;
  if (wideLiteral) {
    // A literal above 2147483647 (or below -2147483648) loaded as its bit pattern: on
    // the FPU it is its value.
    const auto [text, position] = *wideLiteral;
    loadRealConstant(text + ".0", position);
    return;
  }
  if (type.type == "DWORD") {
    for (std::string_view line : kUnsignedToFpu) emit(line);
  } else {
    assembler::emitBytes(state.sink, {80});          // push eax
    assembler::emitBytes(state.sink, {219, 4, 36});  // fild dword [esp]
    assembler::emitBytes(state.sink, {88});          // pop eax
  }
  valueInEax = false;
  fpuMode = true;
}

void ExpressionCompiler::Impl::moveToEax() {
  if (valueInEax) return;
  if (type.type == "DWORD") {
    moveToEaxWide();
    return;
  }
  assembler::emitBytes(state.sink, {80});           // push eax
  assembler::emitBytes(state.sink, {219, 28, 36});  // fistp dword [esp]
  assembler::emitBytes(state.sink, {88});           // pop eax
  valueInEax = true;
}

void ExpressionCompiler::Impl::moveToEaxWide() {
  if (valueInEax) return;
  for (std::string_view line : kFpuToEax64) emit(line);
  valueInEax = true;
}

}  // namespace tarn::codegen
