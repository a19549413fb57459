// FILE and MEMORY routines: open modes, line reading, positions and sizes through the
// FPU, numbers, loading, the cipher, and what a failed open may and may not do.
#include <windows.h>

#include <string>

#include "doctest.h"
#include "regcall.h"
#include "runtime.h"

extern "C" {
// Several routines take no object argument and work on whatever these globals point to, so the
// right one must be set immediately before each such call. fOPEN, fCLOSE, fSETPOSITION and
// fWRITELINE are given theirs through twDst; fEOF, fGETPOSITION and fSIZE through twSrc.
extern RAM* twDst;
extern RAM* twSrc;
__attribute__((stdcall)) void fOPEN(const char* name, int32_t mode) __asm__("_fOPEN@8");
__attribute__((stdcall)) int32_t fREADWRI(RAM* r, const void* address, int32_t count,
                                          int32_t write) __asm__("_fREADWRI@16");
__attribute__((stdcall)) void fWRITELINE(const char* text, int32_t count) __asm__("_fWRITELINE@8");
__attribute__((stdcall)) void fLOAD(RAM* r, const char* name) __asm__("_fLOAD@8");
__attribute__((stdcall)) void bufCrypt(RAM* r, uint32_t key) __asm__("_bufCrypt@8");
__attribute__((stdcall)) void bufinit(RAM* r, int32_t size) __asm__("_bufinit@8");
__attribute__((stdcall)) void bufALLOC(RAM* r, int32_t size) __asm__("_bufALLOC@8");
}
RUNTIME_ENTRY(fCLOSE, "_fCLOSE@0");
RUNTIME_ENTRY(fEOF, "_fEOF@0");
RUNTIME_ENTRY(fMAP, "_fMAP@4");
RUNTIME_ENTRY(fGETPOSITION, "_fGETPOSITION@0");
RUNTIME_ENTRY(fSETPOSITION, "_fSETPOSITION@0");
RUNTIME_ENTRY(fSIZE, "_fSIZE@0");
RUNTIME_ENTRY(hREADSTR, "_hREADSTR@8");
RUNTIME_ENTRY(hREADNUM, "_hREADNUM@0");

namespace {

// Routine arguments are 32-bit words, so the cast keeps the whole address only in a 32-bit build.
uint32_t u32(const void* p) {
  return reinterpret_cast<uint32_t>(p);
}

std::string tempPath(const char* name) {
  char directory[MAX_PATH];
  GetTempPathA(MAX_PATH, directory);
  // GetTempPathA returns the directory with its trailing backslash, so the name can be appended
  // directly.
  return std::string(directory) + name;
}

void writeFile(const std::string& path, const std::string& bytes) {
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), bytes.size(), &written, nullptr);
  CloseHandle(file);
}

// Returns at most 4096 bytes; a longer file would be cut without notice. The object under test
// should be closed first, so that its data has reached the file.
std::string readFile(const std::string& path) {
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  char buffer[4096];
  DWORD got = 0;
  ReadFile(file, buffer, sizeof buffer, &got, nullptr);
  CloseHandle(file);
  return std::string(buffer, got);
}

// A FILE object with the routines that take it from twDst or twSrc.
struct File {
  RAM r{};
  std::string path;

  explicit File(const char* name) : path(tempPath(name)) {}
  // Closing comes first because Windows does not delete a file held open without delete sharing.
  // Tests that already called close() run fCLOSE a second time here, so it has to accept a cleared
  // object.
  ~File() {
    close();
    DeleteFileA(path.c_str());
  }
  void open(int32_t mode) {
    twDst = &r;
    fOPEN(path.c_str(), mode);
  }
  void close() {
    twDst = &r;
    Registers regs{};
    regcall(fCLOSE, &regs);
  }
  // fREADWRI gets its object as an argument, so twDst and twSrc play no part. The last argument,
  // 1, means write, and the result is the number of bytes moved.
  int32_t write(const std::string& bytes) {
    return fREADWRI(&r, bytes.data(), static_cast<int32_t>(bytes.size()), 1);
  }
  // hREADSTR: n bytes, or a line for n < 0.
  std::string read(int32_t n) {
    Registers regs{};
    // The count is the first word and the object the second. The check on 8 makes sure the routine
    // removes both words from the stack.
    const uint32_t args[] = {static_cast<uint32_t>(n), u32(&r)};
    CHECK(stackcall(hREADSTR, &regs, args, 2) == 8);
    return std::string(reinterpret_cast<const char*>(regs.esi), regs.ecx);
  }
  uint32_t eof() {
    twSrc = &r;
    Registers regs{};
    regcall(fEOF, &regs);
    return regs.eax;
  }
  // fGETPOSITION or fSIZE: the 64-bit value they leave on the FPU stack.
  long double onFpu(const void* routine) {
    twSrc = &r;
    FpuCall call{};
    call.popCount = 1;
    fpucall(routine, &call);
    CHECK(call.leftOver == 0);
    return call.stack[0];
  }
  // The position travels as a real on the FPU stack, which holds a 64-bit integer exactly, so
  // positions beyond 4 GiB lose nothing. The routine must consume it.
  void seek(long double position) {
    twDst = &r;
    FpuCall call{};
    call.pushCount = 1;
    call.stack[0] = position;
    fpucall(fSETPOSITION, &call);
    CHECK(call.leftOver == 0);
  }
};

}  // namespace

TEST_CASE("fOPEN modes on new and existing files") {
  File f("tw_modes.txt");
  writeFile(f.path, "0123456789");
  f.open(1);  // write, keeps the contents: writes from the start
  CHECK(f.r.len == 10);
  CHECK(f.write("ab") == 2);
  f.close();
  CHECK(readFile(f.path) == "ab23456789");
  CHECK(f.r.file == nullptr);  // closed: all 28 bytes cleared

  f.open(0);  // read: a write moves nothing
  CHECK(f.write("zz") == 0);
  // Reading gives the first four bytes, which shows that the refused write did not advance the
  // position.
  CHECK(f.read(4) == "ab23");
  f.close();

  f.open(65535);  // create always: truncates
  CHECK(f.r.len == 0);
  f.write("new");
  f.close();
  CHECK(readFile(f.path) == "new");

  DeleteFileA(f.path.c_str());
  f.open(0);  // a missing file is created
  CHECK(GetFileAttributesA(f.path.c_str()) != INVALID_FILE_ATTRIBUTES);
  CHECK(f.r.len == 0);
  CHECK(f.eof() == 1);
}

TEST_CASE("lines across the 224-byte chunk edge and without a final line end") {
  File f("tw_lines.txt");
  // 500 letters are more than two chunks of 224 bytes, so this line has to be put together from
  // several pieces.
  const std::string longLine(500, 'x');
  // The CR of the second line end falls on the last byte of the first chunk.
  const std::string edge(222, 'e');
  writeFile(f.path, edge + "\r\n" + longLine + "\r\nabc\r\ndef");
  f.open(0);
  CHECK(f.eof() == 0);
  CHECK(f.read(-1) == edge);
  CHECK(f.read(-1) == longLine);
  CHECK(f.read(-1) == "abc");
  // The position is that of the next unread line, 731, and not the end of any bytes read ahead
  // while looking for the line end.
  CHECK(f.onFpu(fGETPOSITION) == 222 + 2 + 500 + 2 + 5);
  CHECK(f.read(-1) == "def");
  CHECK(f.eof() == 1);
  // At the end of the file a line read gives an empty text, the same as for an empty line; only
  // fEOF tells the two apart.
  CHECK(f.read(-1) == "");
  CHECK(f.read(0) == "");
}

TEST_CASE("positions and sizes travel as 64-bit integers on the FPU") {
  File f("tw_big.bin");
  f.open(65535);
  // The position is 4294967306, past the end of the new file, and writing one byte there extends
  // it to 4294967307 = 2^32 + 11. That gives 11 and 1 for the two halves checked below. The
  // temporary directory must allow a file of this size.
  const long double beyond4G = 4294967296.0L + 10;
  f.seek(beyond4G);
  CHECK(f.write("z") == 1);
  CHECK(f.onFpu(fGETPOSITION) == beyond4G + 1);
  CHECK(f.onFpu(fSIZE) == beyond4G + 1);
  CHECK(f.r.len == 11);  // the low 32 bits
  CHECK(f.r.siz == 1);   // the high 32 bits
  f.seek(3);
  CHECK(f.r.position == 3);
  CHECK(f.onFpu(fGETPOSITION) == 3);
}

TEST_CASE("hREADNUM by byte count, into eax or onto the FPU") {
  RAM m{};
  bufinit(&m, 64);
  const unsigned char bytes[] = {0xFE, 0xFF, 0xFF, 0xFF};
  const double real = 2.75;
  // The integer fills offsets 0 to 3 and the double 4 to 11, so the data ends at 12.
  fREADWRI(&m, bytes, 4, 1);
  fREADWRI(&m, &real, 8, 1);
  struct Case {
    uint32_t count;
    uint32_t position;
    uint32_t eax;
    long double fpu;
  };
  // One byte is unsigned, giving 254. Two bytes are zero-extended in eax but signed on the FPU,
  // hence 0xFFFE and -2. Eight bytes are a double, which eax receives rounded: 2.75 becomes 3. At
  // offset 10 only the double's last bytes, 06 and 40, remain and give 0x4006 = 16390.
  const Case cases[] = {
      {1, 0, 0xFE, 254}, {2, 0, 0xFFFE, -2},     {4, 0, 0xFFFFFFFE, -2},
      {8, 4, 3, 2.75},   {4, 10, 0x4006, 16390},  // only 2 bytes left: the missing ones read as 0
  };
  for (const Case& c : cases) {
    CAPTURE(c.count);
    m.position = c.position;
    Registers regs{c.count, u32(&m), 0, 0, 0, 0};
    regcall(hREADNUM, &regs);
    CHECK(regs.eax == c.eax);
    CHECK(regs.ebx == u32(&m));
    // The first read may have moved the position, so it is set again. The 1 in edx now asks for
    // the result on the FPU instead of in eax.
    m.position = c.position;
    FpuCall call{};
    call.regs = {c.count, u32(&m), 0, 1, 0, 0};
    call.popCount = 1;
    fpucall(hREADNUM, &call);
    CHECK(call.stack[0] == c.fpu);
  }
}

TEST_CASE("fLOAD of a missing file creates it and gives an empty buffer") {
  const std::string path = tempPath("tw_missing.txt");
  DeleteFileA(path.c_str());
  RAM r{};
  fLOAD(&r, path.c_str());
  CHECK(r.len == 0);
  CHECK(r.loc[0] == 0);
  CHECK(GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES);
  writeFile(path, "hello");
  // Loading into the same object replaces the earlier content and puts the position back to 0.
  fLOAD(&r, path.c_str());
  CHECK(std::string(r.loc, r.len) == "hello");
  CHECK(r.position == 0);
  DeleteFileA(path.c_str());
}

TEST_CASE("a mapped file reads and writes memory and is written back on close") {
  File f("tw_map.txt");
  writeFile(f.path, "line one\r\nline two\r\n");
  f.open(2);
  Registers regs{};
  const uint32_t args[] = {u32(&f.r)};
  stackcall(fMAP, &regs, args, 1);
  // fMAP returns the address of the block in esi, and from then on reads and writes work on that
  // block. Reading "line one" moves the position to 10, so the write replaces the first word of
  // the second line without changing the length.
  CHECK(regs.esi == u32(f.r.loc));
  CHECK(f.read(-1) == "line one");
  CHECK(f.write("LINE") == 4);
  f.onFpu(fSIZE);  // the size of a mapped file leaves the block's length alone
  CHECK(f.r.len == 20);
  f.close();
  CHECK(readFile(f.path) == "line one\r\nLINE two\r\n");
}

TEST_CASE("bufCrypt twice with the same key restores any length") {
  // The lengths lie on and around multiples of 4, so tails of 0, 1 and 3 bytes occur after the
  // whole 4-byte groups.
  for (int32_t length : {0, 1, 3, 4, 5, 7, 8, 33}) {
    CAPTURE(length);
    RAM m{};
    std::string data;
    for (int32_t k = 0; k < length; ++k) data += static_cast<char>('a' + k % 26);
    bufinit(&m, length);
    fREADWRI(&m, data.data(), length, 1);
    bufCrypt(&m, 4711);
    // Below 4 bytes the test does not require the data to change, only that the second pass gives
    // it back.
    if (length >= 4) CHECK(std::string(m.loc, length) != data);
    bufCrypt(&m, 4711);
    CHECK(std::string(m.loc, m.len) == data);
    CHECK(m.loc[m.len] == 0);
  }
  RAM empty{};
  bufCrypt(&empty, 1);  // no block: nothing to do, nothing touched
  CHECK(empty.loc == nullptr);
}

TEST_CASE("a failed open transfers 0 bytes and never touches memory") {
  File f("no such directory\\x.txt");
  f.open(2);
  // The handle must not be null here: a zeroed RAM acts as a MEMORY object and gets a block with
  // its first write, which a failed FILE must not do.
  CHECK(f.r.file == INVALID_HANDLE_VALUE);
  CHECK(f.r.len == 0);
  char target[4] = {'k', 'e', 'e', 'p'};
  CHECK(fREADWRI(&f.r, target, 4, 0) == 0);
  CHECK(std::string(target, 4) == "keep");
  CHECK(f.write("data") == 0);
  CHECK(f.read(-1) == "");
  CHECK(f.eof() == 1);
  CHECK(f.onFpu(fSIZE) == 0);
  twDst = &f.r;
  // This call returns nothing to check; the point is that it comes back without writing through
  // the bad handle.
  fWRITELINE("x", 1);
  f.close();
  CHECK(f.r.file == nullptr);
}

TEST_CASE("a fresh MEMORY object gets its block with its first write") {
  RAM m{};
  CHECK(fREADWRI(&m, "abc", 3, 1) == 3);
  CHECK(std::string(m.loc, m.len) == "abc");
  RAM n{};
  char out[4];
  // A read, unlike a write, must not create the block: it moves 0 bytes and leaves the object
  // untouched.
  CHECK(fREADWRI(&n, out, 4, 0) == 0);
  CHECK(n.memory == nullptr);
}

TEST_CASE("memory positions outside the data move nothing") {
  RAM m{};
  bufALLOC(&m, 8);
  CHECK(m.len == 8);
  char out[8];
  m.position = -4;
  CHECK(fREADWRI(&m, out, 4, 0) == 0);
  CHECK(fREADWRI(&m, "abcd", 4, 1) == 0);
  m.position = 20;
  CHECK(fREADWRI(&m, out, 4, 0) == 0);
  // For a MEMORY object siz is the capacity of the block, while for a file it held the high half
  // of the size. The 64 bytes asked for are more than the capacity, so siz is the count expected
  // back.
  m.len = 1 << 30;  // a LENGTH far beyond the block: reads stop at its capacity
  m.position = 0;
  char big[64];
  CHECK(fREADWRI(&m, big, sizeof big, 0) == m.siz);
}
