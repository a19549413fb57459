// Console statements: the screen, the console window and its title, message boxes,
// DOEVENTS and printer output.
#include <string_view>
#include <utility>

#include "messages.h"
#include "statements_common.h"
#include "statements_simple.h"

namespace tarn::codegen {
namespace {

// Statements that are one call of the runtime.
constexpr std::pair<std::string_view, std::string_view> kCalls[] = {
    {"CLS", "call hCLS"},
    {"PAUSE", "call hPAUSE"},
};

// Two optional integer arguments, each pushed: an omitted one is the given line. The
// second follows a ","; a "," alone leaves the first out.
void pushOptionalPair(frontend::CompileState& state, std::string_view omittedFirst,
                      std::string_view omittedSecond) {
  ExpressionCompiler& x = expressions(state);
  bool comma = x.accept(',');
  if (!comma && !x.atStatementEnd()) {
    x.compileInteger();
    comma = x.accept(',');
  } else {
    emit(state, omittedFirst);
  }
  emit(state, code::kPushEax);
  if (comma && !x.atStatementEnd()) {
    x.compileInteger();
  } else {
    emit(state, omittedSecond);
  }
  emit(state, code::kPushEax);
}

// LOCATE [row] [, column]: an omitted one is 1.
void locate(frontend::CompileState& state) {
  pushOptionalPair(state, "mov eax,1", "mov eax,1");
  emit(state, "call hLOCATE");
}

// COLOR [foreground] [, background]: white (7) on black (0) where omitted.
void color(frontend::CompileState& state) {
  pushOptionalPair(state, "mov eax,7", code::kXorEaxEax);
  emit(state, "call hCOLOR");
}

void sleep(frontend::CompileState& state) {
  expressions(state).compileToFpu();
  emit(state, "call hSLEEP");
}

// SHOWCONSOLE gives a GUI program a console; PRINT then no longer warns.
void showConsole(frontend::CompileState& state) {
  emit(state, "call AllocConsole");
  emit(state, "call hSTDIO");
  emit(state, "mov twConsole,1");
  generator(state).consoleShown = true;
}

void freeConsole(frontend::CompileState& state) {
  emit(state, "call FreeConsole");
  emit(state, "mov twConsole,0");
}

void setConsoleMode(frontend::CompileState& state) {
  expressions(state).compileInteger();
  stmt::invoke(state, Template::ConsoleMode);
}

void setConsoleTitle(frontend::CompileState& state) {
  expressions(state).compileString();
  stmt::invoke(state, Template::SetConsoleTitle);
}

// The message box call leaves the FPU as the system left it: it is reset.
void showMessage(frontend::CompileState& state) {
  expressions(state).compileString();
  stmt::invoke(state, Template::ShowMessage);
  emit(state, "finit");
}

// DOEVENTS lets the message loop of a program with windows run once.
void doEvents(frontend::CompileState& state) {
  using frontend::ProgramKind;
  const ProgramKind kind = state.programKind;
  if (kind != ProgramKind::Gui && kind != ProgramKind::Obj && kind != ProgramKind::Dll) {
    frontend::fail(state, std::string(messages::kDoEventsWithoutForm));
  }
  emit(state, "call wMESSAGE");
}

// LPRINT writes like PRINT, to the printer: items separated by ";", each a string or a
// number as text, and a line end unless the statement ends with ";".
void lprint(frontend::CompileState& state) {
  ExpressionCompiler& x = expressions(state);
  bool lineEnd = true;
  while (!x.atStatementEnd() && !x.atKeyword("ELSE")) {
    if (x.accept(';')) {
      lineEnd = false;
      continue;
    }
    if (x.startsString()) {
      x.compileString();
      if (state.options.escapeChars) emit(state, "call hESCAPE");
    } else {
      x.compileNumberAsText();
    }
    emit(state, "call hLPRINT");
    lineEnd = !x.accept(';');
    if (lineEnd) break;
  }
  if (!lineEnd) return;
  emit(state, "lea esi,twCrLf");
  emit(state, "mov ecx,2");
  emit(state, "call hLPRINT");
}

}  // namespace

void registerConsoleStatements(frontend::StatementTable& table) {
  for (const auto& [keyword, call] : kCalls) {
    table.keywords[std::string(keyword)] = [line = call](frontend::CompileState& state) {
      emit(state, line);
    };
  }
  table.keywords["LOCATE"] = locate;
  table.keywords["COLOR"] = color;
  table.keywords["SLEEP"] = sleep;
  table.keywords["SHOWCONSOLE"] = showConsole;
  table.keywords["FREECONSOLE"] = freeConsole;
  table.keywords["SETCONSOLEMODE"] = setConsoleMode;
  table.keywords["SETCONSOLETITLE"] = setConsoleTitle;
  table.keywords["SHOWMESSAGE"] = showMessage;
  table.keywords["DOEVENTS"] = doEvents;
  table.keywords["LPRINT"] = lprint;
}

}  // namespace tarn::codegen
