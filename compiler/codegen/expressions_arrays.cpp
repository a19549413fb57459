// Array elements: the element address from up to five indices, and the numeric load of
// an element by its type.
#include "expressions_internal.h"
#include "messages.h"

namespace tarn::codegen {
namespace {

// Steps edi to the slot of the next index.
constexpr std::string_view kNextIndex = code::kAddEdi4;

struct ElementLoad {
  BasicType type;
  std::string_view line;
  bool onFpu;
};
constexpr ElementLoad kElementLoads[] = {
    {BasicType::Long, "mov eax,[esi]", false},
    {BasicType::Dword, "mov eax,[esi]", false},
    {BasicType::Double, code::kFldQwordAtEsi, true},
    {BasicType::Single, code::kFldDwordAtEsi, true},
    {BasicType::Real10, code::kFldTbyteAtEsi, true},
    {BasicType::Int64, code::kFildQwordAtEsi, true},
    {BasicType::Byte, code::kMovzxEaxByteAtEsi, false},
    {BasicType::Word, code::kMovzxEaxWordAtEsi, false},
    {BasicType::Short, code::kMovsxEaxWordAtEsi, false},
};

}  // namespace

// An index whose code holds such a line must find its slot in the index block again.
// The first character picks the one start the line can have.
bool mayChangeEdi(std::string_view line) {
  if (line.empty()) return false;
  switch (line.front()) {
    case 'c':
      return line.starts_with("call ");
    case 'i':
      return line.starts_with("invoke ");
    case 'm':
      return line.starts_with("mov edi,");
    case 'l':
      return line.starts_with("lea edi,");
    case 'p':
      return line.starts_with("pop edi");
    case 's':
      return line.starts_with("sub edi,");
    case 'a':
      return line.starts_with("add edi,");
    case 'd':
      return line == kNextIndex;
    default:
      return false;
  }
}

// The same test for a typed line: a call, or an instruction that writes edi.
bool mayChangeEdi(assembler::Mnemonic mnemonic, assembler::Arg first) {
  using assembler::Mnemonic;
  if (mnemonic == Mnemonic::kCall) return true;
  const bool toEdi =
      first.kind == assembler::Arg::Kind::kRegister && first.reg == assembler::Reg::kEdi;
  switch (mnemonic) {
    case Mnemonic::kMov:
    case Mnemonic::kLea:
    case Mnemonic::kPop:
    case Mnemonic::kSub:
    case Mnemonic::kAdd:
      return toEdi;
    default:
      return false;
  }
}

// The indices are stored in a block of five dwords on the stack; `array` (or `array1`
// under $ARRAYPOS, which checks the address) leaves the element address in esi.
void ExpressionCompiler::Impl::elementAddress(const SymbolRecord& array) {
  emit("sub esp,20");
  emit("mov edi,esp");
  for (int index = 0;; ++index) {
    if (index == frontend::kMaxArrayDimensions)
      fail(messages::tooManyDimensions(array.name, frontend::kMaxArrayDimensions));
    if (index > 0) emit(kNextIndex);
    const int changesBefore = ediChanges;
    integerValue();
    if (ediChanges != changesBefore) {
      emit("mov edi,esp");
      for (int slot = 0; slot < index; ++slot) emit(kNextIndex);
    }
    emit(code::kStoreEaxAtEdi);
    if (accept(',')) continue;
    if (!accept(')')) fail(messages::expected(")", nextTokenForError()));
    break;
  }
  emit("lea ebx," + array.name);
  emit("mov esi,esp");
  if (state.switches.arrayPos) {
    emit("push ebx");
    emit("call array");
    emit("pop ebx");
    emit("call array1");
  } else {
    emit("call array");
  }
  emit("add esp,20");
}

void ExpressionCompiler::Impl::loadNumericElement(const SymbolRecord& array) {
  if (array.type == BasicType::String) fail(std::string(messages::kNotNumericArray));
  for (const ElementLoad& load : kElementLoads) {
    if (array.type != load.type) continue;
    elementAddress(array);
    emit(load.line);
    // A DWORD element stays unsigned on its way to the FPU or to text.
    if (load.onFpu) {
      setOperandType(kReal10Value);
    } else {
      setOperandType(load.type == BasicType::Dword ? kDwordValue : kLongValue);
    }
    valueInEax = !load.onFpu;
    if (load.onFpu) fpuMode = true;
    return;
  }
  // A variant element converted to a number; elements of object kinds go on with
  // their member.
  elementAddress(array);
  emit("mov ebx,esi");
  if (array.type == BasicType::Variant) {
    emit("call hVAR2");
    clearOperandType();
    fpuMode = true;
    valueInEax = false;
    return;
  }
  if (runHook(hooks.numericProperty, array)) {
    computed = false;
    return;
  }
  fail(messages::notNumber(array.name));
}

}  // namespace tarn::codegen
