/*
 * Checks how array descriptors turn bounds into strides, data size and element addresses, and how
 * invalid arrays and oversized buffers end the process. A test fills a descriptor with shaped,
 * lets arrayinit complete it and provide the data block, then calls the register-based routines
 * through regcall. Fatal errors cannot be observed from inside the failing process, so runChild
 * starts this program again with an environment variable that names a case. The child runs the
 * case while its globals are being initialised, and the parent compares the exit code and captured
 * output with the table.
 */
#include <windows.h>

#include <string>
#include <vector>

#include "../../compiler/frontend/code_snippets.h"
#include "doctest.h"
#include "regcall.h"
#include "runtime.h"

extern "C" {
// The labels bind to the exact decorated symbols. The number after @ is the bytes of arguments
// that the callee removes, here 8 for two 32-bit values.
__attribute__((stdcall)) void arrayinit(Array* a, int32_t keep) __asm__("_arrayinit@8");
__attribute__((stdcall)) void bufinit(RAM* r, int32_t size) __asm__("_bufinit@8");
}
RUNTIME_ENTRY(array, "_array@0");
RUNTIME_ENTRY(array1, "_array1@0");
RUNTIME_ENTRY(bufwrite, "_bufwrite@12");

// The descriptor fields as the compiler's generated code fills them in.
namespace code = tarn::frontend::code;
// A field that moves on one side only stops the build here, before generated code could write
// bounds to the wrong offset.
static_assert(offsetof(Array, lastDimension) == code::kArrayLastDimension);
static_assert(offsetof(Array, elementType) == code::kArrayElementType);
static_assert(offsetof(Array, lowerBoundsUsed) == code::kArrayLowerBoundsUsed);
static_assert(offsetof(Array, lower) == code::kArrayLowerBounds);
static_assert(offsetof(Array, upper) == code::kArrayUpperBounds);
static_assert(offsetof(Array, stride) == code::kArrayStrides);

namespace {

uint32_t u32(const void* p) {
  // The cast compiles only where a pointer fits in 32 bits, which ties these tests to a 32-bit
  // target.
  return reinterpret_cast<uint32_t>(p);
}

struct Bounds {
  int32_t lower, upper;
};

// An array descriptor as DIM fills it before calling arrayinit.
Array shaped(int32_t elementSize, std::vector<Bounds> bounds, bool lowerBounds) {
  Array a{};
  // The field holds the index of the last dimension, not the count: two bounds give 1. The list
  // must not be empty, because 0 - 1 would be stored as 255.
  a.lastDimension = static_cast<uint8_t>(bounds.size() - 1);
  a.lowerBoundsUsed = lowerBounds ? 1 : 0;
  for (size_t k = 0; k < bounds.size(); ++k) {
    a.lower[k] = bounds[k].lower;
    a.upper[k] = bounds[k].upper;
  }
  // Only the first stride is an input; arrayinit derives the others from it and the bounds.
  a.stride[0] = elementSize;
  return a;
}

// The element address that array@0 computes for the indexes; every other register is
// checked to survive.
char* elementOf(Array& a, std::vector<int32_t> indexes) {
  // ebx carries the descriptor and esi the address of the indexes, first dimension first; the
  // element address comes back in esi.
  Registers regs{0x11, u32(&a), 0x33, 0x44, u32(indexes.data()), 0x66};
  regcall(array, &regs);
  CHECK(regs.eax == 0x11);
  CHECK(regs.ebx == u32(&a));
  CHECK(regs.ecx == 0x33);
  CHECK(regs.edx == 0x44);
  CHECK(regs.edi == 0x66);
  return reinterpret_cast<char*>(regs.esi);
}

}  // namespace

TEST_CASE("arrayinit computes the strides and the data size") {
  struct Case {
    const char* name;
    int32_t elementSize;
    std::vector<Bounds> bounds;
    bool lowerBounds;
    std::vector<int32_t> strides;
    int32_t total;
  };
  // A stride is the previous stride times the previous dimension's element count. For a(2, 3) AS
  // DOUBLE the counts are 3 and 4, so the strides are 8 and 8 * 3 = 24 and the total is 24 * 4 =
  // 96. An upper bound one below the lower gives a count of 0, which is valid.
  const Case cases[] = {
      {"a(10) AS LONG", 4, {{0, 10}}, false, {4}, 44},
      {"a(2, 3) AS DOUBLE", 8, {{0, 2}, {0, 3}}, false, {8, 24}, 96},
      {"a(1 TO 3, -1 TO 1) AS SHORT", 2, {{1, 3}, {-1, 1}}, true, {2, 6}, 18},
      {"a(1, 1, 1, 1, 1) AS BYTE",
       1,
       {{0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}},
       false,
       {1, 2, 4, 8, 16},
       32},
      {"a(-1) AS LONG (no elements)", 4, {{0, -1}}, false, {4}, 0},
  };
  for (const Case& c : cases) {
    const std::string name = c.name;
    CAPTURE(name);
    Array a = shaped(c.elementSize, c.bounds, c.lowerBounds);
    arrayinit(&a, 0);
    for (size_t k = 0; k < c.strides.size(); ++k) CHECK(a.stride[k] == c.strides[k]);
    CHECK(a.len == c.total);
    // The comparison is strict, so even the array without elements must own a block.
    CHECK(a.siz > c.total);
    CHECK(a.position == 0);
  }
}

TEST_CASE("array gives element addresses with the first index varying fastest") {
  struct Case {
    std::vector<int32_t> indexes;
    int32_t offset;
  };
  SUBCASE("without lower bounds") {
    Array a = shaped(8, {{0, 2}, {0, 3}}, false);
    arrayinit(&a, 0);
    // For (2, 3) the offset is 2 * 8 + 3 * 24 = 88, the last of the 96 bytes' twelve elements.
    const Case cases[] = {{{0, 0}, 0}, {{1, 0}, 8}, {{0, 1}, 24}, {{2, 3}, 88}};
    for (const Case& c : cases) CHECK(elementOf(a, c.indexes) == a.loc + c.offset);
  }
  SUBCASE("with lower bounds") {
    Array a = shaped(2, {{1, 3}, {-1, 1}}, true);
    arrayinit(&a, 0);
    // Lower bounds are subtracted first: (2, 1) gives (2 - 1) * 2 + (1 + 1) * 6 = 14.
    const Case cases[] = {{{1, -1}, 0}, {{3, -1}, 4}, {{1, 0}, 6}, {{2, 1}, 14}};
    for (const Case& c : cases) CHECK(elementOf(a, c.indexes) == a.loc + c.offset);
  }
  // One dimension takes a shorter path of its own.
  SUBCASE("one dimension without lower bounds") {
    Array a = shaped(10, {{0, 9}}, false);
    arrayinit(&a, 0);
    const Case cases[] = {{{0}, 0}, {{1}, 10}, {{9}, 90}};
    for (const Case& c : cases) CHECK(elementOf(a, c.indexes) == a.loc + c.offset);
  }
  SUBCASE("one dimension with a lower bound") {
    Array a = shaped(4, {{-2, 5}}, true);
    arrayinit(&a, 0);
    const Case cases[] = {{{-2}, 0}, {{0}, 8}, {{5}, 28}};
    for (const Case& c : cases) CHECK(elementOf(a, c.indexes) == a.loc + c.offset);
  }
}

TEST_CASE("array1 accepts an element inside the data and sets the position after it") {
  Array a = shaped(4, {{0, 9}}, false);
  arrayinit(&a, 0);
  // First, second and last element; for the last, the position becomes 40, which equals the data
  // length.
  for (int32_t offset : {0, 4, 36}) {
    CAPTURE(offset);
    Registers regs{0x11, u32(&a), 0x33, 0x44, u32(a.loc + offset), 0x66};
    regcall(array1, &regs);
    CHECK(a.position == offset + 4);
    CHECK(regs.esi == u32(a.loc + offset));
    CHECK(regs.eax == 0x11);
    CHECK(regs.ebx == u32(&a));
    CHECK(regs.ecx == 0x33);
    CHECK(regs.edx == 0x44);
    CHECK(regs.edi == 0x66);
  }
}

TEST_CASE("REDIM keeps the contents when the array grows") {
  Array a = shaped(4, {{0, 3}}, false);
  arrayinit(&a, 0);
  for (int32_t i = 0; i < 4; ++i) reinterpret_cast<int32_t*>(a.loc)[i] = 100 + i;
  // Only the bound changes between the calls. With keep set, the 16 old bytes must reappear at the
  // start of the 400-byte array, followed by zeros.
  a.upper[0] = 99;
  arrayinit(&a, 1);
  CHECK(a.len == 400);
  CHECK(a.siz >= 400);
  // The address is read again because growing may have moved the block.
  const int32_t* data = reinterpret_cast<const int32_t*>(a.loc);
  for (int32_t i = 0; i < 4; ++i) CHECK(data[i] == 100 + i);
  for (int32_t i = 4; i < 100; ++i) REQUIRE(data[i] == 0);
  a.upper[0] = 1;
  arrayinit(&a, 1);
  CHECK(a.len == 8);
  CHECK(data[1] == 101);
}

// Run-time errors end the process, so each case runs in a child: this test program
// started again with TW_FATAL_CASE naming the case, which runs before doctest starts.
namespace {

constexpr char kCaseVariable[] = "TW_FATAL_CASE";

struct FatalCase {
  const char* name;
  void (*run)();
  DWORD exitCode;
  const char* message;
};

Array tenLongs() {
  Array a = shaped(4, {{0, 9}}, false);
  arrayinit(&a, 0);
  return a;
}

void checkElement(Array& a, const char* element) {
  // array1 takes a finished element address in esi, not indexes, so a case can hand it an address
  // outside the data.
  Registers regs{0, u32(&a), 0, 0, u32(element), 0};
  regcall(array1, &regs);
}

const FatalCase kFatalCases[] = {
    {"index past the end",
     [] {
       Array a = tenLongs();
       // Ten longs occupy offsets 0 to 39, so 40 is the first address past them.
       checkElement(a, a.loc + 40);
     },
     4, "Array index error"},
    {"index below the start",
     [] {
       Array a = tenLongs();
       checkElement(a, a.loc - 4);
     },
     4, "Array index error"},
    {"upper bound below lower bound minus one",
     [] {
       // The element count would be 2 - 5 + 1 = -2; a count of 0 is the lowest that is accepted.
       Array a = shaped(4, {{5, 2}}, true);
       arrayinit(&a, 0);
     },
     4, "Array index error"},
    {"array beyond 2 GiB",
     [] {
       // 0x7FFFFFFF elements of 8 bytes need almost 16 GiB, a product that a 32-bit size cannot
       // hold.
       Array a = shaped(8, {{0, 0x7FFFFFFE}}, false);
       arrayinit(&a, 0);
     },
     3, "Insufficient memory"},
    {"buffer the system cannot give",
     [] {
       RAM r{};
       bufinit(&r, 0x7FFFFFF0);
     },
     3, "Insufficient memory"},
    {"write whose end passes 2 GiB",
     [] {
       RAM r{};
       bufinit(&r, 59);
       // The write would end at 16 + 0x7FFFFFF8 = 0x80000008, above the largest signed 32-bit
       // value. The source is just "x", so the error has to come before any copying.
       r.position = 16;
       Registers regs{};
       const uint32_t args[] = {u32("x"), u32(&r), 0x7FFFFFF8};
       stackcall(bufwrite, &regs, args, 3);
     },
     3, "Insufficient memory"},
};

// In a child started by the test below: runs the named case, which must not return.
[[maybe_unused]] const int kChildRun = [] {
  char name[64];
  const DWORD length = GetEnvironmentVariableA(kCaseVariable, name, sizeof name);
  // A length of 0 means the variable is not set, as in an ordinary run, and a length of 64 or more
  // means the name did not fit. Both continue to the tests.
  if (length == 0 || length >= sizeof name) return 0;
  for (const FatalCase& c : kFatalCases) {
    if (std::string(name) == c.name) c.run();
  }
  // Reached when a case returns or the name matches none. No table entry expects 99, so the
  // parent's check then fails.
  ExitProcess(99);
}();

struct ChildResult {
  DWORD exitCode;
  std::string standardError;
};

// The child's standard error goes to a file, read once the child has ended: a pipe read to
// its end would wait for ever if a process the child started (Wine starts its own system
// processes on demand) kept the pipe's write end open.
ChildResult runChild(const char* caseName) {
  char program[MAX_PATH], directory[MAX_PATH], capture[MAX_PATH];
  GetModuleFileNameA(nullptr, program, MAX_PATH);
  GetTempPathA(MAX_PATH, directory);
  REQUIRE(GetTempFileNameA(directory, "twc", 0, capture) != 0);
  // The child can write to the file only if the handle is inheritable and CreateProcessA is also
  // told to inherit handles.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const HANDLE output = CreateFileA(capture, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    &inherit, CREATE_ALWAYS, 0, nullptr);
  REQUIRE(output != INVALID_HANDLE_VALUE);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdError = output;
  startup.hStdOutput = output;
  PROCESS_INFORMATION process{};
  // The child gets a copy of this process's environment, so the variable must be set before the
  // start and is removed directly after it.
  SetEnvironmentVariableA(kCaseVariable, caseName);
  const BOOL started = CreateProcessA(program, nullptr, nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                      &startup, &process);
  SetEnvironmentVariableA(kCaseVariable, nullptr);
  CloseHandle(output);
  // Checked only after the variable is removed and the handle closed, because a failing REQUIRE
  // leaves the function at once.
  REQUIRE(started);
  ChildResult result{};
  // A child that hangs fails the test after 60 seconds instead of blocking the whole run.
  REQUIRE(WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0);
  GetExitCodeProcess(process.hProcess, &result.exitCode);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  // Sharing for writing lets this open succeed while another process still holds an inherited
  // write handle.
  const HANDLE input = CreateFileA(capture, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, 0, nullptr);
  char chunk[256];
  DWORD got;
  while (ReadFile(input, chunk, sizeof chunk, &got, nullptr) && got > 0) {
    result.standardError.append(chunk, got);
  }
  CloseHandle(input);
  DeleteFileA(capture);
  return result;
}

}  // namespace

TEST_CASE("run-time errors of buffers and arrays end the process with code + 1") {
  for (const FatalCase& c : kFatalCases) {
    const std::string name = c.name;
    CAPTURE(name);
    const ChildResult result = runChild(c.name);
    CHECK(result.exitCode == c.exitCode);
    CHECK(result.standardError.find(c.message) != std::string::npos);
  }
}
