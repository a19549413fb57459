// Moving a value between eax and the FPU stack. A DWORD is unsigned: it goes through
// a 64-bit integer so that values above 2^31 - 1 keep their sign.
#include "expressions_internal.h"

namespace tarn::codegen {
namespace {

// push eax, fild dword [esp], pop eax
constexpr code::Line kSignedToFpu[] = {code::kPushEax, code::kFildDwordAtEsp, code::kPopEax};
// the dword below the stack extended with a zero high half, then fild qword [edi]
constexpr std::string_view kUnsignedToFpu[] = {
    "mov edi,esp",     "sub edi,8",           "mov [edi],eax", code::kXorEaxEax,
    "mov [edi+4],eax", code::kFildQwordAtEdi, "fwait"};
// push eax, fistp dword [esp], pop eax
constexpr code::Line kFpuToEax32[] = {code::kPushEax, code::kFistpDwordAtEsp, code::kPopEax};
// fistp qword [edi] below the stack, then its low half
constexpr std::string_view kFpuToEax64[] = {"mov edi,esp", "sub edi,8", code::kFistpQwordAtEdi,
                                            "fwait", "mov eax,[edi]"};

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
  if (type.type == BasicType::Dword) {
    for (std::string_view line : kUnsignedToFpu) emit(line);
  } else {
    for (const code::Line& line : kSignedToFpu) emit(line);
  }
  valueInEax = false;
  fpuMode = true;
}

void ExpressionCompiler::Impl::moveToEax() {
  if (valueInEax) return;
  if (type.type == BasicType::Dword) {
    moveToEaxWide();
    return;
  }
  for (const code::Line& line : kFpuToEax32) emit(line);
  valueInEax = true;
}

void ExpressionCompiler::Impl::moveToEaxWide() {
  if (valueInEax) return;
  for (std::string_view line : kFpuToEax64) emit(line);
  valueInEax = true;
}

}  // namespace tarn::codegen
