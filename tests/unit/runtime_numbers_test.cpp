/*
 * Compares the compiler's random generator and its real-to-text conversion with fixed expected
 * results, down to wraparound and rounding.
 */
#include "runtime_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using tarn::driver::RuntimeRandom;

TEST(RuntimeRandom, SequenceFromTheInitialState) {
  RuntimeRandom random;
  const std::uint32_t raw = 0xFFFFFFFFu;  // range 2^32: the raw state
  EXPECT_EQ(random.next(raw), 1335380034u);
  EXPECT_EQ(random.next(raw), 380636641u);
  EXPECT_EQ(random.next(raw), 6240874u);
  // 16807 * r - 2836 * q below zero stays as it is (no correction step).
  random.seed(127773u * 16000u);
  // The seed divides into q = 16000 and r = 0, so the step gives -2836 * 16000 = -45376000, which
  // wraps to 2^32 - 45376000 = 4249591296.
  EXPECT_EQ(random.next(raw), 4249591296u);
}

TEST(RuntimeRandom, RangeIncludesItsBound) {
  RuntimeRandom random;
  EXPECT_EQ(random.next(4), 1335380034u % 5);
  std::vector<int> seen(2);
  // The sequence is fixed from the initial state, so this loop gives the same result on each run.
  for (int i = 0; i < 100; ++i) {
    const auto value = random.next(1);
    ASSERT_LE(value, 1u);
    ++seen[value];
  }
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
}

TEST(RealToText, FifteenSignificantDigits) {
  // Below 10 there are fifteen decimals, at 100 thirteen. The value just under 10 keeps its
  // fifteen decimals when rounding carries it to 10, hence one digit more.
  const std::vector<std::pair<long double, const char*>> cases{
      {0, "0"},
      {1.5L, "1.500000000000000"},
      {0.1L, "0.100000000000000"},
      {0.0123L, "0.012300000000000"},
      {100, "100.0000000000000"},
      {-2.5L, "-2.500000000000000"},
      {123456789012345.0L, "123456789012345.0"},
      {1234567890123456.0L, "1234567890123456"},
      {9.9999999999999999L, "10.000000000000000"},
      {1e20L, "1.000000000000000E+0020"},
      {-1.5e300L, "-1.500000000000000E+0300"},
      {std::nanl(""), "ERROR"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(tarn::driver::realToText(value), text) << static_cast<double>(value);
  }
}

}  // namespace
