// FILE objects, and the transfer members that MEMORY, RAM and ARRAY share with them:
// reading and writing variables, strings, records and arrays through fREADWRI
// (template 45: tw2 bytes between esi and the object in twDst, tw3 = 1 to write).
//
// Our choices where the language leaves them open:
// - WRITESTR s without a count writes the whole string.
// - READ and WRITE of a STRING or MEMORY variable move its .len bytes.
// - LOADARRAY and SAVEARRAY move the array's whole data (.len bytes).
// - READNUM leaves its value on the FPU stack, so 8- and 10-byte reals keep their
//   fraction.
// - ENCRYPT and DECRYPT without a key use kDefaultKey.
#include "codegen.h"
#include "expressions_internal.h"
#include "messages.h"
#include "objects_internal.h"
#include "statements_common.h"

namespace tarn::codegen::objects {
namespace {

constexpr long kDefaultKey = 0x2B7E1516;

void direction(Member& m, bool write) {
  m.emit(write ? "mov tw3,1" : "mov tw3,0");
}

// The size and address of a variable that READ or WRITE moves: a STRING or MEMORY
// variable its data, any other its bytes (a user type's size).
void transferVariable(Member& m, bool write) {
  direction(m, write);
  const stmt::Target target = m.target();
  const frontend::SymbolRecord& v = target.symbol;
  const bool data = !target.element && (isStringKind(v.field3) || v.type == "MEMORY");
  if (data) {
    m.emit("mov eax," + v.name + ".len");
    m.emit("mov tw2,eax");
    m.emit("lea esi," + v.name);
    m.emit("mov esi,[esi]");
  } else {
    m.emit("mov tw2," + std::to_string(recordSize(m, v)));
    if (!target.element) m.emit("lea esi," + v.name);
  }
  m.invoke(Template::Transfer);
}

void writeString(Member& m) {
  m.objectInEbx();
  m.text();
  if (m.moreArguments()) {
    m.emit(code::kPushEsi);
    m.integer();
    m.emit("mov tw2,eax");
    m.emit("mov tw3,1");
    m.emit(code::kPopEsi);
  } else {
    m.emit("mov tw2,ecx");
    m.emit("mov tw3,1");
  }
  m.invoke(Template::Transfer);
}

void writeNumber(Member& m) {
  m.objectInEbx();
  const frontend::SymbolRecord v = m.variable();
  m.comma();
  m.integer();
  m.emit("mov tw2,eax");
  m.emit("mov tw3,1");
  m.emit("lea esi," + v.name);
  m.invoke(Template::Transfer);
}

void copyFrom(Member& m) {
  m.objectInEbx();
  const frontend::SymbolRecord source = m.variable();
  m.emit("lea esi," + source.name);
  m.emit(code::kPushEsi);  // the object read from
  m.comma();
  m.integer();
  m.emit(code::kPushEax);  // the count
  m.emit("call hREADSTR");
  m.emit("mov tw2,ecx");
  m.emit("mov tw3,1");
  m.invoke(Template::Transfer);
}

void transferArray(Member& m, bool write) {
  m.objectInEbx();
  direction(m, write);
  const stmt::Target target = stmt::readDeclaredTarget(m.state);
  if (!target.wholeArray) m.fail(messages::expected(messages::kArray, target.symbol.name));
  const std::string& name = target.symbol.name;
  m.emit("mov eax," + name + ".len");
  m.emit("mov tw2,eax");
  m.emit("lea esi," + name);
  m.emit("mov esi,[esi]");
  m.invoke(Template::Transfer);
}

void crypt(Member& m, bool mapFirst) {
  m.objectInEbx();
  if (mapFirst) m.emit("invoke fMAP,ebx");
  if (m.x.atStatementEnd()) {
    m.emit("mov eax," + std::to_string(kDefaultKey));
  } else {
    m.integer();
  }
  m.declareRoutine(routines::kCrypt);
  m.invoke(Template::Crypt);
}

void readString(Member& m, bool line) {
  m.emit("push twSrc");
  if (line) {
    m.emit("mov eax,-1");
  } else {
    m.expectOpenList();
    m.integer();
    m.closeList();
  }
  m.emit(code::kPushEax);  // the count
  m.emit("call hREADSTR");
}

}  // namespace

void extractResource(Member& m) {
  m.objectInEbx();
  stmt::resourceName(m.state);
  m.invoke(Template::ExtractToObject);
}

long recordSize(Member& m, const frontend::SymbolRecord& v) {
  if (v.size == 0) m.fail(messages::sizeNotPositive(v.name));
  return v.size;
}

void addTransferMembers(ObjectType& type, bool mapFirst) {
  type.statement({"WRITESTR", "WRITEBINSTR"}, writeString)
      .statement("WRITENUM", writeNumber)
      .statement({"READ", "READUDT"},
                 [](Member& m) {
                   m.objectInEbx();
                   transferVariable(m, false);
                 })
      .statement({"WRITE", "WRITEUDT"},
                 [](Member& m) {
                   m.objectInEbx();
                   transferVariable(m, true);
                 })
      .statement("COPYFROM", copyFrom)
      .statement("LOADARRAY", [](Member& m) { transferArray(m, false); })
      .statement("SAVEARRAY", [](Member& m) { transferArray(m, true); })
      .statement({"ENCRYPT", "DECRYPT"}, [mapFirst](Member& m) { crypt(m, mapFirst); })
      .statement("EXTRACTRES", extractResource)
      .statement("WRITELINE", [](Member& m) {
        m.objectInEbx();
        m.text();
        m.emit(code::kPushEcxEsi);
        m.emit("call fWRITELINE");
      });
}

void addReadingValues(ObjectType& type) {
  type.value("READLINE", Result::Text, [](Member& m) { readString(m, true); })
      .value({"READSTR", "READBINSTR"}, Result::Text, [](Member& m) { readString(m, false); })
      .value("READNUM", Result::Real, [](Member& m) {
        m.emit("push ebx");
        m.expectOpenList();
        m.integer();
        m.closeList();
        m.emit("pop ebx");
        m.emit("mov edx,1");
        m.emit("call hREADNUM");
      });
}

void countLines(Member& m) {
  m.emit(code::kPushAtEbx8);  // the length
  m.emit("push [ebx]");
  m.emit("push 2");
  m.emit("lea eax,twCrLf");
  m.emit(code::kPushEax);
  m.emit("call hTALLY");
}

void addFileType(ObjectTypes& types) {
  ObjectType& file = types.add("FILE");
  file.current = true;
  file.statement("OPEN",
                 [](Member& m) {
                   m.objectInEbx();
                   m.text();
                   m.emit(code::kPushEsi);  // the name waits for the mode
                   m.comma();
                   m.integer();
                   m.emit(code::kPopEsi);
                   m.invoke(Template::OpenFile);
                 })
      .statement("CLOSE",
                 [](Member& m) {
                   m.objectInEbx();
                   m.emit("call fCLOSE");
                 })
      .statement({"POSITION", "SEEK"}, [](Member& m) {
        m.objectInEbx();
        m.toFpu();
        m.emit("call fSETPOSITION");
      });
  addTransferMembers(file, true);

  file.value("HANDLE", Result::Long, [](Member& m) { m.load32(20); })
      .value("MODE", Result::Long, [](Member& m) { m.load32(24); })
      .value("EOF", Result::Long, [](Member& m) { m.emit("call fEOF"); })
      .value("POSITION", Result::Int64, [](Member& m) { m.emit("call fGETPOSITION"); })
      .value("SIZE", Result::Int64, [](Member& m) { m.emit("call fSIZE"); })
      .value("LINECOUNT", Result::Long, [](Member& m) {
        m.invoke(Template::MapFile);
        countLines(m);
      });
  addReadingValues(file);
}

}  // namespace tarn::codegen::objects
