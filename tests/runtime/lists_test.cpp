// LIST routines: items are lines ended by CR LF, indexes count from 0.
#include <string>
#include <vector>

#include "doctest.h"
#include "regcall.h"
#include "runtime.h"

extern "C" {
// A list is a RAM block holding its items one after another, each followed by CR LF. There is no
// item table, so an index means counting line ends from the start.
__attribute__((stdcall)) int32_t slINDEXOF(RAM* r, const char* text,
                                           int32_t length) __asm__("_slINDEXOF@12");
__attribute__((stdcall)) void slEXCHANGE(RAM* r, int32_t i, int32_t j) __asm__("_slEXCHANGE@12");
__attribute__((stdcall)) void bufinit(RAM* r, int32_t size) __asm__("_bufinit@8");
}
RUNTIME_ENTRY(slWRITELINE, "_slWRITELINE@4");
RUNTIME_ENTRY(slDELITEM, "_slDELITEM@12");
RUNTIME_ENTRY(slINSERTITEM, "_slINSERTITEM@20");
RUNTIME_ENTRY(slBUILD, "_slBUILD@24");

namespace {

uint32_t u32(const void* p) {
  return reinterpret_cast<uint32_t>(p);
}

std::string textOf(const Registers& regs) {
  return std::string(reinterpret_cast<const char*>(regs.esi), regs.ecx);
}

struct List {
  RAM r{};

  explicit List(const std::vector<std::string>& items) {
    // 16 bytes are fewer than some tests store, 23 for "one" to "four", so the routines have to
    // enlarge the block as items arrive. loc may change then and must be read again after each
    // call.
    bufinit(&r, 16);
    for (const std::string& item : items) add(item);
  }
  void add(const std::string& item) {
    // The item goes in esi and ecx, the list on the stack. The routine returns the whole list in
    // the same two registers, which is compared with the block itself.
    Registers regs{0, 0, item.size(), 0, u32(item.data()), 0};
    const uint32_t args[] = {u32(&r)};
    CHECK(stackcall(slWRITELINE, &regs, args, 1) == 4);
    CHECK(textOf(regs) == data());
  }
  std::string data() const { return std::string(r.loc, r.len); }
  int32_t indexOf(const std::string& item) {
    return slINDEXOF(&r, item.data(), static_cast<int32_t>(item.size()));
  }
  void remove(int32_t index) {
    Registers regs{};
    // The current length is passed by value next to the object; the new length comes back in ecx
    // and must agree with r.len.
    const uint32_t args[] = {static_cast<uint32_t>(index), u32(&r), static_cast<uint32_t>(r.len)};
    CHECK(stackcall(slDELITEM, &regs, args, 3) == 12);
    CHECK(regs.ecx == static_cast<uint32_t>(r.len));
  }
  void insert(int32_t index, const std::string& item) {
    Registers regs{};
    const uint32_t args[] = {u32(item.data()), item.size(), u32(&r), static_cast<uint32_t>(r.len),
                             static_cast<uint32_t>(index)};
    CHECK(stackcall(slINSERTITEM, &regs, args, 5) == 20);
  }
  std::string build(int32_t first, int32_t last, const std::string& separator) {
    Registers regs{};
    // The last index stands before the first, and the routine gets the data address and length
    // instead of the object, so it has no way to change r.
    const uint32_t args[] = {
        u32(separator.data()),        separator.size(), static_cast<uint32_t>(last),
        static_cast<uint32_t>(first), u32(r.loc),       static_cast<uint32_t>(r.len)};
    CHECK(stackcall(slBUILD, &regs, args, 6) == 24);
    return textOf(regs);
  }
};

}  // namespace

TEST_CASE("slINDEXOF finds whole items only") {
  // "ab" is also the start of "abc", and "b" the end of "ab", so a plain text search would report
  // the wrong item.
  List list({"abc", "ab", "b"});
  CHECK(list.indexOf("ab") == 1);
  CHECK(list.indexOf("abc") == 0);
  CHECK(list.indexOf("b") == 2);
  CHECK(list.indexOf("a") == -1);
  CHECK(list.indexOf("bc") == -1);
  list.r.len -= 2;  // the last item without its CR LF is not found
  CHECK(list.indexOf("b") == -1);
}

TEST_CASE("slDELITEM and slINSERTITEM keep the list whole; out of range changes nothing") {
  List list({"a", "b", "c"});
  list.remove(1);
  CHECK(list.data() == "a\r\nc\r\n");
  // After the removal only items 0 and 1 are left, so 2 is the first index past the end.
  for (int32_t index : {2, 7, -1}) {
    CAPTURE(index);
    list.remove(index);
    CHECK(list.data() == "a\r\nc\r\n");
  }
  list.insert(0, "first");
  // An index past the end appends on insertion, whereas removal ignores it. A negative index
  // changes nothing in either case.
  list.insert(99, "last");
  list.insert(2, "mid");
  list.insert(-1, "never");
  CHECK(list.data() == "first\r\na\r\nmid\r\nc\r\nlast\r\n");
  // Insertion leaves the position at the end of the list, wherever the item went.
  CHECK(list.r.position == list.r.len);
}

TEST_CASE("slEXCHANGE swaps two items in either order") {
  List list({"one", "two", "three", "four"});
  // The swapped items differ in length, so what lies between them has to move: "four" is one byte
  // longer than "two" and shifts "three".
  slEXCHANGE(&list.r, 3, 1);
  CHECK(list.data() == "one\r\nfour\r\nthree\r\ntwo\r\n");
  slEXCHANGE(&list.r, 0, 2);
  CHECK(list.data() == "three\r\nfour\r\none\r\ntwo\r\n");
  slEXCHANGE(&list.r, 0, 4);  // no item 4
  slEXCHANGE(&list.r, -1, 0);
  CHECK(list.data() == "three\r\nfour\r\none\r\ntwo\r\n");
}

TEST_CASE("slBUILD joins items with a separator and stops at the last item") {
  List list({"x", "y", "z"});
  CHECK(list.build(0, 2, ", ") == "x, y, z");
  CHECK(list.build(1, 1, ", ") == "y");
  CHECK(list.build(1, 0, ", ") == "");
  // The largest signed index asks for everything up to the end. Adding 1 to it would overflow, so
  // the end of the data has to stop the joining.
  CHECK(list.build(0, 0x7FFFFFFF, "/") == "x/y/z");
}
