#include <gtest/gtest.h>

#include "tables.h"

TEST(Tables, EmbeddedTextKeepsEveryByte) {
  EXPECT_EQ(tarn::tables::banner, "Tarnwick(tm) 7.2.1");
}
