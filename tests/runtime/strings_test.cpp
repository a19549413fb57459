#include "doctest.h"
#include "regcall.h"

RUNTIME_ENTRY(hLEN, "_hLEN@0");

TEST_CASE("hLEN counts up to the first zero byte and keeps the other registers") {
  struct Case {
    const char* text;
    uint32_t length;
  };
  const Case cases[] = {{"", 0}, {"a", 1}, {"hello world", 11}, {"ab\0cd", 2}};
  for (const Case& c : cases) {
    Registers regs{0x11111111, 0x22222222, 0x33333333, 0x44444444,
                   reinterpret_cast<uint32_t>(c.text), 0x66666666};
    regcall(hLEN, &regs);
    CHECK(regs.eax == c.length);
    CHECK(regs.ebx == 0x22222222);
    CHECK(regs.ecx == 0x33333333);
    CHECK(regs.edx == 0x44444444);
    CHECK(regs.esi == reinterpret_cast<uint32_t>(c.text));
    CHECK(regs.edi == 0x66666666);
  }
}
