// LIST objects: a RAM whose items are lines ended by CR LF (the sl routines of the
// runtime). Item indexes count from 0; DELITEMS indexes refer to the list as it is
// after the earlier deletions.
#include "codegen.h"
#include "objects_internal.h"

namespace tarn::codegen::objects {
namespace {

// Each string argument, then `append`.
void appendEach(Member& m, Template append) {
  m.objectInEbx();
  do {
    m.text();
    m.invoke(append);
  } while (m.moreArguments());
}

void oneString(Member& m, Template name) {
  m.objectInEbx();
  m.text();
  m.invoke(name);
}

// The deletion of the item whose index is in eax; the index stays pushed.
void deleteIndexed(Member& m) {
  m.emit(code::kPushEax);  // the index
  m.emit("mov esi,twDst");
  m.emit("push [esi+8]");
  m.emit(code::kPushEsi);  // the list
  m.emit(code::kPushEax);
  m.emit("call slDELITEM");
}

// The insertion of the string argument at the index pushed before.
void insertAtPushedIndex(Member& m) {
  m.emit("mov esi,twDst");
  m.emit("push [esi+8]");
  m.emit(code::kPushEsi);
  m.text();
  m.emit(code::kPushEcxEsi);
  m.emit("call slINSERTITEM");
}

void parse(Member& m) {
  m.objectInEbx();
  m.text();
  m.emit(code::kPushEcxEsi);
  m.comma();
  m.text();
  m.emit(code::kPushEcxEsi);  // the delimiter, replaced by CR LF
  m.emit("push 2");
  m.emit("lea eax,twCrLf");
  m.emit(code::kPushEax);
  m.emit("call hREPLACESUBSTR");
  m.invoke(Template::AddItem);
}

void item(Member& m) {
  m.emit(code::kPushAtEbx8);  // the list's length
  m.emit("push [ebx]");
  m.emit("push 2");
  m.emit("lea eax,twCrLf");
  m.emit(code::kPushEax);
  m.expectOpenList();
  m.integer();
  m.closeList();
  m.emit(code::kIncEax);  // field n + 1 is item n
  m.emit(code::kPushEax);
  m.emit("call hFIELD$");
}

void build(Member& m) {
  m.emit(code::kPushAtEbx8);
  m.emit("push [ebx]");
  m.expectOpenList();
  m.integer();
  m.emit(code::kPushEax);  // the first index
  m.comma();
  m.integer();
  m.emit(code::kPushEax);  // the last index
  m.comma();
  m.text();
  m.emit(code::kPushEcxEsi);  // the separator
  m.closeList();
  m.emit("call slBUILD");
}

}  // namespace

void addListType(ObjectTypes& types) {
  ObjectType& list = types.add("LIST");
  list.current = true;
  addBufferMembers(list, false);
  list.statement("APPEND", [](Member& m) { appendEach(m, Template::Append); })
      .statement("ADDITEMS", [](Member& m) { appendEach(m, Template::AddItem); })
      .statement({"ADDLIST", "LOADFROMSTREAM"}, [](Member& m) { oneString(m, Template::Append); })
      .statement("LOADFROMFILE", [](Member& m) { oneString(m, Template::LoadFile); })
      .statement("SAVETOFILE", [](Member& m) { oneString(m, Template::SaveFile); })
      .statement("SAVETOSTREAM",
                 [](Member& m) {
                   m.objectInEbx();
                   const frontend::SymbolRecord stream = m.variable();
                   m.emit("mov ebx,twDst");
                   m.emit("invoke fREADWRI,ADDR " + stream.name + ",[ebx],[ebx+8],1");
                 })
      .statement("PARSE", parse)
      .statement("EXTRACTRES", extractResource)
      .statement("DELITEMS",
                 [](Member& m) {
                   m.objectInEbx();
                   do {
                     m.integer();
                     deleteIndexed(m);
                     m.emit(code::kPopEax);  // the index is dropped
                   } while (m.moreArguments());
                 })
      .statement("REPLACE",
                 [](Member& m) {
                   m.objectInEbx();
                   m.integer();
                   deleteIndexed(m);
                   m.comma();
                   insertAtPushedIndex(m);
                 })
      .statement("INSERTITEM",
                 [](Member& m) {
                   m.objectInEbx();
                   m.integer();
                   m.emit(code::kPushEax);
                   m.comma();
                   insertAtPushedIndex(m);
                 })
      .statement("EXCHANGE",
                 [](Member& m) {
                   m.objectInEbx();
                   m.integer();
                   m.emit(code::kPushEax);
                   m.comma();
                   m.integer();
                   m.emit(code::kPushEax);
                   m.emit("push twDst");
                   m.emit("call slEXCHANGE");
                 })
      .statement("CLEAR", [](Member& m) {
        m.objectInEbx();
        m.invoke(Template::Release);
      });
  for (std::string_view name : {"LIST", "MEMORY", "RAM"}) {
    types.add(name).value("ITEM", Result::Text, item).value("BUILD", Result::Text, build);
  }
}

}  // namespace tarn::codegen::objects
