// The simple statements: everything that is neither a declaration, a block, a
// procedure nor an object statement. Each family registers its keywords from its own
// file (statements_<family>.cpp).
#pragma once

#include <memory>

#include "control_flow.h"
#include "frontend.h"

namespace tarn::frontend {
struct Declarations;
}

namespace tarn::codegen {

// CLS, LOCATE, COLOR, SLEEP, PAUSE, SHOWCONSOLE, FREECONSOLE, SETCONSOLEMODE,
// SETCONSOLETITLE, SHOWMESSAGE, DOEVENTS, LPRINT.
void registerConsoleStatements(frontend::StatementTable& table);
// KILL, DELETE, CHDIR, MKDIR, RMDIR, COPY, MOVE, RENAME, EXTRACTRESOURCE.
void registerFileStatements(frontend::StatementTable& table);
// DATA, READ, RESTORE, INPUT.
void registerDataStatements(frontend::StatementTable& table,
                            std::shared_ptr<frontend::Declarations> program);
// IADD ... IXOR, IMUL, IDIV, IMOD, ISHL, ISHR, INC, DEC, SWAP, BYTESWAP.
void registerIntegerStatements(frontend::StatementTable& table);
// MEMCPY, MEMSET, OUT, OUTW, PUSH, POP, INITARRAY, BYREF, BYREF$.
void registerMemoryStatements(frontend::StatementTable& table);
// SHELL, SHELL1, RUN, ENVIRON, RANDOMIZE, UNLOADLIBRARY, CALLFUNC, FUNCCALL.
void registerProcessStatements(frontend::StatementTable& table);
// BEEP, SOUND, PLAYWAV.
void registerSoundStatements(frontend::StatementTable& table);
// ASM ... END ASM, and the words of the language this compiler rejects.
void registerLanguageStatements(frontend::StatementTable& table, FlowForms& forms);

}  // namespace tarn::codegen
