// SOCKET routines over Windows Sockets 2 (IPv4). The program starts the library once,
// where it declares its first SOCKET.
//
// Texts:
// - sADDRBYNAME (esi/ecx = host name): the host's first address as dotted text.
// - sNAMEBYADDR (esi/ecx = dotted address): the host name the address resolves to.
// - sADDRTOSTR (eax = address in network byte order): its dotted text.
// - sGETHOSTNAME, sGETHOSTIP: this machine's name and its first address.
// - sGETPEERNAME (eax = socket): the dotted address of the socket's peer.
// - sREAD: at most tw3 bytes received on the socket tw1 with the flags tw4 (2 leaves
//   them waiting: PEEK); ecx = the count. sREADLINE: a line received on tw1, without
//   its CR LF (or LF); it ends early when the peer closes or nothing more can arrive.
// A failure gives the empty text. Numbers:
// - sCHECKSUM (esi/ecx): the Internet checksum of the bytes (16-bit ones' complement).
// - sISSERVERREADY (ebx = object): 1 when the object's socket has a connection or data
//   waiting, else 0, without waiting.
// - sBIND, sCONNECT, sOPEN, sISCONNECTED, sRECV, sSEND, sRECVFROM, sSENDTO below.
// Socket calls give the system's results: -1 (SOCKET_ERROR) on failure, LASTERROR tells
// why. No routine writes past the buffer it was given or reads past the text.
#define WIN32_LEAN_AND_MEAN
#include <winsock2.h>

#include "buffers.h"
#include "runtime.h"

namespace {

// The SOCKET object: an IPv4 address record, then the fields of the members.
struct SocketRecord {
  sockaddr_in address;
  int32_t type;
  int32_t protocol;
  int32_t transferred;
  uint32_t handle;
};
static_assert(sizeof(SocketRecord) == 32, "SOCKET is 32 bytes");

constexpr int kNameRoom = 256;
constexpr int32_t kMostPerRead = 65536;
constexpr int32_t kLongestLine = 1 << 20;
constexpr int kPeekChunk = 512;

Text empty() {
  return {twNull, 0};
}

Text textOf(const char* zeroTerminated) {
  return twResult(zeroTerminated, static_cast<int32_t>(twTextLength(zeroTerminated)));
}

// A text as a zero-terminated name in `room` (cut to fit).
const char* nameOf(const char* text, uint32_t length, char (&room)[kNameRoom]) {
  const uint32_t kept = length < kNameRoom - 1 ? length : kNameRoom - 1;
  memcpy(room, text, kept);
  room[kept] = 0;
  return room;
}

// The dotted text of an address in network byte order.
Text dotted(uint32_t address) {
  char text[16];
  int at = 0;
  for (int part = 0; part < 4; ++part) {
    unsigned value = (address >> (8 * part)) & 0xFF;
    if (part > 0) text[at++] = '.';
    if (value >= 100) text[at++] = static_cast<char>('0' + value / 100);
    if (value >= 10) text[at++] = static_cast<char>('0' + value / 10 % 10);
    text[at++] = static_cast<char>('0' + value % 10);
  }
  return twResult(text, at);
}

// A host given by name or dotted address; INADDR_NONE when it is unknown.
uint32_t resolve(const char* host) {
  const uint32_t address = inet_addr(host);
  if (address != INADDR_NONE) return address;
  const hostent* entry = gethostbyname(host);
  if (entry == nullptr || entry->h_addrtype != AF_INET || entry->h_addr_list[0] == nullptr) {
    return INADDR_NONE;
  }
  uint32_t found;
  memcpy(&found, entry->h_addr_list[0], sizeof found);
  return found;
}

bool waitsForReading(SOCKET socket) {
  fd_set readable;
  readable.fd_count = 1;
  readable.fd_array[0] = socket;
  timeval now{0, 0};
  return select(0, &readable, nullptr, nullptr, &now) == 1;
}

// count limited to the room the caller's text offers; never negative.
int32_t within(int32_t count, int32_t room) {
  if (count > room) count = room;
  return count > 0 ? count : 0;
}

}  // namespace

extern "C" Text twAddressByName(const char* name, uint32_t length) {
  char room[kNameRoom];
  const uint32_t address = resolve(nameOf(name, length, room));
  return address == INADDR_NONE ? empty() : dotted(address);
}

extern "C" Text twNameByAddress(const char* text, uint32_t length) {
  char room[kNameRoom];
  const uint32_t address = inet_addr(nameOf(text, length, room));
  if (address == INADDR_NONE) return empty();
  const hostent* entry = gethostbyaddr(reinterpret_cast<const char*>(&address), 4, AF_INET);
  return entry == nullptr || entry->h_name == nullptr ? empty() : textOf(entry->h_name);
}

extern "C" Text twAddressText(uint32_t address) {
  return dotted(address);
}

extern "C" Text twHostName() {
  char name[kNameRoom];
  if (gethostname(name, kNameRoom) != 0) return empty();
  name[kNameRoom - 1] = 0;
  return textOf(name);
}

extern "C" Text twHostAddress() {
  char name[kNameRoom];
  if (gethostname(name, kNameRoom) != 0) return empty();
  name[kNameRoom - 1] = 0;
  const uint32_t address = resolve(name);
  return address == INADDR_NONE ? empty() : dotted(address);
}

extern "C" Text twPeerName(uint32_t socket) {
  sockaddr_in peer{};
  int size = sizeof peer;
  if (getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &size) != 0) return empty();
  return dotted(peer.sin_addr.s_addr);
}

extern "C" Text twSocketRead() {
  const int32_t count = within(static_cast<int32_t>(tw3), kMostPerRead);
  if (count == 0) return empty();
  RAM* result = twNewTemporary(count);
  const int got = recv(tw1, result->loc, count, static_cast<int>(tw4));
  return twBufSetLength(result, got > 0 ? got : 0);
}

extern "C" Text twSocketReadLine() {
  RAM* line = twNewTemporary(kPeekChunk);
  const SOCKET socket = tw1;
  char chunk[kPeekChunk];
  while (line->len < kLongestLine) {
    const int seen = recv(socket, chunk, kPeekChunk, MSG_PEEK);
    if (seen <= 0) break;
    int take = seen;
    bool ended = false;
    for (int k = 0; k < seen; ++k) {
      if (chunk[k] == '\n') {
        take = k + 1;
        ended = true;
        break;
      }
    }
    const int got = recv(socket, chunk, take, 0);
    if (got <= 0) break;
    twBufWrite(chunk, line, ended ? got - 1 : got);
    if (ended) break;
  }
  int32_t length = line->len;
  if (length > 0 && line->loc[length - 1] == '\r') --length;
  return twBufSetLength(line, length);
}

extern "C" uint32_t twChecksum(const uint8_t* bytes, uint32_t length) {
  uint32_t sum = 0;
  for (uint32_t k = 0; k + 1 < length; k += 2) sum += (bytes[k] << 8) | bytes[k + 1];
  if (length % 2 != 0) sum += bytes[length - 1] << 8;
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return ~sum & 0xFFFF;
}

extern "C" uint32_t twServerReady(const SocketRecord* record) {
  return waitsForReading(record->handle) ? 1 : 0;
}

namespace {

// The address and port a socket is bound to, into the record (a port of 0 asked the
// system to pick one).
void boundAddress(SOCKET socket, SocketRecord* record) {
  int size = sizeof record->address;
  getsockname(socket, reinterpret_cast<sockaddr*>(&record->address), &size);
}

}  // namespace

// sBIND (socket, record, address): binds the socket to the address (network byte
// order) and the record's port; the record gets the address and port bound.
extern "C" TW_STDCALL int32_t sBIND(uint32_t socket, SocketRecord* record, uint32_t address) {
  record->address.sin_family = AF_INET;
  record->address.sin_addr.s_addr = address;
  const int result =
      bind(socket, reinterpret_cast<sockaddr*>(&record->address), sizeof record->address);
  if (result == 0) boundAddress(socket, record);
  return result;
}

// sCONNECT (socket, record, host, port): connects to the host (a zero-terminated name
// or dotted address) at the port; the record keeps the address and port.
extern "C" TW_STDCALL int32_t sCONNECT(uint32_t socket, SocketRecord* record, const char* host,
                                       uint32_t port) {
  char room[kNameRoom];
  const uint32_t address = resolve(nameOf(host, twTextLength(host), room));
  if (address == INADDR_NONE) {
    WSASetLastError(WSAHOST_NOT_FOUND);
    return SOCKET_ERROR;
  }
  record->address.sin_family = AF_INET;
  record->address.sin_port = htons(static_cast<u_short>(port));
  record->address.sin_addr.s_addr = address;
  return connect(socket, reinterpret_cast<sockaddr*>(&record->address), sizeof record->address);
}

// sOPEN (record, port): a TCP socket listening on the port (0: one the system picks) of
// the record's address (0: every address of this machine). The record gets the socket
// (HANDLE), the address and port actually bound and TYPE; the result is the socket or -1.
extern "C" TW_STDCALL int32_t sOPEN(SocketRecord* record, uint32_t port) {
  if (record->address.sin_addr.s_addr == INADDR_NONE) {  // a text that was no address
    WSASetLastError(WSAEADDRNOTAVAIL);
    return SOCKET_ERROR;
  }
  const SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (listener == INVALID_SOCKET) return SOCKET_ERROR;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<u_short>(port));
  address.sin_addr.s_addr = record->address.sin_addr.s_addr;
  if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener, SOMAXCONN) != 0) {
    const int error = WSAGetLastError();
    closesocket(listener);
    WSASetLastError(error);
    return SOCKET_ERROR;
  }
  record->address = address;
  boundAddress(listener, record);
  record->type = SOCK_STREAM;
  record->protocol = IPPROTO_TCP;
  record->handle = listener;
  return static_cast<int32_t>(listener);
}

// sISCONNECTED (socket, wait): 1 when the socket has a peer, waiting up to `wait`
// milliseconds for a connection under way; else 0.
extern "C" TW_STDCALL uint32_t sISCONNECTED(uint32_t socket, uint32_t wait) {
  fd_set writable;
  writable.fd_count = 1;
  writable.fd_array[0] = socket;
  timeval limit{static_cast<long>(wait / 1000), static_cast<long>(wait % 1000 * 1000)};
  if (select(0, nullptr, &writable, nullptr, &limit) != 1) return 0;
  sockaddr_in peer{};
  int size = sizeof peer;
  return getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &size) == 0 ? 1 : 0;
}

// sRECV (socket, buffer, count, room): receives at most count bytes, and never more
// than the buffer's room, into the buffer; the bytes received or -1.
extern "C" TW_STDCALL int32_t sRECV(uint32_t socket, char* buffer, int32_t count, int32_t room) {
  return recv(socket, buffer, within(count, room), 0);
}

// sSEND (socket, text, count, length): sends count bytes of the text, never more than its
// length, until all are sent or the socket fails; the bytes sent or -1.
extern "C" TW_STDCALL int32_t sSEND(uint32_t socket, const char* text, int32_t count,
                                    int32_t length) {
  const int32_t total = within(count, length);
  int32_t sent = 0;
  while (sent < total) {
    const int step = send(socket, text + sent, total - sent, 0);
    if (step == SOCKET_ERROR) return sent > 0 ? sent : SOCKET_ERROR;
    sent += step;
  }
  return sent;
}

// sRECVFROM (socket, buffer, count, room, record): a datagram, the sender's address into
// the record's address part. sSENDTO (socket, text, count, length, record): a datagram to
// the record's address and port.
extern "C" TW_STDCALL int32_t sRECVFROM(uint32_t socket, char* buffer, int32_t count, int32_t room,
                                        SocketRecord* record) {
  int size = sizeof record->address;
  return recvfrom(socket, buffer, within(count, room), 0,
                  reinterpret_cast<sockaddr*>(&record->address), &size);
}

extern "C" TW_STDCALL int32_t sSENDTO(uint32_t socket, const char* text, int32_t count,
                                      int32_t length, const SocketRecord* record) {
  return sendto(socket, text, within(count, length), 0,
                reinterpret_cast<const sockaddr*>(&record->address), sizeof record->address);
}
