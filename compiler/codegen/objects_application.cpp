// The built-in objects APPLICATION (also APP) and CONSOLE: the program itself (exit
// code, title, executable name and directory) and its console (cursor, size, the last
// key and mouse events).
#include "assembler.h"
#include "codegen.h"
#include "expressions_internal.h"
#include "frontend.h"
#include "messages.h"
#include "objects_internal.h"

namespace tarn::codegen::objects {
namespace {

// A numeric console value: a 32-bit load from a record, masked when `mask` is not 0.
struct RecordField {
  std::string_view word;
  std::string_view record;
  int offset;
  unsigned mask;
};

const RecordField kConsoleFields[] = {
    {"WIDTH", "ConScrBI", 0, 65535},     {"HEIGHT", "ConScrBI", 2, 65535},
    {"MAXWIDTH", "ConScrBI", 18, 65535}, {"MAXHEIGHT", "ConScrBI", 20, 65535},
    {"KEYDOWN", "twKeyE", 0, 65535},     {"REPEATCOUNT", "twKeyE", 4, 65535},
    {"KEYCODE", "twKeyE", 6, 65535},     {"SCANCODE", "twKeyE", 8, 65535},
    {"CHAR", "twKeyE", 10, 65535},       {"CTRLKEYS", "twKeyE", 12, 65535},
    {"RIGHTALT", "twKeyE", 12, 1},       {"LEFTALT", "twKeyE", 12, 2},
    {"RIGHTCTRL", "twKeyE", 12, 4},      {"LEFTCTRL", "twKeyE", 12, 8},
    {"SHIFT", "twKeyE", 12, 16},         {"MOUSEX", "twMseE", 0, 65535},
    {"MOUSEY", "twMseE", 2, 65535},      {"BUTTONS", "twMseE", 4, 0},
    {"CTRLMOUSE", "twMseE", 8, 0},       {"DOUBLECLICK", "twMseE", 12, 2},
    {"MOUSEMOVED", "twMseE", 12, 1},
};

// The console screen-buffer record that hCONINFO fills, declared on first use.
constexpr std::string_view kScreenRecord = "ConScrBI";
constexpr unsigned kScreenRecordSize = 22;

Handler fieldLoad(const RecordField& field) {
  return [field](Member& m) {
    if (field.record == kScreenRecord) {
      frontend::declareDataItem(m.state, m.x.program(), std::string(kScreenRecord), "db 22 dup(0)",
                                kScreenRecordSize);
      m.emit("call hCONINFO");
    }
    m.emit("lea ebx," + std::string(field.record));
    m.load32(field.offset);
    if (field.mask != 0) m.emit("and eax," + std::to_string(field.mask));
  };
}

Handler emitLines(std::initializer_list<std::string_view> lines) {
  std::vector<std::string> copy(lines.begin(), lines.end());
  return [copy](Member& m) {
    for (const std::string& line : copy) m.emit(line);
  };
}

void consoleTitle(Member& m) {
  if (m.state.programKind != frontend::ProgramKind::Console)
    m.fail(std::string(messages::kNotConsoleProgram));
  m.emit("invoke bufinit,ADDR buf2,127");
  m.invoke(Template::GetConsoleTitle);
  m.invoke(Template::Buffer2Text);
}

// lea esi,label with the assembler told that a code address is taken.
void codeAddressInEsi(Member& m, const std::string& label) {
  if (m.state.assembler != nullptr) m.state.assembler->setCodeAddressMode(true);
  m.emit("lea esi," + label);
  if (m.state.assembler != nullptr) m.state.assembler->setCodeAddressMode(false);
}

// ONEXIT = handler: the user SUB becomes the console control handler through a stub
// "CB" + handler that hands it the event code in eax, removes itself and reports the
// event handled.
void onExit(Member& m) {
  frontend::readToken(m.state);
  const std::string handler = m.state.token.text;
  const auto symbol = m.x.program().symbols.find(handler);
  if (!symbol || !isProcedure(*symbol)) m.fail(messages::expected("SUB", handler));
  const std::string stub = "CB" + handler;
  codeAddressInEsi(m, stub);
  m.invoke(Template::AddExitHandler);
  m.emit("jmp @F");
  m.emit(stub + ":");
  m.emit(code::kPopEdx);  // the return address
  m.emit(code::kPopEax);  // the event code
  m.emit(code::kPushEdx);
  codeAddressInEsi(m, stub);
  m.invoke(Template::RemoveExitHandler);
  m.emit("call S$" + handler);
  m.emit("mov eax,1");
  m.emit("ret");
  m.emit("@@:");
}

// ICON = file: the icon file, as named or under the resource directory, becomes the
// program's icon resource "AppIco".
void icon(Member& m) {
  frontend::readToken(m.state);
  const std::string file = m.state.token.text;
  std::string found = file;
  if (!m.state.sourceFiles->exists(found)) {
    found = m.state.options.resourceDir + file;
    if (!m.state.sourceFiles->exists(found)) m.fail(messages::missingResource(file));
  }
  if (m.state.statements != nullptr && m.state.statements->resource) {
    m.state.statements->resource(m.state, "AppIco", found);
  }
  ++m.state.counters.resources;
}

}  // namespace

void addApplicationType(ObjectTypes& types) {
  ObjectType& app = types.addBuiltIn("APPLICATION");
  app.statement("TERMINATE",
                [](Member& m) {
                  m.emit(code::kXorEaxEax);
                  m.invoke(Template::Exit);
                })
      .statement("ERRORLEVEL",
                 [](Member& m) {
                   m.integer();
                   m.invoke(Template::Exit);
                 })
      .statement("TITLE",
                 [](Member& m) {
                   m.text();
                   m.invoke(Template::SetConsoleTitle);
                 })
      .statement("ONEXIT", onExit)
      .statement("ICON", icon);
  app.value("EXENAME", Result::Text, emitLines({"lea esi,twApp", "call hLEN", code::kMovEcxEax}))
      .value("PATH", Result::Text, emitLines({"call hPATH"}))
      .value("TITLE", Result::Text, consoleTitle)
      .value("HANDLE", Result::Long, emitLines({"mov eax,twInst"}))
      .value("DEBUGGER", Result::Long, emitLines({"call IsDebuggerPresent"}))
      .value("ICOHANDLE", Result::Long, [](Member& m) {
        m.invoke(Template::LoadIcon);
        m.emit("mov twIco,eax");
      });
  types.alias("APP", "APPLICATION");

  ObjectType& console = types.addBuiltIn("CONSOLE");
  console.statement("CURSOR", [](Member& m) {
    m.integer();
    for (std::string_view line :
         {".IF eax", "mov tw1,1", "mov tw0,eax", ".ELSE", "mov tw1,0", "mov tw0,1", ".ENDIF"}) {
      m.emit(line);
    }
    m.invoke(Template::ConsoleCursor);
  });
  for (const RecordField& field : kConsoleFields) {
    console.value(field.word, Result::Long, fieldLoad(field));
  }
  console.value("ERRORHANDLE", Result::Long, emitLines({"mov eax,twStdE"}))
      .value("INPUTHANDLE", Result::Long, emitLines({"mov eax,twStdI"}))
      .value("OUTPUTHANDLE", Result::Long, emitLines({"mov eax,twStdO"}))
      .value("EVENT", Result::Long, emitLines({"call hCONEVENT"}))
      .value("KEYSTATE", Result::Long, [](Member& m) {
        m.expectOpenList();
        m.integer();
        m.closeList();
        m.emit(code::kPushEax);
        m.emit("call GetAsyncKeyState");
        m.emit("cwde");
      });
}

}  // namespace tarn::codegen::objects
