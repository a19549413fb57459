// The run-time binding of functions declared from a DLL: the code a DECLARE ... LIB
// places where it stands, so that the function is bound when control passes it.
//
//   first DECLARE of a library       invoke LoadLibraryA,ADDR library text
//                                    (0: run-time error 0 "Library not found" + name)
//                                    the handle into its slot of twDLL
//   later DECLARE of that library    the handle from its slot
//   every DECLARE                    invoke GetProcAddress,handle,ADDR function text
//                                    (0: run-time error 1 "Function not found" + name)
//                                    the address into P$ + name, then a jump over the
//                                    stub: the label name, one indirect jump through
//                                    P$ + name
#include <algorithm>

#include "codegen.h"
#include "frontend.h"
#include "procedures_internal.h"

namespace tarn::codegen::procedures {
namespace {

using frontend::emit;

// Ends the program with run-time error `code` and the text `detail` when eax is 0.
void raiseWhenZero(CompileState& state, const std::string& detail, int code) {
  emit(state, ".IF !eax");
  emit(state, "lea esi," + detail);
  emit(state, "push " + std::to_string(code));
  emit(state, "call hRUNTIME");
  emit(state, ".ENDIF");
}

}  // namespace

void Procedures::bindLibraryFunction(CompileState& state, const SymbolRecord& function,
                                     const std::string& library,
                                     const std::string& exportedName) {
  ExpressionCompiler& expressions = codegen::expressions(state);
  const auto& libraries = program_->libraries;
  const auto slot = std::find(libraries.begin(), libraries.end(), library) - libraries.begin();
  const std::string slotOperand = slot == 0 ? "[edi]" : "[edi+" + std::to_string(4 * slot) + "]";
  const std::size_t position = state.line.scan;
  if (loadedLibraries_.insert(library).second) {
    const std::string libraryText = expressions.stringConstant(library, position);
    emit(state, "invoke LoadLibraryA,ADDR " + libraryText);
    raiseWhenZero(state, libraryText, kLibraryNotFound);
    emit(state, "lea edi,twDLL");
    emit(state, "mov " + slotOperand + ",eax");
  } else {
    emit(state, "lea edi,twDLL");
    emit(state, "mov eax," + slotOperand);
  }
  const std::string functionText = expressions.stringConstant(exportedName, position);
  emit(state, "mov ebx,eax");
  emit(state, "invoke GetProcAddress,ebx,ADDR " + functionText);
  raiseWhenZero(state, functionText, kFunctionNotFound);
  const std::string address = frontend::names::libraryAddress(function.name);
  frontend::declareDataItem(state, *program_, address, "dd 0", 4);
  emit(state, "mov " + address + ",eax");
  emit(state, "jmp @F");
  emit(state, function.name + ":");
  emit(state, "mov eax," + address);
  emit(state, "jmp eax");
  emit(state, "@@:");
}

}  // namespace tarn::codegen::procedures
