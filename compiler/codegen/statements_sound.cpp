// Sound statements: BEEP, SOUND (a tone of a frequency and a duration) and PLAYWAV (a
// wave sound from a file or a resource of the program).
#include "statements_common.h"
#include "statements_simple.h"

namespace tarn::codegen {
namespace {

// SOUND frequency, duration (in milliseconds).
void sound(frontend::CompileState& state) {
  ExpressionCompiler& x = expressions(state);
  x.compileInteger();
  emit(state, "mov tw5,eax");
  stmt::expectComma(state);
  x.compileInteger();
  emit(state, "invoke Beep,tw5,eax");
}

// PLAYWAV sound [, flags]: a resource of the program is played from the program's
// module, any other name as a file (or a system sound alias); the flags are added.
void playWav(frontend::CompileState& state) {
  const bool resource = stmt::resourceName(state);
  emit(state, "mov tw1,esi");
  if (resource) {
    emit(state, "mov eax,twInst");
    emit(state, "mov tw2,eax");
    emit(state, "mov tw3,40004h");
  } else {
    emit(state, "mov tw2,0");
    emit(state, "mov tw3,2000h");
  }
  ExpressionCompiler& x = expressions(state);
  if (x.accept(',')) {
    x.compileInteger();
    emit(state, "or tw3,eax");
  }
  stmt::invoke(state, Template::PlaySound);
}

}  // namespace

void registerSoundStatements(frontend::StatementTable& table) {
  table.keywords["BEEP"] = [](frontend::CompileState& state) { emit(state, "call hBEEP"); };
  table.keywords["SOUND"] = sound;
  table.keywords["PLAYWAV"] = playWav;
}

}  // namespace tarn::codegen
