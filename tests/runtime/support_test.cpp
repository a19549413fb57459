/*
 * Calls the four 64-bit division helpers by name and compares quotient and remainder with tables
 * of known results. Each pair of operands goes to both the division and the remainder function, so
 * the two must agree.
 */
#include <stdint.h>

#include "doctest.h"

// The library's own 64-bit division helpers: the test program links TarnRT11.lib before
// the compiler's support library, so these names resolve to the library's.
extern "C" {
uint64_t __udivdi3(uint64_t a, uint64_t b);
uint64_t __umoddi3(uint64_t a, uint64_t b);
int64_t __divdi3(int64_t a, int64_t b);
int64_t __moddi3(int64_t a, int64_t b);
}

TEST_CASE("unsigned 64-bit division and remainder") {
  struct Case {
    uint64_t a, b, quotient, remainder;
  };
  // Divisors above 32 bits are included: all ones divided by 2^63 + 1 fits once and leaves 2^63 -
  // 2.
  const Case cases[] = {
      {100, 7, 14, 2},
      {~0ull, 1, ~0ull, 0},
      {~0ull, 0x100000000ull, 0xFFFFFFFFull, 0xFFFFFFFFull},
      {0x123456789ABCDEF0ull, 0x12345, 0x100005B00205ull, 0xA497},
      {0x123456789ABCDEF0ull, 0x100000001ull, 0x12345678, 0x88888878},
      {5, 0x8000000000000001ull, 0, 5},
      {~0ull, 0x8000000000000001ull, 1, 0x7FFFFFFFFFFFFFFEull},
      {1ull << 40, 1ull << 40, 1, 0},
  };
  for (const Case& c : cases) {
    CAPTURE(c.a);
    CAPTURE(c.b);
    CHECK(__udivdi3(c.a, c.b) == c.quotient);
    CHECK(__umoddi3(c.a, c.b) == c.remainder);
  }
}

// -7 / 2 gives -3 with remainder -1, since -3 * 2 - 1 = -7. INT64_MIN is included because its
// magnitude does not fit in an int64_t.
TEST_CASE("signed 64-bit division truncates toward zero; the remainder takes the dividend's sign") {
  struct Case {
    int64_t a, b, quotient, remainder;
  };
  const Case cases[] = {
      {-7, 2, -3, -1},
      {7, -2, -3, 1},
      {-7, -2, 3, -1},
      {INT64_MIN, 1, INT64_MIN, 0},
      {INT64_MIN, 3, -3074457345618258602ll, -2},
      {-1000000000000000000ll, 7, -142857142857142857ll, -1},
  };
  for (const Case& c : cases) {
    CAPTURE(c.a);
    CAPTURE(c.b);
    CHECK(__divdi3(c.a, c.b) == c.quotient);
    CHECK(__moddi3(c.a, c.b) == c.remainder);
  }
}
