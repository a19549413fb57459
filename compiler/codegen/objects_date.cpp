// DATE objects: a system-time record (16-bit fields YEAR .. MILLISECONDS at 2 x their
// position in the command table's DATE word list) followed by LOCALE, FLAGS and ERROR,
// the locale, flags and result of the last formatting.
#include "codegen.h"
#include "expressions_internal.h"
#include "frontend.h"
#include "messages.h"
#include "objects_internal.h"

namespace tarn::codegen::objects {
namespace {

constexpr int kLocale = 16;
constexpr int kFlags = 20;
constexpr int kError = 24;

// The 16-bit field of a DATE word, or -1.
int fieldOffset(const Member& m) {
  const auto& fields = m.x.program().commands.dateFields();
  for (std::size_t k = 0; k < fields.size(); ++k) {
    if (fields[k] == m.word) return static_cast<int>(2 * k);
  }
  return -1;
}

Handler store32(int offset) {
  return [offset](Member& m) {
    m.integer();
    m.objectInEbx();
    m.store32(offset);
  };
}

// LOADINT64 v, SAVEINT64 v: the date from or into the 64-bit file time in v.
Handler int64Transfer(std::string_view call) {
  return [call](Member& m) {
    const frontend::SymbolRecord v = m.variable();
    if (v.type != BasicType::Int64) m.fail(std::string(messages::kNeedInt64));
    m.emit("lea esi," + v.name);
    m.objectInEbx();
    m.emit("invoke " + std::string(call));
  };
}

// DATEFORMAT(fmt), TIMEFORMAT(fmt): the date or time as the picture fmt shows it;
// ERROR = the system's error code, or 0.
Handler format(std::string_view what) {
  return [what](Member& m) {
    m.expectOpenList();
    m.text();
    m.closeList();
    m.emit("invoke bufinit,ADDR buf2,123");
    m.objectInEbx();
    m.emit("invoke Get" + std::string(what) +
           "FormatA,[ebx+16],[ebx+20],ebx,esi,buf2.loc,buf2.siz");
    m.emit(".IF !eax");
    m.emit("call GetLastError");
    m.emit(".ELSE");
    m.emit(code::kXorEaxEax);
    m.emit(".ENDIF");
    m.emit("mov [ebx+24],eax");
    m.invoke(Template::Buffer2Text);
  };
}

}  // namespace

void formatFileTime(Member& m, std::string_view what) {
  frontend::declareDataItem(m.state, m.x.program(), "twSYSTIME", "dd 0,0,0,0", 16);
  m.invoke(Template::LocalFileTime);
  m.invoke(Template::FileTimeToSystem);
  m.emit("invoke bufinit,ADDR buf2,123");
  const std::string arguments = m.x.program().commands.invoke(Template::FormatArguments);
  m.emit("invoke Get" + std::string(what) + arguments.substr(std::string_view("invoke ").size()));
  m.invoke(Template::Buffer2Text);
}

void addDateType(ObjectTypes& types) {
  ObjectType& date = types.add("DATE");
  date.statement("UPDATE",
                 [](Member& m) {
                   m.objectInEbx();
                   m.emit("invoke GetLocalTime,ebx");
                 })
      .statement("LOADINT64", int64Transfer("FileTimeToSystemTime,esi,ebx"))
      .statement("SAVEINT64", int64Transfer("SystemTimeToFileTime,ebx,esi"))
      .statement("LOCALE", store32(kLocale))
      .statement("FLAGS", store32(kFlags));
  // The fields, and every other member containing UPDATE (UPDATEUTC): the UTC time.
  date.otherStatement = [](Member& m) {
    if (const int offset = fieldOffset(m); offset >= 0) {
      m.integer();
      m.objectInEbx();
      m.store16(offset);
      return true;
    }
    if (m.word.find("UPDATE") == std::string::npos) return false;
    m.objectInEbx();
    m.emit("invoke GetSystemTime,ebx");
    return true;
  };
  date.value("LOCALE", Result::Long, [](Member& m) { m.load32(kLocale); })
      .value("FLAGS", Result::Long, [](Member& m) { m.load32(kFlags); })
      .value("ERROR", Result::Long, [](Member& m) { m.load32(kError); })
      .value("DATEFORMAT", Result::Text, format("Date"))
      .value("TIMEFORMAT", Result::Text, format("Time"));
  date.otherValue = [](Member& m) {
    const int offset = fieldOffset(m);
    if (offset < 0) return false;
    m.load16(offset);
    return true;
  };
}

}  // namespace tarn::codegen::objects
