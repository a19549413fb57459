// The built-in objects of the system around the program: CLIPBOARD (text and handles
// exchanged with other programs), MOUSE (the cursor position), SCREEN (system metrics)
// and VERSION (the system's version record).
//
// The clipboard works in the format held in twCBF (1, plain text, until FORMAT = name
// registers another): TEXT = s puts s there and TEXT reads it back; GETASTEXT(f) reads
// the text of format f. GETASHANDLE and SETASHANDLE work on a clipboard opened with
// OPEN and closed with CLOSE; the text members open and close it themselves.
#include "codegen.h"
#include "expressions_internal.h"
#include "frontend.h"
#include "objects_internal.h"

namespace tarn::codegen::objects {
namespace {

Handler lines(std::initializer_list<std::string_view> text) {
  std::vector<std::string> copy(text.begin(), text.end());
  return [copy](Member& m) {
    for (const std::string& line : copy) m.emit(line);
  };
}

// GETASHANDLE(f), HASFORMAT(f): the format in parentheses, then the template.
Handler ofFormat(Template name) {
  return [name](Member& m) {
    m.expectOpenList();
    m.integer();
    m.closeList();
    m.invoke(name);
  };
}

void addClipboard(ObjectTypes& types) {
  ObjectType& clipboard = types.addBuiltIn("CLIPBOARD");
  clipboard
      .statement("FORMAT",
                 [](Member& m) {
                   m.text();
                   m.invoke(Template::RegisterFormat);
                   m.emit("mov twCBF,eax");
                 })
      .statement({"TEXT", "SETASTEXT"},
                 [](Member& m) {
                   m.text();
                   m.emit("call cbPUTTEXT");
                 })
      .statement("CLEAR", lines({"call cbCLEAR"}))
      .statement("CLOSE", lines({"call CloseClipboard"}))
      .statement("OPEN", [](Member& m) { m.invoke(Template::OpenClipboard); })
      .statement("SETASHANDLE", [](Member& m) {
        m.emit("call EmptyClipboard");
        m.integer();
        m.emit("mov twCBF,eax");
        m.comma();
        m.integer();
        m.emit("mov tw2,eax");
        m.invoke(Template::SetClipboardHandle);
      });
  clipboard.value("TEXT", Result::Text, [](Member& m) { m.invoke(Template::ClipboardText); })
      .value("GETASTEXT", Result::Text,
             [](Member& m) {
               m.expectOpenList();
               m.integer();
               m.closeList();
               m.invoke(Template::TextOfFormat);
             })
      .value("FORMAT", Result::Long, lines({"mov eax,twCBF"}))
      .value("FORMATCOUNT", Result::Long, lines({"call CountClipboardFormats"}))
      .value("GETASHANDLE", Result::Long, ofFormat(Template::GetClipboardHandle))
      .value("HASFORMAT", Result::Long, ofFormat(Template::HasClipboardFormat));
}

void addMouse(ObjectTypes& types) {
  ObjectType& mouse = types.addBuiltIn("MOUSE");
  for (const auto& coordinate : {std::pair{"X", "tw0"}, std::pair{"Y", "tw1"}}) {
    mouse.value(coordinate.first, Result::Long, [scratch = coordinate.second](Member& m) {
      m.invoke(Template::CursorPosition);
      m.emit("mov eax," + std::string(scratch));
    });
  }
}

void addScreen(ObjectTypes& types) {
  ObjectType& screen = types.addBuiltIn("SCREEN");
  constexpr std::pair<std::string_view, int> kMetrics[] = {
      {"WIDTH", 0},         {"HEIGHT", 1},     {"CLIENTWIDTH", 16},
      {"CLIENTHEIGHT", 17}, {"MOUSESWAP", 23}, {"MOUSEBUTTONS", 43}};
  for (const auto& [word, index] : kMetrics) {
    screen.value(word, Result::Long, lines({"invoke GetSystemMetrics," + std::to_string(index)}));
  }
}

// The system's version record (OSVERSIONINFOA), filled and addressed by ebx.
void versionRecord(Member& m) {
  frontend::emitVersionRecord(m.state, m.x.program());
}

void addVersion(ObjectTypes& types) {
  ObjectType& version = types.addBuiltIn("VERSION");
  constexpr std::pair<std::string_view, int> kFields[] = {
      {"MAJOR", 4}, {"MINOR", 8}, {"BUILD", 12}, {"PLATFORM", 16}};
  for (const auto& field : kFields) {
    version.value(field.first, Result::Long,
                  [offset = field.second, word = field.first](Member& m) {
                    versionRecord(m);
                    m.load32(offset);
                    if (word == "BUILD") m.emit("and eax,0FFFFh");
                  });
  }
  // The service-pack text after the five numbers.
  version.value("INFO", Result::Text, [](Member& m) {
    versionRecord(m);
    m.emit("mov esi,ebx");
    m.emit("add esi,20");
    m.emit("call hLEN");
    m.emit(code::kMovEcxEax);
  });
}

}  // namespace

void addSystemTypes(ObjectTypes& types) {
  addClipboard(types);
  addMouse(types);
  addScreen(types);
  addVersion(types);
}

}  // namespace tarn::codegen::objects
