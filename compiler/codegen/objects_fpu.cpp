// The built-in FPU object: the processor's floating-point stack driven directly. The
// arithmetic members take a register number 1-7, the others are its control words,
// loads and stores, and the methods of the FPU method table (fpu_methods.txt), whose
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

// Maps a method name to its instruction lines. A table line without a second field is skipped, and
// a name that occurs twice gets the lines of both entries in table order, since the second one
// appends to the same vector.
MethodTable readMethodTable() {
  MethodTable methods;
  for (std::string_view line : tables::linesOf(tables::fpuMethods)) {
    const tables::Lines fields = tables::fieldsOf(line, ';', 2);
    if (fields.size() < 2) continue;
    std::vector<std::string>& lines = methods[std::string(fields[0])];
    for (std::string_view text : tables::fieldsOf(fields[1], '#')) lines.emplace_back(text);
  }
  return methods;
}

// Parsed at the first lookup and then kept for the rest of the run, so references into the table
// stay valid.
const MethodTable& methodTable() {
  static const MethodTable table = readMethodTable();
  return table;
}

std::string lowerCase(std::string text) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative char
  // values.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// ADD n, DIV n, MUL n, SUB n: st(0) with st(n).
void arithmetic(Member& m) {
  // The register number becomes part of the instruction text, so it has to be known at compile
  // time: ADD 3 gives "fadd st(0),st(3)".
  const long n = m.integerLiteral(messages::kImmediateInt17);
  m.emit("f" + lowerCase(m.word) + " st(0),st(" + std::to_string(n) + ")");
}

void exchange(Member& m) {
  // Without an operand the exchange is with st(1), as for a plain fxch.
  const long n = m.x.atStatementEnd() ? 1 : m.integerLiteral(messages::kImmediateInt);
  m.emit("fxch st(" + std::to_string(n) + ")");
}

// The handler keeps only a view of the instruction name, so callers must pass text that outlives
// it, such as a literal.
Handler withVariable(std::string_view instruction) {
  return [instruction](Member& m) { m.emit(std::string(instruction) + " " + m.variable().name); };
}

Handler controlWord(std::string_view word, std::string_view load) {
  return [word, load](Member& m) {
    // The value arrives in eax, and its low 16 bits go through a memory word because fldcw accepts
    // only a memory operand.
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
        // Puts 0 under the value: after fldz and fxch the value is in st(0) again and 0 in st(1),
        // ready for hSGN.
        m.emit("fldz");
        m.emit("fxch");
        m.emit("call hSGN");
      });
  // An unknown name returns false before anything is emitted, so the caller can still treat the
  // word otherwise.
  fpu.otherStatement = [](Member& m) {
    const auto found = methodTable().find(m.word);
    if (found == methodTable().end()) return false;
    for (const std::string& line : found->second) m.emit(line);
    return true;
  };
  // Integer results are left in eax. POP emits nothing because the value already in st(0) becomes
  // the result, while READ pushes a copy and leaves the original on the stack.
  fpu.value("CONTROL", Result::Long,
            [](Member& m) {
              m.emit("fstcw FPUcw");
              m.emit("movzx eax,FPUcw");
            })
      .value("STATUS", Result::Long,
             [](Member& m) {
               // fstsw writes only ax, so the upper half of eax is cleared first.
               m.emit(code::kXorEaxEax);
               m.emit("fstsw ax");
             })
      .value("ERROR", Result::Long,
             [](Member& m) {
               m.emit(code::kXorEaxEax);
               m.emit("fstsw ax");
               // Bits 0-6 are the six exception flags and the stack fault flag. A status of 3804h
               // gives 4, a division by zero; the condition codes and stack top are dropped.
               m.emit("and eax,7Fh");
             })
      .value("POP", Result::Real, [](Member&) {})
      .value("READ", Result::Real, [](Member& m) { m.emit("fld st(0)"); });
}

}  // namespace tarn::codegen::objects
