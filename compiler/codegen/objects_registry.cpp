// REGISTRY objects (864 bytes, see the runtime's registry.cpp): a root key, the key
// opened under it, and buffers for the last enumerated name, class and value data.
//
// Our additions, for writing: CREATEKEY name (OPENKEY name, 1); WRITESTRING name, s;
// WRITEINTEGER name, n; WRITEFLOAT name, x (a 64-bit real, binary); WRITEBINARY name, s.
// They set a value of the open key through rWRITEVALUE. Template 92 (rLOOKUP) opens a
// key for reading when none is open and reads a value of the open key otherwise:
// KEYEXISTS(path) closes the open key first, so it answers for the path under ROOTKEY
// (and leaves that key open when it exists); READINTEGER(name) and its kind read values
// of the open key.
#include "codegen.h"
#include "expressions_internal.h"
#include "frontend.h"
#include "messages.h"
#include "objects_internal.h"

namespace tarn::codegen::objects {
namespace {

// Value types of the system.
constexpr int kText = 1;
constexpr int kBinary = 3;
constexpr int kNumber = 4;

void openKey(Member& m, const std::string& mode) {
  m.objectInEbx();
  m.text();
  m.emit("invoke rOPENKEY,twDst,esi,ecx," + mode);
}

void deleteNamed(Member& m, std::string_view call) {
  m.objectInEbx();
  m.text();
  m.emit(code::kPushEsi);  // the name
  m.emit("mov ebx,twDst");
  m.emit(code::kPushAtEbx4);  // the open key
  m.emit("call " + std::string(call));
}

// WRITE... name, value: the value name waits on the stack while the value is compiled;
// the value's address goes to tw3, its size to tw2.
Handler writeValue(int valueType) {
  return [valueType](Member& m) {
    m.objectInEbx();
    m.text();
    m.emit(code::kPushEsi);  // the value name
    m.comma();
    if (valueType == kNumber) {
      m.integer();
      m.emit("mov tw5,eax");
      m.emit("lea eax,tw5");
      m.emit("mov tw3,eax");
      m.emit("mov tw2,4");
    } else if (m.word == "WRITEFLOAT") {
      m.toFpu();
      m.emit("lea eax,twD0");
      m.emit(code::kFstpQwordAtEax);
      m.emit("mov tw3,eax");
      m.emit("mov tw2,8");
    } else {
      m.text();
      m.emit("mov tw3,esi");
      m.emit("mov tw2,ecx");
    }
    m.emit(code::kPopEax);
    m.emit("mov tw4,eax");
    m.emit("mov tw1," + std::to_string(valueType));
    m.declareRoutine(routines::kWriteValue);
    m.emit("invoke rWRITEVALUE,twDst,tw4,tw1,tw3,tw2");
  };
}

// A string argument in parentheses, then `lines`.
Handler withName(std::vector<std::string> lines) {
  return [lines](Member& m) {
    m.expectOpenList();
    m.text();
    m.closeList();
    for (const std::string& line : lines) m.emit(line);
  };
}

// KEYITEM(n), VALUEITEM(n): twSrc is kept across the argument.
Handler indexed(std::string_view call) {
  return [call](Member& m) {
    m.emit("push twSrc");
    m.expectOpenList();
    m.integer();
    m.closeList();
    m.emit("pop twSrc");
    m.emit("call " + std::string(call));
  };
}

// READINTEGER(name), READFLOAT(name): the value read into the data area at 600.
Handler readValue(std::string_view load) {
  return [load](Member& m) {
    m.expectOpenList();
    m.text();
    m.closeList();
    m.declareRoutine(routines::kLookUp);
    m.invoke(Template::RegistryLookUp);
    m.emit("mov ebx,twSrc");
    m.emit(load);
  };
}

void readBinary(Member& m) {
  m.expectOpenList();
  m.text();
  m.emit(code::kPushEcxEsi);
  m.comma();
  m.integer();
  m.closeList();
  m.emit("mov tw2,eax");
  m.emit(code::kPopEsi);
  m.emit(code::kPopEcx);
  m.declareRoutine(routines::kLookUp);
  m.invoke(Template::RegistryLookUp);
  m.emit("mov ebx,twSrc");
  m.emit("add ebx,tw2");
  m.emit(code::kMovzxEaxByteAtEbx599);
}

// DATE, TIME: the last-write time at 856, formatted in local time.
Handler writtenTime(std::string_view what) {
  return [what](Member& m) {
    m.emit("add ebx,856");
    formatFileTime(m, what);
  };
}

Handler loadAt(int offset) {
  return [offset](Member& m) { m.load32(offset); };
}

}  // namespace

void addRegistryType(ObjectTypes& types) {
  ObjectType& registry = types.add("REGISTRY");
  registry.current = true;
  registry.source = true;
  registry
      .statement("ROOTKEY",
                 [](Member& m) {
                   m.objectInEbx();
                   m.integer();
                   m.reloadEbx();
                   m.store32(0);
                 })
      .statement("CLOSEKEY",
                 [](Member& m) {
                   m.objectInEbx();
                   m.invoke(Template::CloseKey);
                 })
      .statement("DELETEKEY", [](Member& m) { deleteNamed(m, "RegDeleteKeyA"); })
      .statement("DELETEVALUE", [](Member& m) { deleteNamed(m, "RegDeleteValueA"); })
      .statement("OPENKEY",
                 [](Member& m) {
                   m.objectInEbx();
                   m.text();
                   m.comma();
                   frontend::readToken(m.state);
                   const frontend::Token& mode = m.state.token;
                   if (mode.cls != frontend::TokenClass::Integer || mode.literal) {
                     m.fail(std::string(messages::kRegistryMode));
                   }
                   m.emit("invoke rOPENKEY,twDst,esi,ecx," + mode.text);
                 })
      .statement("CREATEKEY", [](Member& m) { openKey(m, "1"); })
      .statement("WRITESTRING", writeValue(kText))
      .statement("WRITEBINARY", writeValue(kBinary))
      .statement("WRITEFLOAT", writeValue(kBinary))
      .statement("WRITEINTEGER", writeValue(kNumber));

  registry.value("CLASS", Result::Text, [](Member& m) { m.emit("call rCLASS"); })
      .value({"CURRENTPATH", "PATH"}, Result::Text, [](Member& m) { m.emit("call rPATH"); })
      .value("NAME", Result::Text, [](Member& m) { m.emit("call rNAME"); })
      .value({"VALUE", "BINARY"}, Result::Text, [](Member& m) { m.emit("call rVALUE"); })
      .value("KEYITEM", Result::Text, indexed("rKEYITEM"))
      .value("VALUEITEM", Result::Text, indexed("rVALUEITEM"))
      .value("DATE", Result::Text, writtenTime("Date"))
      .value("TIME", Result::Text, writtenTime("Time"))
      .value("READSTRING", Result::Text, [](Member& m) {
        m.emit("push twSrc");
        m.expectOpenList();
        m.text();
        m.closeList();
        m.emit("pop twSrc");
        m.emit(code::kPushEcxEsi);
        m.emit("call rREADSTRING");
      });
  registry.value("ROOTKEY", Result::Long, loadAt(0))
      .value("CURRENTKEY", Result::Long, loadAt(4))
      .value("ERROR", Result::Long, loadAt(8))
      .value("INDEX", Result::Long, loadAt(12))
      .value({"KEYITEMCOUNT", "HASSUBKEYS"}, Result::Long, loadAt(16))
      .value("VALUEITEMCOUNT", Result::Long, loadAt(20))
      .value("GETDATASIZE", Result::Long, loadAt(36))
      .value({"GETDATATYPE", "TYPE"}, Result::Long, loadAt(40))
      .value("DWORD", Result::Long, [](Member& m) { m.emit(code::kLoadEaxFromEbx600); })
      .value("KEYEXISTS", Result::Long,
             [](Member& m) {
               m.emit("push twSrc");
               m.emit("call rCLOSEKEY");
               m.expectOpenList();
               m.text();
               m.closeList();
               m.declareRoutine(routines::kLookUp);
               m.invoke(Template::RegistryLookUp);
               m.emit("mov ebx,twSrc");
               m.load32(4);
             })
      .value("VALUEEXISTS", Result::Long,
             withName({"mov ebx,twSrc", "call rGETVALUE", "mov eax,[ebx+40]"}))
      .value("READINTEGER", Result::Long, readValue("mov eax,[ebx+600]"))
      .value("READFLOAT", Result::Real, readValue(code::kFldQwordAtEbx600))
      .value("READBINARY", Result::Long, readBinary)
      .value("REGISTRYCONNECT", Result::Long,
             withName({"mov ebx,twSrc", "add ebx,4", "invoke RegConnectRegistryA,esi,[ebx],ebx"}));
}

}  // namespace tarn::codegen::objects
