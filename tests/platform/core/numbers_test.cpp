#include <gtest/gtest.h>

#include "platform/core/numbers.h"

namespace {

struct LeadingCase {
  const char* text;
  double value;
};

TEST(Numbers, LeadingNumberTakesTheNumericStart) {
  const LeadingCase cases[] = {
      {"12", 12},   {"  7", 7},  {"12abc", 12}, {"3.5", 3.5}, {".5", 0.5}, {"-4", -4},
      {"", 0},      {"x12", 0},  {"1,5", 1},    {"  ", 0},    {"-", 0},    {"2e3", 2000},
      {"2e", 2},    {"42 ", 42},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(kp::leadingNumber(c.text), c.value) << c.text;
}

TEST(Numbers, RoundsHalvesToEven) {
  const std::pair<double, double> cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.5, 0},
                                             {1.4999, 1}, {1.6, 2}, {7, 7}};
  for (const auto& [in, out] : cases) EXPECT_DOUBLE_EQ(kp::roundHalfEven(in), out) << in;
}

TEST(Numbers, SixteenBitValuesAreLimitedNotWrapped) {
  EXPECT_EQ(kp::toInt16(40000), 32767);
  EXPECT_EQ(kp::toInt16(-40000), -32768);
  EXPECT_EQ(kp::toInt16(100.5), 100);
}

}  // namespace
