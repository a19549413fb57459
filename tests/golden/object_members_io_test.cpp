// Members of the timer, clipboard, socket and database objects: the lines whose order
// and operands matter (the port's byte swap, the ONTIMER stub, the "add esp" after every
// caller-cleans database call, the text length that limits a socket transfer) and the
// reports of members these types do not have.
#include <gtest/gtest.h>

#include "golden_fixture.h"

namespace tarn::golden {
namespace {

// Every case is compiled behind these declarations, so the names in the expected lines (t, sk, sq,
// x, s) come from here. Tick needs a body as well as a declaration, because the ONTIMER case jumps
// to its label.
constexpr const char* kObjects =
    "$APPTYPE CONSOLE\n"
    "DIM t AS TIMER, sk AS SOCKET, sq AS SQLITE\n"
    "DIM x AS LONG, s AS STRING\n"
    "DECLARE SUB Tick\n"
    "SUB Tick\nEND SUB\n";

// The newline is added here, so the cases give a bare statement.
Lines lines(const std::string& statements) {
  return addedLines(kObjects, statements + "\n");
}

std::string error(const std::string& statements) {
  return compile(std::string(kObjects) + statements + "\n")->error();
}

// A member assignment first saves the record's address in twDst. Evaluating the value may use ebx,
// so the store reloads ebx from twDst afterwards.
const Lines kTimerInEbx = {"lea ebx,t", "mov twDst,ebx"};
const Lines kSocketInEbx = {"lea ebx,sk", "mov twDst,ebx"};
const Lines kDatabaseInEbx = {"lea ebx,sq", "mov twDst,ebx"};
// A text operand travels as a pair, its address in esi and its length in ecx.
const Lines kLoadS = {"mov esi,s.loc", "mov ecx,s.len"};

TEST(ObjectMembersIo, TimerAndClipboard) {
  // ENABLED decides at run time: a nonzero value starts the timer and stores the result at offset
  // 16, zero stops it. The ONTIMER stub is emitted in the middle of the main code, so "jmp @F"
  // steps over it. The stub jumps to S$Tick rather than calling it, so no further return address
  // is pushed. SETASHANDLE empties the clipboard before setting the data, since the other order
  // would discard it. MOUSE.Y reads tw1 because GetCursorPos writes two dwords from tw0 on, which
  // needs the two variables to be adjacent.
  const LineCase cases[] = {
      {"t.ENABLED = x",
       join({kTimerInEbx,
             {"mov eax,x", "mov ebx,twDst", "dw 905", ".IF eax", "invoke tSTART,twDst",
              "mov ebx,twDst", "db 137,67,16", ".ELSE", "invoke tSTOP,twDst", ".ENDIF"}})},
      {"t.RESOLUTION = x",
       join({kTimerInEbx, {"mov eax,x", "mov ebx,twDst", ".IF eax", "db 137,67,12", ".ENDIF"}})},
      {"t.INTERVAL = 50", join({kTimerInEbx, {"mov eax,50", "mov ebx,twDst", "db 137,67,4"}})},
      {"t.ONTIMER = Tick",
       join({kTimerInEbx,
             {"lea eax,S$Tick", "mov ebx,twDst", "db 137,67,24", "lea eax,CBTick", "db 137,67,28",
              "jmp @F", "CBTick:", "db 90", "db 88", "db 88", "db 88", "db 88", "db 88", "db 82",
              "jmp S$Tick", "@@:"}})},
      {"x = t.USER", {"lea ebx,t", "mov eax,[ebx+20]", "mov x,eax"}},
      {"CLIPBOARD.FORMAT = s",
       join({kLoadS, {"invoke RegisterClipboardFormatA,esi", "mov twCBF,eax"}})},
      {"CLIPBOARD.TEXT = s", join({kLoadS, {"call cbPUTTEXT"}})},
      {"CLIPBOARD.SETASHANDLE 1, x",
       {"call EmptyClipboard", "mov eax,1", "mov twCBF,eax", "mov eax,x", "mov tw2,eax",
        "invoke SetClipboardData,twCBF,tw2"}},
      {"s = CLIPBOARD.TEXT", {"invoke cbGETTEXT,twCBF", "invoke bufassign,esi,ADDR s,ecx"}},
      {"x = CLIPBOARD.HASFORMAT(1)", {"mov eax,1", "invoke cbHASFORMAT", "mov x,eax"}},
      {"x = MOUSE.Y", {"invoke GetCursorPos,ADDR tw0", "mov eax,tw1", "mov x,eax"}},
      {"x = SCREEN.MOUSEBUTTONS", {"invoke GetSystemMetrics,43", "mov x,eax"}},
  };
  for (const LineCase& c : cases) EXPECT_EQ(lines(c.source), c.expected) << c.source;
}

TEST(ObjectMembersIo, Socket) {
  // Port 80 is 0050h and is stored as 5000h; reading applies the same swap and gives 80 again.
  // FAMILY at offset 0 and PORT at offset 2 are words placed as in a sockaddr_in, and CONNECT
  // passes the record's own address. WRITELINE sends twice, the text and then the two bytes of
  // twCrLf, and adds the second result to the first at offset 24: 5 bytes of text sent in full
  // give 5 + 2 = 7. SOCKET stores its result at offset 28 as well as in x.
  const LineCase cases[] = {
      // The port in network byte order: the two bytes of ax swapped before the store.
      {"sk.PORT = 80",
       join(
           {kSocketInEbx, {"mov eax,80", "db 102,193,200,8", "mov ebx,twDst", "db 102,137,67,2"}})},
      {"x = sk.PORT", {"lea ebx,sk", "db 15,183,67,2", "db 102,193,200,8", "mov x,eax"}},
      {"sk.FAMILY = 2", join({kSocketInEbx, {"mov eax,2", "mov ebx,twDst", "db 102,137,67,0"}})},
      {"x = sk.CONNECT(x, s, 80)",
       {"lea ebx,sk", "mov eax,x", "mov tw1,eax", "mov esi,s.loc", "mov ecx,s.len", "mov tw2,esi",
        "mov eax,80", "lea ebx,sk", "invoke sCONNECT,tw1,ebx,tw2,eax", "mov x,eax"}},
      // A transfer carries the text's length (tw4), which limits the count.
      {"x = sk.RECV(x, s, 100)",
       {"lea ebx,sk", "mov eax,x", "mov tw1,eax", "mov esi,s.loc", "mov ecx,s.len", "mov tw2,esi",
        "mov tw4,ecx", "mov eax,100", "mov tw3,eax", "invoke sRECV,tw1,tw2,tw3,tw4", "lea ebx,sk",
        "db 137,67,24", "mov x,eax"}},
      {"sk.WRITELINE x, s",
       {"mov eax,x", "mov tw1,eax", "mov esi,s.loc", "mov ecx,s.len", "mov tw2,esi", "mov tw4,ecx",
        "mov tw3,ecx", "invoke sSEND,tw1,tw2,tw3,tw4", "lea ebx,sk", "db 137,67,24",
        "invoke sSEND,tw1,ADDR twCrLf,2,2", "lea ebx,sk", "add [ebx+24],eax", "mov eax,[ebx+24]"}},
      {"s = sk.READ(x, 10)", join({{"lea ebx,sk", "mov twSrc,ebx", "mov tw4,0", "mov eax,x",
                                    "mov tw1,eax", "mov eax,10", "mov tw3,eax", "call sREAD"},
                                   kSocketInEbx,
                                   {"mov [ebx+24],ecx", "invoke bufassign,esi,ADDR s,ecx"}})},
      {"x = sk.SOCKET(2, 1)",
       {"lea ebx,sk", "mov eax,2", "mov tw1,eax", "mov eax,1", "mov tw2,eax", "mov tw3,0",
        "invoke socket,tw1,tw2,tw3", "lea ebx,sk", "db 137,67,28", "mov x,eax"}},
      {"sk.CLOSE x", {"mov eax,x", "mov tw1,eax", "invoke closesocket,tw1"}},
  };
  // The lists are compared whole, so an extra or reordered line fails the case named by its
  // statement.
  for (const LineCase& c : cases) EXPECT_EQ(lines(c.source), c.expected) << c.source;
}

TEST(ObjectMembersIo, DatabaseCallsCleanTheirArguments) {
  // Each argument takes 4 bytes, so the "add esp" follows from the count: sqlite_open has 3 and
  // needs 12, sqlite_compile has 5 and needs 20. QUERY has the compiled statement written to
  // offset 4 and the error text to offset 8. ROW moves ebx to offset 20, then back to 12, so its
  // [ebx-8] is offset 4 again; FINALIZE reaches the same slot as [ebx-4] from offset 8. ERROR
  // replaces a null text pointer with twNull before hLEN measures it. sqlVALUE gets no "add esp",
  // unlike the sqlite_ calls.
  const LineCase cases[] = {
      {"sq.CLOSE", join({kDatabaseInEbx, {"invoke sqlite_close,[ebx]", "add esp,4"}})},
      {"sq.FREEMEMORY",
       join({kDatabaseInEbx,
             {"invoke sqlite_freemem,[ebx+8]", "add esp,4", "dw 49203", "db 137,67,8"}})},
      {"x = sq.OPEN(s)", join({{"lea ebx,sq"},
                               kLoadS,
                               kDatabaseInEbx,
                               {"add ebx,8", "invoke sqlite_open,esi,0,ebx", "add esp,12",
                                "sub ebx,8", "dw 905", "mov x,eax"}})},
      {"x = sq.QUERY(s)",
       join({{"lea ebx,sq"},
             kLoadS,
             kDatabaseInEbx,
             {"add ebx,8", "mov tw5,ebx", "sub ebx,4", "mov tw4,ebx", "sub ebx,4",
              "invoke sqlite_compile,[ebx],esi,0,tw4,tw5", "add esp,20", "mov x,eax"}})},
      {"x = sq.ROW",
       {"lea ebx,sq", "add ebx,20", "mov tw4,ebx", "sub ebx,4", "mov tw3,ebx", "sub ebx,4",
        "mov tw2,ebx", "invoke sqlite_step,[ebx-8],tw2,tw3,tw4", "add esp,16", "mov x,eax"}},
      {"x = sq.FINALIZE",
       {"lea ebx,sq", "add ebx,8", "mov tw2,ebx", "invoke sqlite_finalize,[ebx-4],tw2", "add esp,8",
        "mov x,eax"}},
      {"s = sq.ROWVALUE",
       {"lea ebx,sq", "mov twSrc,ebx", "invoke sqlVALUE,[ebx+16],[ebx+12]",
        "invoke bufassign,esi,ADDR s,ecx"}},
      {"s = sq.ERROR",
       {"lea ebx,sq", "mov twSrc,ebx", "mov esi,[ebx+8]", ".IF !esi", "lea esi,twNull", ".ENDIF",
        "call hLEN", "dw 51339", "invoke bufassign,esi,ADDR s,ecx"}},
  };
  for (const LineCase& c : cases) EXPECT_EQ(lines(c.source), c.expected) << c.source;
}

TEST(ObjectMembersIo, Reports) {
  // The wording depends on where the member stands. ROWVALUE used as a statement is simply "not
  // member of", though it is a valid value in the test above. Inside an assignment the report adds
  // "or not type-matched", because the member may exist with another type. HASFORMAT without its
  // parenthesis is reported for the missing "(".
  const struct {
    const char* source;
    const char* error;
  } cases[] = {
      {"t.SPEED = 1", "SPEED not member of t"},
      {"t.ONTIMER = 5", "Expected SUB, but got 5"},
      {"sk.FLY 1", "FLY not member of sk"},
      {"x = sk.GETHOSTNAME", "GETHOSTNAME not member of sk or not type-matched"},
      {"x = CLIPBOARD.HASFORMAT 1", "Expected ("},
      {"sq.ROWVALUE", "ROWVALUE not member of sq"},
      {"MOUSE.X = 1", "Object MOUSE"},
  };
  for (const auto& c : cases) EXPECT_EQ(error(c.source), c.error) << c.source;
}

}  // namespace
}  // namespace tarn::golden
