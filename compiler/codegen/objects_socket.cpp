// SOCKET objects (32 bytes): an IPv4 address record (FAMILY 0, PORT 2 in network byte
// order, the address at 4), TYPE 16, PROTOCOL 20, TRANSFERRED 24 (bytes moved by the
// last transfer) and the socket made by SOCKET or OPEN at 28 (HANDLE, MYSOCKET).
//
// Methods are values: the socket they work on is their first argument, handed to the
// routine in tw1 (s.CLOSE(h), s.SEND(h, text)), and they may also stand as statements
// when their result is not wanted. The transfers never reach past the text or buffer
// they are given: the text's length travels with it (tw4) and limits the count.
#include "codegen.h"
#include "expressions_internal.h"
#include "objects_internal.h"

namespace tarn::codegen::objects {
namespace {

// Routines of ours that the external name table does not list.
constexpr std::string_view kReceiveRoutine = "_sRECV@16";
constexpr std::string_view kSendRoutine = "_sSEND@16";
constexpr std::string_view kReceiveFromRoutine = "_sRECVFROM@20";
constexpr std::string_view kSendToRoutine = "_sSENDTO@20";

constexpr int kAddressField = 4;
constexpr int kTransferred = 24;
constexpr int kHandle = 28;

void address(Member& m) {
  m.emit("lea ebx," + m.name());
}

// The socket argument into tw1, after a "(" (true when there was one: a statement may
// give its arguments without parentheses).
bool socketArgument(Member& m) {
  const bool opened = m.openList();
  m.integer();
  m.emit("mov tw1,eax");
  return opened;
}

void closeArguments(Member& m, bool opened) {
  if (opened) m.closeList();
}

// The text or buffer argument: its address in tw2, its length in tw4.
void textArgument(Member& m) {
  m.comma();
  m.text();
  m.emit("mov tw2,esi");
  m.emit("mov tw4,ecx");
}

// A numeric count argument into tw3.
void countArgument(Member& m) {
  m.comma();
  m.integer();
  m.emit("mov tw3,eax");
}

void storeTransferred(Member& m) {
  address(m);
  m.store32(kTransferred);
}

// A method of the socket in tw1 that ends in one template; `between` compiles what
// follows the socket argument.
Handler method(Template name, Handler between = nullptr) {
  return [name, between](Member& m) {
    const bool opened = socketArgument(m);
    if (between) between(m);
    closeArguments(m, opened);
    m.invoke(name);
  };
}

Handler fixedTw3(int value) {
  return [value](Member& m) { m.emit("mov tw3," + std::to_string(value)); };
}

// A further numeric argument into eax, then the record addressed by ebx.
void numberThenRecord(Member& m) {
  m.comma();
  m.integer();
  address(m);
}

void connect(Member& m) {
  m.comma();
  m.text();
  m.emit("mov tw2,esi");
  numberThenRecord(m);
}

void newSocket(Member& m) {
  const bool opened = socketArgument(m);  // the family
  m.comma();
  m.integer();
  m.emit("mov tw2,eax");
  if (m.moreArguments()) {
    m.integer();
    m.emit("mov tw3,eax");
  } else {
    m.emit("mov tw3,0");
  }
  closeArguments(m, opened);
  m.invoke(Template::NewSocket);
  address(m);
  m.store32(kHandle);
}

// OPEN(port [, address]): the listening address (dotted text; every address of the
// machine without it) goes into the record first, where sOPEN takes it.
void open(Member& m) {
  const bool opened = socketArgument(m);  // the port
  if (m.moreArguments()) {
    m.text();
    m.invoke(Template::InternetAddress);
  } else {
    m.emit(code::kXorEaxEax);  // any address
  }
  closeArguments(m, opened);
  address(m);
  m.store32(kAddressField);
  m.invoke(Template::OpenSocket);
}

void receive(Member& m) {
  const bool opened = socketArgument(m);
  textArgument(m);
  countArgument(m);
  closeArguments(m, opened);
  m.declareRoutine(kReceiveRoutine);
  m.invoke(Template::Receive);
  storeTransferred(m);
}

// SEND, WRITE (count optional: the whole text), WRITEBYTE (one byte) and WRITELINE (the
// text, then CR LF).
void send(Member& m) {
  const bool opened = socketArgument(m);
  textArgument(m);
  if (m.word == "WRITEBYTE") {
    m.emit("mov tw3,1");
  } else if (m.word != "WRITELINE" && m.moreArguments()) {
    m.integer();
    m.emit("mov tw3,eax");
  } else {
    m.emit("mov tw3,ecx");
  }
  closeArguments(m, opened);
  m.declareRoutine(kSendRoutine);
  m.invoke(Template::Send);
  storeTransferred(m);
  if (m.word != "WRITELINE") return;
  m.invoke(Template::SendLineEnd);
  address(m);
  m.emit("add [ebx+24],eax");
  m.emit("mov eax,[ebx+24]");
}

// RECVFROM(s, buffer, n, record), SENDTO(s, text, n, record): the record is the address
// of a SOCKET object (VARPTR), whose address part is filled or used.
void datagram(Member& m) {
  const bool receiving = m.word == "RECVFROM";
  const bool opened = socketArgument(m);
  textArgument(m);
  countArgument(m);
  m.comma();
  m.integer();
  closeArguments(m, opened);
  m.emit("mov tw5,eax");
  m.declareRoutine(receiving ? kReceiveFromRoutine : kSendToRoutine);
  m.invoke(receiving ? Template::ReceiveFrom : Template::SendTo);
  storeTransferred(m);
}

// READ(s, n), PEEK(s, n), READBYTE(s): a text of at most n bytes received.
void read(Member& m) {
  m.emit(m.word == "PEEK" ? "mov tw4,2" : "mov tw4,0");
  const bool opened = socketArgument(m);
  if (m.word == "READBYTE") {
    m.emit("mov tw3,1");
  } else {
    countArgument(m);
  }
  closeArguments(m, opened);
  m.emit("call sREAD");
  m.objectInEbx();
  m.emit("mov [ebx+24],ecx");
}

// A text argument in parentheses, then `call`.
Handler ofText(std::string_view call) {
  return [call](Member& m) {
    m.expectOpenList();
    m.text();
    m.closeList();
    m.emit("call " + std::string(call));
  };
}

// A numeric argument in parentheses, then `call`.
Handler ofNumber(std::string_view call) {
  return [call](Member& m) {
    m.expectOpenList();
    m.integer();
    m.closeList();
    m.emit("call " + std::string(call));
  };
}

Handler loadAt(int offset) {
  return [offset](Member& m) { m.load32(offset); };
}

// Property assignments: `swap` turns a port into network byte order.
Handler store(int offset, int width, bool swap = false) {
  return [offset, width, swap](Member& m) {
    m.objectInEbx();
    m.integer();
    if (swap) m.emit(code::kSwapBytesAx);
    m.reloadEbx();
    if (width == 2) {
      m.store16(offset);
    } else {
      m.store32(offset);
    }
  };
}

}  // namespace

void addSocketType(ObjectTypes& types) {
  ObjectType& socket = types.add("SOCKET");
  socket.current = true;
  socket.statement("FAMILY", store(0, 2))
      .statement("PORT", store(2, 2, true))
      .statement("TYPE", store(16, 4))
      .statement("PROTOCOL", store(20, 4));

  socket.value("FAMILY", Result::Long, [](Member& m) { m.load16(0); })
      .value("PORT", Result::Long,
             [](Member& m) {
               m.emit(code::kMovzxEaxWordAtEbx2);
               m.emit(code::kSwapBytesAx);
             })
      .value("TYPE", Result::Long, loadAt(16))
      .value("PROTOCOL", Result::Long, loadAt(20))
      .value("TRANSFERRED", Result::Long, loadAt(kTransferred))
      .value({"HANDLE", "MYSOCKET"}, Result::Long, loadAt(kHandle))
      .value("LASTERROR", Result::Long, [](Member& m) { m.emit("call WSAGetLastError"); })
      .value("S", Result::Long,
             [](Member& m) {
               m.emit(code::kMovzxEaxWordAtEbx);
               m.invoke(Template::SocketOfRecord);
             })
      .value("CHECKSUM", Result::Long, ofText("sCHECKSUM"))
      .value({"ISSERVERREADY", "CONNECTIONREADY"}, Result::Long,
             [](Member& m) { m.emit("call sISSERVERREADY"); })
      .value("STRTOADDR", Result::Long,
             [](Member& m) {
               m.expectOpenList();
               m.text();
               m.closeList();
               m.invoke(Template::InternetAddress);
             })
      .value("SOCKET", Result::Long, newSocket)
      .value("OPEN", Result::Long, open);

  // Methods of the socket in tw1, as values and as statements.
  const std::pair<std::vector<std::string_view>, Handler> methods[] = {
      {{"ACCEPT"}, method(Template::Accept)},
      {{"BIND"}, method(Template::Bind, numberThenRecord)},
      {{"BLOCK"}, method(Template::SocketBlocking, fixedTw3(0))},
      {{"NONBLOCK"}, method(Template::SocketBlocking, fixedTw3(1))},
      {{"CLOSE", "CLOSESOCKET"}, method(Template::CloseSocket)},
      {{"CONNECT"}, method(Template::Connect, connect)},
      {{"ISCONNECTED"}, method(Template::IsConnected)},
      {{"LISTEN"}, method(Template::Listen)},
      {{"SHUTDOWN", "ENDCONNECTION"},
       method(Template::Shutdown,
              [](Member& m) {
                m.comma();
                m.integer();
                m.emit("mov tw2,eax");
              })},
      {{"RECV"}, receive},
      {{"SEND", "WRITE", "WRITELINE", "WRITEBYTE"}, send},
      {{"RECVFROM", "SENDTO"}, datagram},
  };
  for (const auto& [words, code] : methods) {
    for (std::string_view word : words) {
      socket.value(word, Result::Long, code);
      socket.statement(word, code);
    }
  }
  socket.statement("SOCKET", newSocket).statement("OPEN", open);

  socket.value("ADDRBYNAME", Result::Text, ofText("sADDRBYNAME"))
      .value("NAMEBYADDR", Result::Text, ofText("sNAMEBYADDR"))
      .value("ADDRTOSTR", Result::Text, ofNumber("sADDRTOSTR"))
      .value("GETHOSTIP", Result::Text, [](Member& m) { m.emit("call sGETHOSTIP"); })
      .value("GETHOSTNAME", Result::Text, [](Member& m) { m.emit("call sGETHOSTNAME"); })
      .value("GETPEERNAME", Result::Text, ofNumber("sGETPEERNAME"))
      .value({"READ", "PEEK", "READBYTE"}, Result::Text, read)
      .value("READLINE", Result::Text, [](Member& m) {
        closeArguments(m, socketArgument(m));
        m.emit("call sREADLINE");
      });
}

}  // namespace tarn::codegen::objects
