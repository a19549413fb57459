// Console output, input and screen routines. Input and output redirected to pipes are
// tested in every run; the screen and the console keyboard need a real console, which
// Wine only gives with a display: that suite runs when TW_CONSOLE_TESTS is set (the
// runtime.console test runs it under Xvfb).
#include <windows.h>

#include <string>

#include "doctest.h"
#include "regcall.h"
#include "runtime.h"

// Entries ending in @0 take nothing from the stack, and printtext gets its text in registers
// instead. The others take 4 bytes per argument.
RUNTIME_ENTRY(printtext, "_printtext@0");
RUNTIME_ENTRY(printcrlf, "_printcrlf@0");
RUNTIME_ENTRY(hSTDIO, "_hSTDIO@0");
RUNTIME_ENTRY(hINKEY, "_hINKEY$@0");
RUNTIME_ENTRY(hGET, "_hGET$@4");
RUNTIME_ENTRY(hINPUT, "_hINPUT$@4");
RUNTIME_ENTRY(hPAUSE, "_hPAUSE@0");
RUNTIME_ENTRY(hCONEVENT, "_hCONEVENT@0");
RUNTIME_ENTRY(hCONINFO, "_hCONINFO@0");
RUNTIME_ENTRY(hCLS, "_hCLS@0");
RUNTIME_ENTRY(hLOCATE, "_hLOCATE@8");
RUNTIME_ENTRY(hCOLOR, "_hCOLOR@8");
RUNTIME_ENTRY(hCSRLIN, "_hCSRLIN@0");
RUNTIME_ENTRY(hCSRPOS, "_hCSRPOS@0");
RUNTIME_ENTRY(hSCREEN, "_hSCREEN@12");

extern "C" {
// Records that the runtime fills: hCONINFO writes the first, hCONEVENT one of the other two,
// depending on the event.
extern CONSOLE_SCREEN_BUFFER_INFO ConScrBI;
extern KEY_EVENT_RECORD twKeyE;
extern MOUSE_EVENT_RECORD twMseE;
}

namespace {

uint32_t u32(const void* p) {
  return reinterpret_cast<uint32_t>(p);
}
uint32_t u32(HANDLE h) {
  return reinterpret_cast<uint32_t>(h);
}

std::string textOf(const Registers& regs) {
  // The length comes from ecx and not from a terminator, so a key text that begins with a 0 byte
  // keeps both its bytes.
  return std::string(reinterpret_cast<const char*>(regs.esi), regs.ecx);
}

uint32_t call(const void* routine) {
  Registers regs{};
  regcall(routine, &regs);
  return regs.eax;
}

uint32_t call(const void* routine, std::initializer_list<uint32_t> args) {
  Registers regs{};
  CHECK(stackcall(routine, &regs, args.begin(), args.size()) == args.size() * 4);
  return regs.eax;
}

// A text result that must be left in buf2.
std::string input(int32_t count) {
  // A count of 0 asks for a line, and a positive count for that many characters.
  Registers regs{};
  const uint32_t arg = static_cast<uint32_t>(count);
  stackcall(hINPUT, &regs, &arg, 1);
  CHECK(regs.esi == u32(buf2.loc));
  CHECK(regs.ecx == static_cast<uint32_t>(buf2.len));
  return textOf(regs);
}

std::string key(const void* routine, std::initializer_list<uint32_t> args = {}) {
  Registers regs{};
  // With an empty argument list this also serves routines that take nothing from the stack, such
  // as hINKEY.
  stackcall(routine, &regs, args.begin(), args.size());
  return textOf(regs);
}

// The standard handle globals replaced for a test, restored afterwards.
struct Handles {
  // The initialisers take the current values when the object is created, so it must be created
  // before a test changes a global.
  uint32_t out = twStdO, in = twStdI, error = twStdE;
  ~Handles() {
    twStdO = out;
    twStdI = in;
    twStdE = error;
  }
};

struct Pipe {
  HANDLE read = nullptr, write = nullptr;
  Pipe() { CreatePipe(&read, &write, nullptr, 0); }
  ~Pipe() {
    CloseHandle(read);
    // close() may already have closed this end and set it to null, which prevents a second close.
    if (write) CloseHandle(write);
  }
  void put(const std::string& text) {
    DWORD written;
    WriteFile(write, text.data(), text.size(), &written, nullptr);
  }
  void close() {
    // Closing the write end is what makes the reader see the end of the input once the remaining
    // bytes are taken.
    CloseHandle(write);
    write = nullptr;
  }
  std::string take() {
    DWORD available = 0;
    // Asks for the waiting byte count first, because ReadFile on an empty pipe whose write end is
    // open would block.
    PeekNamedPipe(read, nullptr, 0, nullptr, &available, nullptr);
    std::string text(available, 0);
    if (available) ReadFile(read, text.data(), available, &available, nullptr);
    return text;
  }
};

}  // namespace

TEST_CASE("printtext and printcrlf write to twStdO") {
  Handles saved;
  Pipe pipe;
  twStdO = u32(pipe.write);
  const char* text = "abc";
  // printtext takes the address in esi and the length in ecx, and returns the bytes written in
  // eax.
  Registers regs{0, 0x22, 3, 0x44, u32(text), 0x66};
  regcall(printtext, &regs);
  CHECK(regs.eax == 3);
  CHECK(regs.esi == u32(text));
  CHECK(regs.ecx == 3);
  CHECK(regs.edx == 0x44);
  // Length 0 with a marker in eax: the result must be set to 0, not left at 0x99.
  Registers empty{0x99, 0, 0, 0, u32(text), 0};
  regcall(printtext, &empty);
  CHECK(empty.eax == 0);
  CHECK(call(printcrlf) == 2);
  CHECK(pipe.take() == "abc\r\n");
}

TEST_CASE("hSTDIO takes the three standard handles") {
  Handles saved;
  // Cleared first, so that matching values afterwards can only come from hSTDIO.
  twStdO = twStdI = twStdE = 0;
  Registers regs{0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
  regcall(hSTDIO, &regs);
  CHECK(twStdO == u32(GetStdHandle(STD_OUTPUT_HANDLE)));
  CHECK(twStdI == u32(GetStdHandle(STD_INPUT_HANDLE)));
  CHECK(twStdE == u32(GetStdHandle(STD_ERROR_HANDLE)));
  CHECK(regs.eax == 0x11);
  CHECK(regs.ecx == 0x33);
}

TEST_CASE("redirected input: keys, characters and lines") {
  Handles saved;
  Pipe pipe;
  twStdI = u32(pipe.read);
  CHECK(key(hINKEY).empty());  // nothing waiting: no wait either
  // One stream is consumed by the calls below in order: x and y as single keys, then the rest of
  // the first line, which is empty, then a line that ends in a bare line feed, then part of the
  // last text.
  pipe.put("xy\r\nline two\nrest");
  call(hPAUSE);  // returns at once and takes nothing
  CHECK(key(hINKEY) == "x");
  CHECK(key(hGET, {0}) == "y");
  CHECK(input(0).empty());
  CHECK(input(0) == "line two");
  CHECK(input(3) == "res");
  pipe.close();
  // Five characters are asked for but only one is left before the end of input, so the result is
  // shorter and the call does not wait. Further reads give empty text.
  CHECK(input(5) == "t");
  CHECK(input(0).empty());
  CHECK(key(hINKEY).empty());
  CHECK(call(hCONEVENT) == 0);
}

TEST_CASE("screen routines do nothing when the output is not a console") {
  Handles saved;
  Pipe pipe;
  twStdO = u32(pipe.write);
  // Filled with a pattern so that the zeros checked below prove that hCONINFO clears the record
  // when it fails.
  memset(&ConScrBI, 0x5A, sizeof ConScrBI);
  CHECK(call(hCONINFO) == 0);
  CHECK(ConScrBI.dwSize.X == 0);
  CHECK(ConScrBI.dwMaximumWindowSize.Y == 0);
  CHECK(call(hCSRLIN) == 0);
  CHECK(call(hCSRPOS) == 0);
  CHECK(call(hSCREEN, {0, 1, 1}) == 0);
  call(hCLS);
  call(hLOCATE, {1, 1});
  call(hCOLOR, {0, 7});
  // Clearing, moving the cursor and setting colours must not leave bytes in redirected output.
  CHECK(pipe.take().empty());
}

namespace {

bool consoleWanted() {
  // Without a buffer the call returns the size needed, including the terminator, so 0 means that
  // the variable is not set.
  return GetEnvironmentVariableA("TW_CONSOLE_TESTS", nullptr, 0) != 0;
}

// A fresh console of our own, with twStdO and twStdI on it.
struct Console {
  // Declared first, so the old handles are saved before the constructor replaces them and restored
  // after the destructor has closed the new ones.
  Handles saved;
  HANDLE out, in;
  Console() {
    // A process can be attached to only one console, so AllocConsole would fail if the old one
    // were kept.
    FreeConsole();
    REQUIRE(AllocConsole());
    // CONOUT$ names the new console's screen even when standard output is redirected. Read access
    // is needed to query the screen.
    out = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    in = CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
    twStdO = u32(out);
    twStdI = u32(in);
    SetConsoleMode(in, ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT);
    // Drops events that are already queued, so that a test sees only the input it sends.
    FlushConsoleInputBuffer(in);
  }
  ~Console() {
    CloseHandle(out);
    CloseHandle(in);
  }

  void print(const std::string& text) {
    Registers regs{0, 0, static_cast<uint32_t>(text.size()), 0, u32(text.c_str()), 0};
    regcall(printtext, &regs);
  }
  uint32_t at(int32_t row, int32_t column, int32_t flag = 0) {
    // The arguments go in reverse: flag, column, row. Flag 0 gives the character in the cell, and
    // flag 1 its colour attribute.
    return call(hSCREEN, {static_cast<uint32_t>(flag), static_cast<uint32_t>(column),
                          static_cast<uint32_t>(row)});
  }
  void locate(int32_t row, int32_t column) {
    call(hLOCATE, {static_cast<uint32_t>(column), static_cast<uint32_t>(row)});
  }
  void keyDown(char character, WORD virtualKey = 0, WORD scanCode = 0, BOOL down = TRUE) {
    INPUT_RECORD record{};
    record.EventType = KEY_EVENT;
    record.Event.KeyEvent.bKeyDown = down;
    record.Event.KeyEvent.wRepeatCount = 1;
    // The low byte of VkKeyScanA is the key code and the high byte the shift state, which is
    // masked off. A key without a character, such as an arrow, must be given its code by the
    // caller.
    record.Event.KeyEvent.wVirtualKeyCode = virtualKey ? virtualKey : VkKeyScanA(character) & 255;
    record.Event.KeyEvent.wVirtualScanCode = scanCode;
    record.Event.KeyEvent.uChar.AsciiChar = character;
    send(record);
  }
  void type(const std::string& text) {
    for (char c : text) keyDown(c);
  }
  void send(const INPUT_RECORD& record) {
    DWORD written = 0;
    WriteConsoleInputA(in, &record, 1, &written);
    REQUIRE(written == 1);
  }
};

}  // namespace

// The skip condition is evaluated while the tests are being registered, so the variable must be
// set before the program starts.
TEST_SUITE("console" * doctest::skip(!consoleWanted())) {
  TEST_CASE("CLS, LOCATE, COLOR, CSRLIN, POS and SCREEN on a console") {
    Console console;
    call(hCLS);
    CHECK(call(hCSRLIN) == 1);
    CHECK(call(hCSRPOS) == 1);
    console.print("hello");
    CHECK(call(hCSRPOS) == 6);
    CHECK(console.at(1, 1) == 'h');
    CHECK(console.at(1, 5) == 'o');
    console.locate(3, 5);
    CHECK(call(hCSRLIN) == 3);
    CHECK(call(hCSRPOS) == 5);
    console.print("X");
    CHECK(console.at(3, 5) == 'X');
    call(hCOLOR, {1, 14});  // background 1, foreground 14
    console.print("Y");
    // The attribute is background * 16 + foreground: 1 * 16 + 14 = 0x1E.
    CHECK(console.at(3, 6, 1) == 0x1E);
    call(hCOLOR, {0, 7});
    console.print("Z");
    CHECK(console.at(3, 7, 1) == 7);
    console.locate(0, -4);  // below 1 counts as 1
    CHECK(call(hCSRLIN) == 1);
    CHECK(call(hCSRPOS) == 1);
    // Cells outside the screen buffer read as 0, both for row 0 and for a column past the right
    // edge.
    CHECK(console.at(0, 1) == 0);
    CHECK(console.at(1, 10000) == 0);

    CHECK(call(hCONINFO) == 1);
    CONSOLE_SCREEN_BUFFER_INFO info;
    GetConsoleScreenBufferInfo(console.out, &info);
    CHECK(ConScrBI.dwSize.X == info.dwSize.X);
    CHECK(ConScrBI.dwSize.Y == info.dwSize.Y);

    // The cursor is moved away first, so that finding it at 1, 1 afterwards shows that hCLS put it
    // there. Cell 3, 5 held the X.
    console.locate(3, 3);
    call(hCLS);
    CHECK(console.at(3, 5) == ' ');
    CHECK(call(hCSRLIN) == 1);
    CHECK(call(hCSRPOS) == 1);
  }

  TEST_CASE("INKEY$, GET$ and CONSOLE events from the console keyboard") {
    Console console;
    CHECK(key(hINKEY).empty());
    console.keyDown('a');
    console.keyDown('a', 0, 0, FALSE);  // the key going up is no key
    // Shift alone yields no key, while the left arrow, which has no character either, yields two
    // bytes: 0 and its scan code 0x4B. The three reads below show that only the a and the arrow
    // remain.
    console.keyDown(0, VK_SHIFT, 0x2A);
    console.keyDown(0, VK_LEFT, 0x4B);
    CHECK(key(hINKEY) == "a");
    CHECK(key(hINKEY) == std::string("\0\x4B", 2));
    CHECK(key(hINKEY).empty());
    CHECK(key(hGET, {50}).empty());
    console.keyDown('k');
    CHECK(key(hGET, {0}) == "k");

    CHECK(call(hCONEVENT) == 0);
    INPUT_RECORD mouse{};
    mouse.EventType = MOUSE_EVENT;
    mouse.Event.MouseEvent.dwMousePosition = {5, 7};
    mouse.Event.MouseEvent.dwButtonState = 1;
    console.send(mouse);
    // Queued after the mouse event: hCONEVENT must return the events in this order, giving the
    // type as result and the details in the matching global.
    console.keyDown('q', 0, 0x10);
    CHECK(call(hCONEVENT) == MOUSE_EVENT);
    CHECK(twMseE.dwMousePosition.X == 5);
    CHECK(twMseE.dwMousePosition.Y == 7);
    CHECK(twMseE.dwButtonState == 1);
    CHECK(call(hCONEVENT) == KEY_EVENT);
    CHECK(twKeyE.uChar.AsciiChar == 'q');
    CHECK(twKeyE.wVirtualScanCode == 0x10);
    CHECK(twKeyE.bKeyDown);
  }

  TEST_CASE("INPUT$ reads characters or a typed line from the console") {
    Console console;
    console.type("abcd");
    // Three characters are returned without a return key, and the fourth must stay queued for the
    // next read.
    CHECK(input(3) == "abc");
    CHECK(key(hINKEY) == "d");
    // The carriage return ends the line and is not part of the result.
    console.type("hi there\r");
    CHECK(input(0) == "hi there");
  }
}
