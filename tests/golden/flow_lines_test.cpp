// The lines of the block statements: generated names, the order of jumps and labels,
// and the three forms of FOR. The declarations take lines 1 and 2 (a, b, i: LONG,
// x: DOUBLE, s: STRING); the statements start on line 3.
#include <gtest/gtest.h>

#include <sstream>

#include "flow_fixture.h"

namespace {

using tarn::golden::Lines;

struct Golden {
  const char* statements;
  const char* listing;  // the expected lines, one per line
};

Lines linesOf(const char* listing) {
  Lines lines;
  std::istringstream in(listing);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

void check(const std::vector<Golden>& cases) {
  for (const auto& test : cases) {
    EXPECT_EQ(tarn::golden::flow::lines(test.statements), linesOf(test.listing)) << test.statements;
  }
}

TEST(FlowLines, If) {
  check({
      {"IF a THEN\nb = 1\nELSEIF b THEN\nb = 2\nELSE\nb = 3\nEND IF", R"(
mov eax,a
.IF eax
mov eax,1
mov b,eax
jmp twIF$3
.ENDIF
mov eax,b
.IF eax
mov eax,2
mov b,eax
.ELSE
mov eax,3
mov b,eax
.ENDIF
twIF$3:
)"},
      // A single-line IF ends with its line: ".ENDIF" and no label.
      {"IF a THEN b = 1 ELSE b = 2\nb = 3", R"(
mov eax,a
.IF eax
mov eax,1
mov b,eax
.ELSE
mov eax,2
mov b,eax
.ENDIF
mov eax,3
mov b,eax
)"},
      {"IF a THEN IF b THEN b = 1", R"(
mov eax,a
.IF eax
mov eax,b
.IF eax
mov eax,1
mov b,eax
.ENDIF
.ENDIF
)"},
      // END in a single-line IF leaves its ELSE to the IF.
      {"IF a THEN END ELSE b = 1", R"(
mov eax,a
.IF eax
dw 49203
invoke ExitProcess,eax
.ELSE
mov eax,1
mov b,eax
.ENDIF
)"},
      // ELSEIF in a single-line IF jumps to the end label, so its line defines it.
      {"IF a THEN b = 1 ELSEIF b THEN b = 2", R"(
mov eax,a
.IF eax
mov eax,1
mov b,eax
jmp twIF$3
.ENDIF
mov eax,b
.IF eax
mov eax,2
mov b,eax
.ENDIF
twIF$3:
)"},
      // EXIT IF leaves the innermost IF block, not a single-line IF.
      {"IF a THEN\nIF b THEN EXIT IF\nEND IF", R"(
mov eax,a
.IF eax
mov eax,b
.IF eax
jmp twIF$3
.ENDIF
.ENDIF
twIF$3:
)"},
      {"IF a THEN\nEXIT RUNONCE\nEND RUNONCE", R"(
mov eax,a
.IF eax
jmp twIF$3
.ENDIF
twIF$3:
)"},
      {"RUNONCE\nb = 1\nEND RUNONCE", R"(
.DATA
twRO$3 dd 0
.CODE
mov eax,twRO$3
.IF !eax
mov eax,1
mov twRO$3,eax
mov eax,1
mov b,eax
.ENDIF
twIF$3:
)"},
  });
}

TEST(FlowLines, Loops) {
  check({
      {"WHILE a\na = 0\nWEND", R"(
twW$3:
mov eax,a
.IF eax
mov eax,0
mov a,eax
jmp twW$3
.ENDIF
EtwW$3:
)"},
      {"WHILE a\nEXIT WHILE\nEND WHILE", R"(
twW$3:
mov eax,a
.IF eax
jmp EtwW$3
jmp twW$3
.ENDIF
EtwW$3:
)"},
      {"DO\nEXIT DO\nLOOP", R"(
twDO$3:
jmp EtwDO$3
jmp twDO$3
EtwDO$3:
)"},
      // LOOP UNTIL jumps back while the condition is false.
      {"DO\nLOOP UNTIL a", R"(
twDO$3:
mov eax,a
.IF !eax
jmp twDO$3
.ENDIF
EtwDO$3:
)"},
      {"DO\nLOOP UNTIL NOT a", R"(
twDO$3:
mov eax,a
.IF eax
jmp twDO$3
.ENDIF
EtwDO$3:
)"},
      // Two loops opened on one line keep apart.
      {"DO: DO\nLOOP: LOOP", R"(
twDO$3:
twDO$3_2:
jmp twDO$3_2
EtwDO$3_2:
jmp twDO$3
EtwDO$3:
)"},
  });
}

TEST(FlowLines, ForForms) {
  check({
      // Counting form: no pass when the limit is below the start.
      {"FOR i = 1 TO 10\nEXIT FOR\nNEXT", R"(
.DATA
twF$1 FORNEXT <>
.CODE
mov eax,1
db 80
mov i,eax
mov eax,10
db 90
lea edi,twF$1
sub eax,edx
jl EtwL$3_5
dw 1929
twL$3_5:
jmp EtwL$3_5
inc i
dec twF$1
jge twL$3_5
EtwL$3_5:
)"},
      {"FOR i = 10 TO 1 STEP -1\nNEXT i", R"(
.DATA
twF$1 FORNEXT <>
.CODE
mov eax,10
db 80
mov i,eax
mov eax,1
db 90
lea edi,twF$1
dw 1929
mov eax,1
neg eax
lea edi,twF$1
mov [edi+10],eax
jmp NXT1twL$3_5
twL$3_5:
lea edi,twF$1
mov eax,[edi+10]
add i,eax
NXT1twL$3_5:
mov eax,[edi]
cmp eax,i
jle twL$3_5
EtwL$3_5:
)"},
      // The floating form keeps the start on the FPU for the first test and starts the
      // FPU afresh at every NEXT.
      {"FOR x = 0 TO 1 STEP 0.1\nNEXT", R"(
.DATA
twF$1 FORNEXT <>
.CODE
fldz
fld st(0)
fstp x
fld1
lea edi,twF$1
dw 16347
.DATA
twN$3_21 TBYTE 0.1
.CODE
fld twN$3_21
lea edi,twF$1
db 219,127,10
jmp NXT0twL$3_5
twL$3_5:
lea edi,twF$1
finit
db 219,111,10
fld x
fadd
fld st(0)
fstp x
lea edi,twF$1
NXT0twL$3_5:
dw 12251
call hSGN
or eax,eax
jge twL$3_5
EtwL$3_5:
)"},
      // Each FOR has its own control block.
      {"FOR i = 1 TO 2: NEXT: FOR a = 1 TO 2: NEXT", R"(
.DATA
twF$1 FORNEXT <>
.CODE
mov eax,1
db 80
mov i,eax
mov eax,2
db 90
lea edi,twF$1
sub eax,edx
jl EtwL$3_5
dw 1929
twL$3_5:
inc i
dec twF$1
jge twL$3_5
EtwL$3_5:
.DATA
twF$2 FORNEXT <>
.CODE
mov eax,1
db 80
mov a,eax
mov eax,2
db 90
lea edi,twF$2
sub eax,edx
jl EtwL$3_27
dw 1929
twL$3_27:
inc a
dec twF$2
jge twL$3_27
EtwL$3_27:
)"},
  });
}

TEST(FlowLines, SelectCase) {
  check({
      // Every alternative of a list but the last jumps to the joining label.
      {"SELECT CASE a\nCASE 1, 2, 3\nb = 1\nCASE IS > 0\nb = 2\nCASE ELSE\nb = 3\nEND SELECT",
       R"(
fild a
.DATA
twS$1 dd 0,0,0
.CODE
lea edi,twS$1
dw 16347
lea ebx,twS$1
dw 11227
fld1
call hSGN
dw 49163
setz al
db 102,152,152
test eax,eax
jnz twCS$4_6
lea ebx,twS$1
dw 11227
mov eax,2
db 80
db 219,4,36
db 88
call hSGN
dw 49163
setz al
db 102,152,152
test eax,eax
jnz twCS$4_6
lea ebx,twS$1
dw 11227
mov eax,3
db 80
db 219,4,36
db 88
call hSGN
dw 49163
setz al
db 102,152,152
twCS$4_6:
.IF eax
mov eax,1
mov b,eax
jmp twSE$1_3
.ENDIF
lea ebx,twS$1
dw 11227
fldz
call hSGN
dw 49163
setl al
db 102,152,152
.IF eax
mov eax,2
mov b,eax
jmp twSE$1_3
.ENDIF
mov eax,3
mov b,eax
twSE$1_3:
)"},
      // A string selector is copied into a buffer of its own first.
      {"SELECT CASE s\nCASE \"x\"\nEXIT SELECT\nEND SELECT", R"(
mov esi,s.loc
mov ecx,s.len
.DATA
twS$1 dd 0,0,0
.CODE
.DATA
twSC$1 RAM <>
.CODE
invoke bufassign,esi,ADDR twSC$1,ecx
lea edi,twS$1
mov [edi],esi
mov [edi+4],ecx
lea ebx,twS$1
db 255,115,4
dw 13311
.DATA
twT$4_6 db "x",0
.CODE
lea esi,twT$4_6
push 1
db 86
call hMEMCMP
dw 49163
setz al
db 102,152,152
.IF eax
jmp twSE$1_3
.ENDIF
twSE$1_3:
)"},
      // Nested selectors are numbered by their depth.
      {"SELECT CASE a\nCASE ELSE\nSELECT CASE b\nCASE ELSE\nEND SELECT\nEND SELECT", R"(
fild a
.DATA
twS$1 dd 0,0,0
.CODE
lea edi,twS$1
dw 16347
fild b
.DATA
twS$2 dd 0,0,0
.CODE
lea edi,twS$2
dw 16347
twSE$2_5:
twSE$1_3:
)"},
  });
}

TEST(FlowLines, JumpsAndEnd) {
  check({
      {"GOSUB there\nGOTO 100\nthere:\nRETURN\n100 END", R"(
call there
jmp L100
there:
ret
L100:
dw 49203
invoke ExitProcess,eax
)"},
      // Sockets are cleaned up before the process ends.
      {"DIM t AS SOCKET\nEND", R"(
.DATA
t SOCKET <>
t dd 8 DUP(0)
.CODE
.DATA
WSAStart BYTE 398 dup(?)
.CODE
invoke WSAStartup,514,ADDR WSAStart
db 80
call WSACleanup
db 88
dw 49203
invoke ExitProcess,eax
)"},
  });
}

TEST(FlowLines, WithMembers) {
  check({
      {"TYPE Pair\nfirst AS LONG\nsecond AS LONG\nEND TYPE\nDIM p AS Pair\n"
       "WITH p\n.first = 1\n.second = 2\nEND WITH",
       R"(
.DATA
PAIR.first DWORD 0
.CODE
.DATA
PAIR.second DWORD 0
.CODE
.DATA
p PAIR <>
.CODE
mov eax,1
mov p.first,eax
mov eax,2
mov p.second,eax
)"},
  });
}

}  // namespace
