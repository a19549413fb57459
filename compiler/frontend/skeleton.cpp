#include "skeleton.h"

#include "code_snippets.h"
#include "tables.h"

namespace tarn::frontend {
namespace {

constexpr std::size_t kDataPiece = 200;
constexpr std::string_view kEntryDirective = "-entry:twStart ";
// xor eax,eax: a program that runs off the end of its main routine exits with code 0,
// not with whatever value its last statement left in eax.
constexpr std::string_view kClearEax = code::kXorEaxEax;

std::string className(const CompileState& state) {
  return "Tarnwick" + std::to_string(state.classNumber);
}

void emitNames(CompileState& state) {
  emit(state, ".DATA");
  emit(state, "twClass db \"" + className(state) + "\",0");
  emit(state, "twApp db \"" + state.files.base + "\",0");
  emit(state, ".CODE");
  emit(state, "ALIGN");
}

// twStart, the first byte of the code section: module handle, FPU, standard handles,
// the main routine, and the process's end with the main routine's eax as exit code.
void emitEntryRoutine(CompileState& state, Declarations& program) {
  emit(state, tables::runtimeData);
  if (program.object != nullptr) {
    program.object->appendDirective(kEntryDirective);
    program.object->createSymbol({"_twStart", 0, assembler::kSectionText, assembler::kTypeFunction,
                                  assembler::kClassExternal});
  }
  emit(state, "invoke GetModuleHandleA,0");
  emit(state, "mov twInst,eax");
  emit(state, "finit");
  emit(state, "call hSTDIO");
  emit(state, "call twMain");
  emit(state, program.commands.invoke(Template::Exit));
  emit(state, "twMain:");
}

void emitWindowClassSetup(CompileState& state, Declarations& program) {
  for (const char* name : {"hWnd", "uMsg", "wParam", "lParam", "nCode"}) {
    predeclareRuntimeVariable(state, program, name);
  }
  declareDataItem(state, program, "twRect", "dd 0,0,0,0", 16);
  for (const char* name : {"twForm", "twMenu", "twParent", "twTray", "twLoop", "twMsg"}) {
    predeclareRuntimeVariable(state, program, name);
  }
  const std::string name = className(state);
  emit(state, ".DATA");
  emit(state, name + " dd 48,8,0,0,0,0,0,0,16,0,0,0");
  emit(state, "wID dd 0FFFFFFFFh");
  emit(state, ".CODE");
  emit(state, "lea ebx," + name);
  emit(state, "call wCLASS");
}

}  // namespace

void emitPrologue(CompileState& state, Declarations& program) {
  const ProgramKind kind = state.programKind;
  const bool object = kind == ProgramKind::Obj;
  if (!object) emitNames(state);
  // A CGI program, a Windows program without windows, starts like the others so that
  // it links and runs; a DLL or an object module has no entry routine of its own.
  if (kind == ProgramKind::Console || kind == ProgramKind::Gui || kind == ProgramKind::Cgi) {
    emitEntryRoutine(state, program);
  }
  if (!object) {
    for (const char* name : {"twError", "twTrap", "twConsole"}) {
      predeclareRuntimeVariable(state, program, name);
    }
  }
  if (kind == ProgramKind::Console) emit(state, "inc twConsole");
  if (kind == ProgramKind::Gui) emitWindowClassSetup(state, program);
}

void emitDataText(CompileState& state, const Declarations& program) {
  const std::string& text = program.dataText;
  if (text.empty()) return;
  emit(state, ".DATA");
  for (std::size_t start = 0, piece = 1; start < text.size(); start += kDataPiece, ++piece) {
    emit(state, "twDAT" + std::to_string(piece) + " db \"" + text.substr(start, kDataPiece) + "\"");
  }
  emit(state, "twDAT0 db 0");
  emit(state, ".CODE");
}

void emitMainEnd(CompileState& state, const Declarations& program) {
  emitDataText(state, program);
  // Without a prologue there is no main routine to end: the closing "ret" is then the
  // first line the assembler sees, and its report names that line.
  if (state.compileStarted) emit(state, kClearEax);
}

void emitLibraryTable(CompileState& state, const Declarations& program) {
  if (!program.libraries.empty()) {
    emit(state, ".DATA");
    emit(state, "twDLL dd " + std::to_string(program.libraries.size()) + " DUP(0)");
    emit(state, ".CODE");
  }
  // The window table: one slot per GUI object and the zero slot that ends it, then a
  // mark by which the runtime finds the table full (a CREATE that runs more than once
  // makes more objects than the program has CREATE statements).
  if (state.programKind == ProgramKind::Gui) {
    emit(state, ".DATA");
    emit(state, "winaddr dd " + std::to_string(state.counters.guiObjects + 1) + " DUP(0)");
    emit(state, "twWinEnd dd 0FFFFFFFFh");
    emit(state, ".CODE");
  }
  // Every line is assembled by now: the libraries its INCLUDELIB lines named join the
  // link list after those of DECLARE.
  if (program.object != nullptr) {
    for (const std::string& library : program.object->libraries()) {
      state.linkList.push_back(library);
    }
  }
}

void emitVersionRecord(CompileState& state, Declarations& program) {
  declareDataItem(state, program, "twVER", "dd 148,36 DUP(0)", 148);
  emit(state, "lea ebx,twVER");
  emit(state, "invoke GetVersionExA,ebx");
}

void registerSkeleton(StatementTable& statements, std::shared_ptr<Declarations> program) {
  statements.addStep(Hook::Prologue, "skeleton",
                     [program](CompileState& state) { emitPrologue(state, *program); });
  statements.addStep(Hook::EndData, "skeleton",
                     [program](CompileState& state) { emitMainEnd(state, *program); });
  statements.addStep(Hook::LibraryTable, "skeleton",
                     [program](CompileState& state) { emitLibraryTable(state, *program); });
}

}  // namespace tarn::frontend
