// REGISTRY routines against a key of the current user that the tests create and delete.
#include <windows.h>

#include <string>

#include "doctest.h"
#include "regcall.h"
#include "runtime.h"

namespace {

// The object as the routines lay it out (864 bytes).
struct Registry {
  // The order and sizes must match what the routines write, since the tests read results straight
  // from these fields. The three 256-byte buffers bound the path, name and data that one object
  // can hold.
  HKEY root;
  HKEY key;
  LONG error;
  DWORD index;
  DWORD subkeys;
  DWORD values;
  DWORD classSize;
  DWORD pathLength;
  DWORD nameSize;
  DWORD dataSize;
  DWORD type;
  char className[44];
  char path[256];
  char name[256];
  unsigned char data[256];
  FILETIME written;
};
// Eleven 4-byte fields take 44 bytes, className 44, the three buffers 768 and the FILETIME 8,
// which makes 864 with no padding.
static_assert(sizeof(Registry) == 864);

}  // namespace

extern "C" {
// KEYITEM, VALUEITEM and LOOKUP get no object argument. TestKey points this at its own object,
// which is where the tests then look for the results.
extern Registry* twSrc;
__attribute__((stdcall)) LONG rOPENKEY(Registry* r, const char* path, int32_t length,
                                       int32_t mode) __asm__("_rOPENKEY@16");
__attribute__((stdcall)) void rCLOSEKEY(Registry* r) __asm__("_rCLOSEKEY@4");
__attribute__((stdcall)) LONG rWRITEVALUE(Registry* r, const char* name, DWORD type,
                                          const void* data,
                                          int32_t length) __asm__("_rWRITEVALUE@20");
__attribute__((stdcall)) LONG rLOOKUP(const char* name, int32_t length) __asm__("_rLOOKUP@8");
}
RUNTIME_ENTRY(rKEYITEM, "_rKEYITEM@0");
RUNTIME_ENTRY(rVALUEITEM, "_rVALUEITEM@0");
RUNTIME_ENTRY(rGETVALUE, "_rGETVALUE@0");
RUNTIME_ENTRY(rREADSTRING, "_rREADSTRING@8");

namespace {

uint32_t u32(const void* p) {
  return reinterpret_cast<uint32_t>(p);
}

std::string textOf(const Registers& regs) {
  return std::string(reinterpret_cast<const char*>(regs.esi), regs.ecx);
}

const std::string kPath = "Software\\TarnwickRuntimeTest";

// Mode 1 is used to create the test keys, and mode 0 to open a key that must already exist. The
// path goes with its length.
LONG open(Registry& r, const std::string& path, int32_t mode) {
  return rOPENKEY(&r, path.data(), static_cast<int32_t>(path.size()), mode);
}

// The test key with three subkeys and two values, deleted afterwards.
struct TestKey {
  Registry r{};
  TestKey() {
    r.root = HKEY_CURRENT_USER;
    for (const char* sub : {"\\k0", "\\k1", "\\k2"}) {
      CHECK(open(r, kPath + sub, 1) == ERROR_SUCCESS);
    }
    CHECK(open(r, kPath, 1) == ERROR_SUCCESS);
    const std::string text = "hello";
    // The length 5 leaves out the ending zero, yet the VALUEITEM test expects six bytes back,
    // "hello" and a zero.
    CHECK(rWRITEVALUE(&r, "text", REG_SZ, text.data(), 5) == ERROR_SUCCESS);
    // The zeros inside the data show that sizes come from the stored length and not from a search
    // for a zero byte.
    const unsigned char binary[] = {1, 0, 2, 0};
    CHECK(rWRITEVALUE(&r, "binary", REG_BINARY, binary, 4) == ERROR_SUCCESS);
    rCLOSEKEY(&r);
    // Opening again after the writes lets the counts reflect all three subkeys and both values.
    CHECK(open(r, kPath, 0) == ERROR_SUCCESS);
    twSrc = &r;
  }
  ~TestKey() {
    rCLOSEKEY(&r);
    // RegDeleteKeyA refuses a key that still has subkeys, so the parent, named by the empty
    // suffix, goes last.
    for (const char* sub : {"\\k0", "\\k1", "\\k2", ""}) {
      RegDeleteKeyA(HKEY_CURRENT_USER, (kPath + sub).c_str());
    }
  }
};

}  // namespace

TEST_CASE("OPENKEY fills the counts; CLOSEKEY keeps ROOTKEY and clears the rest") {
  TestKey key;
  Registry& r = key.r;
  CHECK(r.subkeys == 3);
  CHECK(r.values == 2);
  CHECK(std::string(r.path) == kPath);
  CHECK(r.pathLength == kPath.size());
  rCLOSEKEY(&r);
  CHECK(r.root == HKEY_CURRENT_USER);
  // The other members are zero-initialized, so the memcmp proves that every byte after root was
  // cleared.
  const Registry cleared{HKEY_CURRENT_USER};
  CHECK(memcmp(&r, &cleared, sizeof r) == 0);
  CHECK(open(r, kPath + "\\missing", 0) == ERROR_FILE_NOT_FOUND);
  CHECK(r.key == nullptr);
}

TEST_CASE("KEYITEM(2) enumerates up to the third subkey; VALUEITEM keeps 0 bytes") {
  TestKey key;
  Registers regs{2, 0, 0, 0, 0, 0};
  regcall(rKEYITEM, &regs);
  CHECK(textOf(regs) == "k2");
  CHECK(key.r.index == 2);
  // Both items are joined and then searched, so the test does not depend on the order of
  // enumeration.
  std::string values;
  for (uint32_t k = 0; k < 2; ++k) {
    Registers item{k, 0, 0, 0, 0, 0};
    regcall(rVALUEITEM, &item);
    values += std::string(key.r.name) + "=" + textOf(item) + ";";
  }
  // The explicit length 12 is needed because the literal holds zeros: 7 bytes of "binary=", 4 of
  // data and the semicolon.
  CHECK(values.find(std::string("binary=\1\0\2\0;", 12)) != std::string::npos);
  CHECK(values.find(std::string("text=hello\0;", 12)) != std::string::npos);
}

TEST_CASE("values by name: rGETVALUE and rLOOKUP") {
  TestKey key;
  // The object goes in ebx and the name in esi; eax comes back 0 when the value is found and 1
  // when it is missing.
  Registers regs{0, u32(&key.r), 0, 0, u32("text"), 0};
  regcall(rGETVALUE, &regs);
  CHECK(regs.eax == 0);
  CHECK(key.r.type == REG_SZ);
  Registers missing{0, u32(&key.r), 0, 0, u32("none"), 0};
  regcall(rGETVALUE, &missing);
  CHECK(missing.eax == 1);
  CHECK(key.r.type == 0);  // a missing value shows no type of an earlier one
  CHECK(rLOOKUP("binary", 6) == ERROR_SUCCESS);
  CHECK(key.r.dataSize == 4);
  CHECK(key.r.data[2] == 2);
  rCLOSEKEY(&key.r);  // without an open key the name is a key path, opened for reading
  CHECK(rLOOKUP("Software\\NoSuchTarnwickKey", 26) != ERROR_SUCCESS);
  CHECK(key.r.key == nullptr);
  CHECK(rLOOKUP(kPath.data(), static_cast<int32_t>(kPath.size())) == ERROR_SUCCESS);
  CHECK(key.r.key != nullptr);
}

TEST_CASE("rREADSTRING reads the first value of a key; long texts stay in their buffers") {
  TestKey key;
  Registers regs{};
  const uint32_t args[] = {u32(kPath.data()), kPath.size()};
  CHECK(stackcall(rREADSTRING, &regs, args, 2) == 8);
  CHECK(regs.eax == regs.ecx);
  // 300 characters are 44 more than path holds, so an unbounded copy would run on into name.
  const std::string long300(300, 'p');
  CHECK(open(key.r, long300, 0) != ERROR_SUCCESS);  // the path is cut, not overflowed
  CHECK(key.r.written.dwLowDateTime == 0);
  Registers none{};
  const uint32_t missing[] = {u32("Software\\NoSuchTarnwickKey"), 26};
  stackcall(rREADSTRING, &none, missing, 2);
  CHECK(none.ecx == 0);
}
