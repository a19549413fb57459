/*
 * Checks the growable byte buffers of the runtime: their capacity rules, the terminating 0 byte,
 * and the ring of eight temporaries used for string results. The helpers write and assign go
 * through callBuffer, which confirms the register and stack conventions on each call, so the tests
 * themselves look only at contents and fields. The expected capacities are exact numbers, so a
 * change to the rounding or growth formula in the runtime has to be matched here. The ring tests
 * share the global bufaddr, which tells which temporary was handed out last.
 */
#include <windows.h>

#include <string>

#include "doctest.h"
#include "regcall.h"
#include "runtime.h"

extern "C" {
__attribute__((stdcall)) void bufinit(RAM* r, int32_t size) __asm__("_bufinit@8");
__attribute__((stdcall)) void bufrealloc(RAM* r, int32_t size) __asm__("_bufrealloc@8");
__attribute__((stdcall)) void bufcopy(const void* source, void* destination,
                                      int32_t count) __asm__("_bufcopy@12");
}
RUNTIME_ENTRY(bufwrite, "_bufwrite@12");
RUNTIME_ENTRY(bufassign, "_bufassign@12");
RUNTIME_ENTRY(bufstrlen, "_bufstrlen@4");
RUNTIME_ENTRY(sbufaddr, "_sbufaddr@0");
RUNTIME_ENTRY(hLEFT, "_hLEFT$@12");

namespace {

uint32_t u32(const void* p) {
  return reinterpret_cast<uint32_t>(p);
}

// Calls a buffer routine that returns the buffer in esi/ecx; checks the stdcall
// argument removal and that esi is the buffer's data. Returns ecx.
uint32_t callBuffer(const void* routine, RAM& r, std::initializer_list<uint32_t> args) {
  Registers regs{};
  // stackcall reports how many bytes the routine took off the stack; a wrong count would unbalance
  // the stack of compiled programs.
  CHECK(stackcall(routine, &regs, args.begin(), args.size()) == 4 * args.size());
  CHECK(regs.esi == u32(r.loc));
  return regs.ecx;
}

uint32_t write(RAM& r, const std::string& bytes) {
  // The arguments are source address, buffer and byte count. The result is the position after the
  // written bytes, which can be less than the length.
  return callBuffer(bufwrite, r, {u32(bytes.data()), u32(&r), bytes.size()});
}

uint32_t assign(RAM& r, const std::string& bytes) {
  return callBuffer(bufassign, r, {u32(bytes.data()), u32(&r), bytes.size()});
}

std::string dataOf(const RAM& r) {
  return std::string(r.loc, r.len);
}

// The capacity that the RAM records is the size the system reports for its block.
void checkCapacity(const RAM& r) {
  CHECK(GlobalSize(r.memory) == static_cast<SIZE_T>(r.siz));
}

}  // namespace

TEST_CASE("bufinit rounds the size and keeps a block with less than 256 bytes of slack") {
  struct Step {
    int32_t size;
    int32_t capacity;  // (size + 16) with its two low bits inverted, or the kept block's
    bool kept;         // a kept block is not cleared: the "yz" written before remains
  };
  // Size 59 gives 75, and inverting the two low bits gives 72. Size 751 needs 764, which leaves
  // 1019 - 764 = 255 bytes of slack, while 744 needs 763 and leaves 256. Size 230 needs 245, more
  // than the 243 available, so the block is replaced. The steps depend on their order, as each
  // starts from the block the previous one left.
  const Step steps[] = {
      {59, 72, false},     {40, 72, true},    {0, 72, true},
      {1000, 1019, false}, {751, 1019, true},  // slack 255: kept
      {744, 763, false},                       // slack 256: replaced
      {224, 243, false},   {3, 243, true},    {230, 245, false},
  };
  RAM r{};
  for (const Step& step : steps) {
    CAPTURE(step.size);
    bufinit(&r, step.size);
    CHECK(r.siz == step.capacity);
    CHECK(r.loc[1] == (step.kept ? 'y' : 0));
    CHECK(r.position == 0);
    CHECK(r.len == 0);
    CHECK(r.loc[0] == 0);
    checkCapacity(r);
    // Written after the checks, so that the next step can tell a kept block from a new one.
    write(r, "xyz");
  }
}

TEST_CASE("bufrealloc grows by a quarter plus 16 and keeps contents, position and length") {
  RAM r{};
  bufinit(&r, 59);
  write(r, "hello");
  // Moved away from the end so that position and length differ and a mix-up of the two would show.
  r.position = 2;
  bufrealloc(&r, 1000);  // 1000 + 250 + 16 = 1266, low bits inverted: 1265
  CHECK(r.siz == 1265);
  checkCapacity(r);
  CHECK(dataOf(r) == "hello");
  CHECK(r.position == 2);
  CHECK(r.len == 5);
}

TEST_CASE("appending byte by byte stays inside the capacity with a 0 byte after .len") {
  RAM r{};
  bufinit(&r, 0);
  std::string expected;
  for (int i = 0; i < 3000; ++i) {
    const std::string byte(1, static_cast<char>('a' + i % 26));
    expected += byte;
    REQUIRE(write(r, byte) == expected.size());
    REQUIRE(r.len == static_cast<int32_t>(expected.size()));
    // Strictly greater, because the 0 byte after the data needs room too.
    REQUIRE(r.siz > r.len);
    REQUIRE(r.loc[r.len] == 0);
    // The first growth comes when 19 bytes no longer hold the need of 19: the block is
    // re-allocated for (19 + 128) ^ 3 = 144, that is (144 + 36 + 16) ^ 3 = 199 bytes.
    if (i == 17) CHECK(r.siz == 199);
  }
  checkCapacity(r);
  CHECK(dataOf(r) == expected);
}

TEST_CASE("a write that ends inside the data leaves .len and the bytes behind it") {
  RAM r{};
  bufinit(&r, 59);
  assign(r, "0123456789");
  r.position = 0;
  CHECK(write(r, "abc") == 3);
  CHECK(r.len == 10);
  CHECK(dataOf(r) == "abc3456789");
  CHECK(r.loc[10] == 0);
  // Writing three bytes at 8 replaces the last two and adds one, so the end moves to 11 and the
  // length follows it.
  r.position = 8;
  CHECK(write(r, "XYZ") == 11);
  CHECK(dataOf(r) == "abc34567XYZ");
}

TEST_CASE("bufassign starts over at 0 and never shrinks the block") {
  RAM r{};
  bufinit(&r, 0);
  assign(r, std::string(500, 'x'));
  const int32_t capacity = r.siz;
  CHECK(assign(r, "ab") == 2);
  CHECK(dataOf(r) == "ab");
  CHECK(r.loc[2] == 0);
  CHECK(r.siz == capacity);
  CHECK(assign(r, "") == 0);
  CHECK(r.len == 0);
  CHECK(r.loc[0] == 0);
}

TEST_CASE("bufstrlen takes the length up to the first 0 byte") {
  RAM r{};
  bufinit(&r, 59);
  // The explicit count of 7 keeps the embedded 0 and the bytes after it in the string.
  assign(r, std::string("abc\0def", 7));
  CHECK(callBuffer(bufstrlen, r, {u32(&r)}) == 3);
  CHECK(r.position == 3);
  CHECK(r.len == 3);
}

TEST_CASE("bufcopy copies the count given, also between overlapping ranges") {
  char bytes[] = "0123456789";
  // The destination starts inside the source, so a plain forward copy would overwrite bytes before
  // reading them. The next call overlaps in the other direction.
  bufcopy(bytes, bytes + 2, 7);
  CHECK(std::string(bytes) == "0101234569");
  bufcopy(bytes + 3, bytes, 5);
  CHECK(std::string(bytes) == "1234534569");
  bufcopy("zz", bytes, 0);
  CHECK(bytes[0] == '1');
}

TEST_CASE("a RAM that holds no block gets one on its first write") {
  RAM written{};
  CHECK(write(written, "abc") == 3);
  CHECK(dataOf(written) == "abc");
  CHECK(written.loc[3] == 0);
  checkCapacity(written);
  RAM assigned{};
  // Even an empty assignment must allocate, since the terminating 0 needs a place.
  CHECK(assign(assigned, "") == 0);
  CHECK(assigned.memory != nullptr);
  CHECK(assigned.loc[0] == 0);
}

TEST_CASE("a RAM's own text appended to itself survives the block's growth") {
  RAM r{};
  bufinit(&r, 0);
  std::string expected = "abcdefghijklmnop";
  assign(r, expected);
  for (int round = 0; round < 6; ++round) {
    // The source is the buffer's own block, which growth may move or free; the text must still be
    // copied intact. Six doublings take 16 bytes to 1024.
    callBuffer(bufwrite, r, {u32(r.loc), u32(&r), static_cast<uint32_t>(r.len)});
    expected += expected;
  }
  CHECK(dataOf(r) == expected);
}

TEST_CASE("sbufaddr cycles through the eight temporaries and keeps every register") {
  RAM* const ring = &twB0;
  bufaddr = nullptr;
  // With bufaddr null the first call must give twB0. Seventeen calls cover two full rounds and the
  // second step back from twB7 to twB0.
  for (int call = 0; call < 17; ++call) {
    Registers regs{0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
    regcall(sbufaddr, &regs);
    CHECK(bufaddr == ring + call % 8);
    CHECK(regs.eax == 0x11);
    CHECK(regs.ebx == 0x22);
    CHECK(regs.ecx == 0x33);
    CHECK(regs.edx == 0x44);
    CHECK(regs.esi == 0x55);
    CHECK(regs.edi == 0x66);
  }
  // The pointer arithmetic above holds only if the eight variables lie next to each other in
  // memory.
  CHECK(ring + 7 == &twB7);
}

TEST_CASE("the ninth temporary result reuses the RAM of the first") {
  const char text[] = "abcdef";
  uint32_t results[9];
  RAM* temporaries[9];
  for (int i = 0; i < 9; ++i) {
    Registers regs{};
    const uint32_t args[] = {3, u32(text), 6};
    stackcall(hLEFT, &regs, args, 3);
    results[i] = regs.esi;
    temporaries[i] = bufaddr;
  }
  // Nine calls are one more than the ring holds, so this is true wherever the ring stood at the
  // start. A string result therefore stays valid only until its temporary comes round again.
  CHECK(temporaries[8] == temporaries[0]);
  CHECK(results[8] == results[0]);
  for (int i = 1; i < 8; ++i) CHECK(temporaries[i] != temporaries[0]);
}
