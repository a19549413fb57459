// The built-in FPU object: the processor's floating-point stack driven directly. The
// arithmetic members take a register number 1-7, the others are its control words,
// loads and stores, and the methods of the FPU method table (tarn_res4), whose
// instruction text is emitted as it stands ("#" separates the lines).
#include <unordered_map>

#include "codegen.h"
#include "expressions_internal.h"
#include "messages.h"
#include "objects_internal.h"
#include "tables.h"

namespace tarn::codegen::objects {
namespace {

using MethodTable = std::unordered_map<std::string, std::vector<std::string>>;

MethodTable readMethodTable() {
  MethodTable methods;
  std::string_view rest = tables::tarn_res4;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string line(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t semicolon = line.find(';');
    if (semicolon == std::string::npos) continue;
    std::vector<std::string>& lines = methods[line.substr(0, semicolon)];
    std::string text = line.substr(semicolon + 1);
    for (std::size_t at; (at = text.find('#')) != std::string::npos; text.erase(0, at + 1)) {
      lines.push_back(text.substr(0, at));
    }
    lines.push_back(text);
  }
  return methods;
}

const MethodTable& methodTable() {
  static const MethodTable table = readMethodTable();
  return table;
}

std::string lowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// ADD n, DIV n, MUL n, SUB n: st(0) with st(n).
void arithmetic(Member& m) {
  const long n = m.integerLiteral(messages::kImmediateInt17);
  m.emit("f" + lowerCase(m.word) + " st(0),st(" + std::to_string(n) + ")");
}

void exchange(Member& m) {
  const long n = m.x.atStatementEnd() ? 1 : m.integerLiteral(messages::kImmediateInt);
  m.emit("fxch st(" + std::to_string(n) + ")");
}

Handler withVariable(std::string_view instruction) {
  return [instruction](Member& m) { m.emit(std::string(instruction) + " " + m.variable().name); };
}

Handler controlWord(std::string_view word, std::string_view load) {
  return [word, load](Member& m) {
    m.integer();
    m.emit("mov " + std::string(word) + ",ax");
    m.emit(std::string(load) + " " + std::string(word));
  };
}

}  // namespace

void addFpuType(ObjectTypes& types) {
  ObjectType& fpu = types.addBuiltIn("FPU");
  fpu.statement({"ADD", "DIV", "MUL", "SUB"}, arithmetic)
      .statement("BCDLOAD", withVariable("fbld"))
      .statement("BCDPOP", withVariable("fbstp"))
      .statement("CONTROL", controlWord("FPUcw", "fldcw"))
      .statement("STATUS", controlWord("FPUsw", "fldsw"))
      .statement("EXCHANGE", exchange)
      .statement("LOAD", [](Member& m) { m.toFpu(); })
      .statement("SGN", [](Member& m) {
        m.emit("fldz");
        m.emit("fxch");
        m.emit("call hSGN");
      });
  fpu.otherStatement = [](Member& m) {
    const auto found = methodTable().find(m.word);
    if (found == methodTable().end()) return false;
    for (const std::string& line : found->second) m.emit(line);
    return true;
  };
  fpu.value("CONTROL", Result::Long,
            [](Member& m) {
              m.emit("fstcw FPUcw");
              m.emit("movzx eax,FPUcw");
            })
      .value("STATUS", Result::Long,
             [](Member& m) {
               m.emit("dw 49203");
               m.emit("fstsw ax");
             })
      .value("ERROR", Result::Long,
             [](Member& m) {
               m.emit("dw 49203");
               m.emit("fstsw ax");
               m.emit("and eax,7Fh");
             })
      .value("POP", Result::Real, [](Member&) {})
      .value("READ", Result::Real, [](Member& m) { m.emit("fld st(0)"); });
}

}  // namespace tarn::codegen::objects
