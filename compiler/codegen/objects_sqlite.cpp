// SQLITE objects (24 bytes): the database handle 0, the statement 4, the last error text
// 8 (the "result memory"), then what the last ROW gave: the column count 12, the row's
// values 16 and the column names 20 (arrays of texts).
//
// The members call the version-2 interface of the SQLite DLL (runtime/sqlite), whose
// routines leave their arguments on the stack: every call is followed by "add esp". The
// program names the DLL's import library with INCLUDELIB, and the link step copies the
// DLL beside the executable.
//
// OPEN(file) gives the handle (0: see ERROR); COMMAND(sql) and QUERY(sql) prepare a
// statement (0 or an error code); ROW runs it to the next row (100) or its end (101);
// FINALIZE ends it. COLUMNNAMES and ROWVALUE give the last row's names and values as
// one text, separated by "|"; ERROR gives the last error text.
#include "assembler.h"
#include "codegen.h"
#include "expressions_internal.h"
#include "objects_internal.h"

namespace tarn::codegen::objects {
namespace {

constexpr std::string_view kImportLibrary = "sqlite.lib";

// Makes the program link the DLL's import library, once.
void needLibrary(Member& m) {
  assembler::Assembler* assembler = m.state.assembler;
  if (assembler == nullptr) return;
  for (const std::string& library : assembler->libraries()) {
    if (library == kImportLibrary) return;
  }
  m.emit("INCLUDELIB " + std::string(kImportLibrary));
}

// A string argument in parentheses (a statement may leave them out).
void textArgument(Member& m) {
  const bool opened = m.openList();
  m.text();
  if (opened) m.closeList();
}

void open(Member& m) {
  needLibrary(m);
  textArgument(m);
  m.objectInEbx();
  m.emit("add ebx,8");
  m.invoke(Template::SqlOpen);
  m.emit("add esp,12");
  m.emit("sub ebx,8");
  m.store32(0);
}

void compile(Member& m) {
  needLibrary(m);
  textArgument(m);
  m.objectInEbx();
  for (std::string_view line :
       {"add ebx,8", "mov tw5,ebx", "sub ebx,4", "mov tw4,ebx", "sub ebx,4"}) {
    m.emit(line);
  }
  m.invoke(Template::SqlCompile);
  m.emit("add esp,20");
}

void row(Member& m) {
  needLibrary(m);
  for (std::string_view line :
       {"add ebx,20", "mov tw4,ebx", "sub ebx,4", "mov tw3,ebx", "sub ebx,4", "mov tw2,ebx"}) {
    m.emit(line);
  }
  m.invoke(Template::SqlStep);
  m.emit("add esp,16");
}

void finalize(Member& m) {
  needLibrary(m);
  m.emit("add ebx,8");
  m.emit("mov tw2,ebx");
  m.invoke(Template::SqlFinalize);
  m.emit("add esp,8");
}

// A value member without arguments used as a statement: the object addressed first.
Handler addressed(Handler code) {
  return [code](Member& m) {
    m.objectInEbx();
    code(m);
  };
}

}  // namespace

void addSqliteType(ObjectTypes& types) {
  ObjectType& sqlite = types.add("SQLITE");
  sqlite.current = true;
  sqlite
      .statement("CLOSE",
                 [](Member& m) {
                   needLibrary(m);
                   m.objectInEbx();
                   m.emit("invoke sqlite_close,[ebx]");
                   m.emit("add esp,4");
                 })
      .statement("FREEMEMORY",
                 [](Member& m) {
                   needLibrary(m);
                   m.objectInEbx();
                   m.emit("invoke sqlite_freemem,[ebx+8]");
                   m.emit("add esp,4");
                   // The text is gone: ERROR must not read it again.
                   m.emit(code::kXorEaxEax);
                   m.store32(8);
                 })
      .statement("OPEN", open)
      .statement({"COMMAND", "QUERY"}, compile)
      .statement("ROW", addressed(row))
      .statement("FINALIZE", addressed(finalize));

  sqlite.value("COLUMNCOUNT", Result::Long, [](Member& m) { m.load32(12); })
      .value("OPEN", Result::Long, open)
      .value({"COMMAND", "QUERY"}, Result::Long, compile)
      .value("ROW", Result::Long, row)
      .value("FINALIZE", Result::Long, finalize)
      .value("COLUMNNAMES", Result::Text, [](Member& m) { m.invoke(Template::ColumnNames); })
      .value("ROWVALUE", Result::Text, [](Member& m) { m.invoke(Template::RowValues); })
      .value("ERROR", Result::Text, [](Member& m) {
        for (std::string_view line :
             {"mov esi,[ebx+8]", ".IF !esi", "lea esi,twNull", ".ENDIF", "call hLEN"}) {
          m.emit(line);
        }
        m.emit(code::kMovEcxEax);
      });
}

}  // namespace tarn::codegen::objects
