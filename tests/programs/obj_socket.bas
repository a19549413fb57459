' SOCKET objects: a TCP server and client in one program exchanging lines on
' 127.0.0.1, name and address conversions, the record's fields, and failures that end
' in the documented values.
$APPTYPE CONSOLE
DIM server AS SOCKET, client AS SOCKET, other AS SOCKET
DIM listener AS LONG, outgoing AS LONG, incoming AS LONG, r AS LONG
DIM buffer AS STRING

PRINT "by name: "; server.ADDRBYNAME("localhost")
PRINT "by address: "; LEN(server.NAMEBYADDR("127.0.0.1")) > 0
PRINT "to text: "; server.ADDRTOSTR(server.STRTOADDR("10.20.30.40"))
PRINT "unknown: ["; server.ADDRBYNAME("no-such-host.invalid"); "] "; server.STRTOADDR("nonsense")
PRINT "host: "; LEN(server.GETHOSTNAME) > 0; " "; LEN(server.GETHOSTIP) >= 7
PRINT "checksum: "; HEX$(server.CHECKSUM("abcd")); " "; HEX$(server.CHECKSUM("abc")); " "; server.CHECKSUM("")

client.PORT = 80
client.FAMILY = 2
client.TYPE = 1
PRINT "port "; client.PORT; " family "; client.FAMILY; " type "; client.TYPE

' The server listens on a port the system picks; the client connects to it. A
' connection to a listening socket completes at once, so one thread serves both ends.
listener = server.OPEN(0, "127.0.0.1")
PRINT "listening: "; listener = server.HANDLE; " "; server.PORT > 0; " "; server.ISSERVERREADY
outgoing = client.SOCKET(2, 1)
r = client.CONNECT(outgoing, "127.0.0.1", server.PORT)
PRINT "connect: "; r; " "; client.ISCONNECTED(outgoing); " ready: "; server.ISSERVERREADY
incoming = server.ACCEPT(listener)
PRINT "peer: "; server.GETPEERNAME(incoming)

r = client.WRITELINE(outgoing, "hello, server")
PRINT "sent "; r; " "; client.TRANSFERRED
client.WRITELINE outgoing, "second line"
client.WRITE outgoing, "abcdef", 3
client.WRITEBYTE outgoing, "Z"
PRINT "line: "; server.READLINE(incoming)
PRINT "line: "; server.READLINE(incoming)
PRINT "peek: "; server.PEEK(incoming, 2); " read: "; server.READ(incoming, 3); " "; server.TRANSFERRED
PRINT "byte: "; server.READBYTE(incoming)

' RECV fills a prepared text and never writes past it, whatever count it is given.
r = server.SEND(incoming, "0123456789")
buffer = "...."
r = client.RECV(outgoing, buffer, 100)
PRINT "recv "; r; " ["; buffer; "] "; client.READ(outgoing, 100)
r = client.SEND(outgoing, "xy", 50)
PRINT "send clipped: "; r

' The peer closes: reads give the empty text.
client.SHUTDOWN outgoing, 1
PRINT "after close: ["; server.READLINE(incoming); "] ["; server.READ(incoming, 5); "]"
r = server.CLOSE(incoming)
r = client.CLOSE(outgoing)
PRINT "closed: "; r
r = client.CLOSE(outgoing)
PRINT "closed again: "; r; " "; client.LASTERROR <> 0
server.CLOSE listener

' The same by hand: a socket bound to 127.0.0.1 and a port the system picks.
r = other.SOCKET(2, 1)
PRINT "bind: "; other.BIND(r, other.STRTOADDR("127.0.0.1")); " "; other.PORT > 0; " "; other.LISTEN(r); " "; other.ADDRTOSTR(other.STRTOADDR("127.0.0.1"))
other.CLOSE r
PRINT "bad address: "; other.OPEN(0, "nonsense")

' Datagrams: SENDTO the address of one object, RECVFROM fills the other's with the
' sender's; the count is cut to the buffer's length.
DIM udp AS SOCKET, peer AS SOCKET, u1 AS LONG, u2 AS LONG, datagram AS STRING
u1 = udp.SOCKET(2, 2)
r = udp.BIND(u1, udp.STRTOADDR("127.0.0.1"))
u2 = peer.SOCKET(2, 2)
r = peer.SENDTO(u2, "datagram", 8, VARPTR(udp))
datagram = SPACE$(10)
r = udp.RECVFROM(u1, datagram, 100, VARPTR(peer))
PRINT "udp: "; peer.TRANSFERRED; " "; r; " "; LEFT$(datagram, r); " from port "; peer.PORT > 0
' A datagram longer than the buffer: the system reports it (-1), the buffer holds its
' first bytes and nothing beyond.
r = peer.SENDTO(u2, "datagram", 8, VARPTR(udp))
datagram = SPACE$(4)
r = udp.RECVFROM(u1, datagram, 100, VARPTR(peer))
PRINT "udp cut: "; r; " "; datagram
udp.CLOSE u1
peer.CLOSE u2

' Nobody listens on the port any more.
outgoing = client.SOCKET(2, 1)
PRINT "refused: "; client.CONNECT(outgoing, "127.0.0.1", server.PORT); " "; client.LASTERROR
PRINT "no host: "; client.CONNECT(outgoing, "no-such-host.invalid", 80)
client.CLOSE outgoing
