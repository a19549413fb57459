// MEMORY, RAM and ARRAY objects: a RAM descriptor (an array's first 20 bytes are one)
// worked on with the transfer members of FILE, plus sizing, clearing and copying.
// LIST objects share their property values (objects_list.cpp).
#include "codegen.h"
#include "expressions_internal.h"
#include "objects_internal.h"
#include "statements_common.h"

namespace tarn::codegen::objects {
namespace {

// A 32-bit property assignment of the object in twDst.
Handler storeAt(int offset) {
  return [offset](Member& m) {
    m.objectInEbx();
    m.integer();
    m.emit("mov ebx,twDst");
    m.store32(offset);
  };
}

void clear(Member& m) {
  m.objectInEbx();
  if (m.type.name == "ARRAY") {
    m.emit("invoke hMEMSET," + m.name() + ".loc," + m.name() + ".len,0");
  } else {
    m.invoke(Template::Release);
  }
}

void initialize(Member& m) {
  m.objectInEbx();
  m.integer();
  m.emit(code::kPush0);    // the fill byte
  m.emit(code::kPushEax);  // the count
  m.declareRoutine(routines::kGiveBytes);
  m.invoke(Template::GiveBytes);
  m.emit("push [ebx]");
  m.emit("call hMEMSET");
}

// MEMCOPYFROM var, n: n bytes of var's data written into the object; MEMCOPYTO the
// object's data written into var.
void memoryCopy(Member& m, bool intoObject) {
  const frontend::SymbolRecord v = m.variable();
  m.comma();
  m.integer();
  const std::string& from = intoObject ? v.name : m.name();
  const std::string& to = intoObject ? m.name() : v.name;
  m.emit("lea ebx," + from);
  m.emit("invoke bufwrite,[ebx],ADDR " + to + ",eax");
}

void appendRecords(Member& m) {
  m.objectInEbx();
  m.emit("mov tw3,1");
  do {
    const frontend::SymbolRecord v = m.variable();
    m.emit("mov tw2," + std::to_string(recordSize(m, v)));
    m.emit("lea esi," + v.name);
    m.invoke(Template::Transfer);
  } while (m.moreArguments());
}

// REPLACEUDT i, var: the record at index i x size written, the position kept.
void replaceRecord(Member& m) {
  m.objectInEbx();
  m.integer();
  m.emit(code::kPushEax);  // the index waits for the record's size
  m.comma();
  const frontend::SymbolRecord v = m.variable();
  const std::string size = std::to_string(recordSize(m, v));
  m.emit("mov ecx," + size);
  m.emit("mov tw2," + size);
  m.emit(code::kPopEax);
  m.emit("xor edx,edx");
  m.emit("imul ecx");
  m.emit("mov esi,twDst");
  m.emit("push [esi+4]");
  m.emit("mov [esi+4],eax");
  m.emit("mov tw3,1");
  m.emit("lea esi," + v.name);
  m.invoke(Template::Transfer);
  m.emit("mov esi,twDst");
  m.emit("pop [esi+4]");
}

// The property values of every RAM-based object; `ram` adds those of RAM, ARRAY and
// MEMORY that a LIST does not offer.
void addBufferValues(ObjectType& type, bool ram) {
  type.value("POSITION", Result::Long, [](Member& m) { m.load32(4); })
      .value({"LENGTH", "SIZE"}, Result::Long, [](Member& m) { m.load32(8); })
      .value("RAM", Result::Long, [](Member& m) { m.load32(12); })
      .value("HANDLE", Result::Long, [](Member& m) { m.load32(16); })
      .value({"ITEMCOUNT", "LINECOUNT"}, Result::Long, countLines)
      .value("INDEXOF", Result::Long, [](Member& m) {
        m.expectOpenList();
        m.text();
        m.closeList();
        m.emit("invoke slINDEXOF,ADDR " + m.name() + ",esi,ecx");
      });
  if (!ram) return;
  type.value("LEN", Result::Long, [](Member& m) { m.emit("mov eax," + m.name() + ".len"); })
      .value("POINTER", Result::Long, [](Member& m) { m.load32(0); })
      .value("TAG", Result::Long, [](Member& m) { m.load32(24); });
}

}  // namespace

void addBufferMembers(ObjectType& type, bool ram) {
  type.statement({"LENGTH", "SIZE"}, storeAt(8)).statement("POSITION", storeAt(4));
  addBufferValues(type, ram);
  addReadingValues(type);
}

void addMemoryTypes(ObjectTypes& types) {
  for (std::string_view name : {"MEMORY", "RAM", "ARRAY"}) {
    ObjectType& type = types.add(name);
    type.current = true;
    addTransferMembers(type, false);
    addBufferMembers(type, true);
    type.statement({"CLEAR", "CLOSE"}, clear)
        .statement("TAG", storeAt(24))
        .statement("INITIALIZE", initialize)
        .statement("MEMCOPYFROM", [](Member& m) { memoryCopy(m, true); })
        .statement("MEMCOPYTO", [](Member& m) { memoryCopy(m, false); })
        .statement("APPENDUDT", appendRecords)
        .statement("REPLACEUDT", replaceRecord);
  }
}

}  // namespace tarn::codegen::objects
