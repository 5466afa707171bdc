/*
 * Checks the readers and rounding functions for numbers against tables of inputs and results. The
 * two reader tables are run by helper functions, so that the same cases can be repeated under a
 * locale with a decimal comma, where nothing may change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "../../support/decimal_comma_locale.h"
#include "platform/core/numbers.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct LeadingCase {
  const char* text;
  double value;
};

// The longest numeric start counts and the rest is ignored: 1,5 gives 1, and 2e gives 2 because an
// exponent needs digits. Text without a number gives 0; too large a value gives infinity.
const LeadingCase kLeadingCases[] = {
    {"12", 12},        {"  7", 7},    {"12abc", 12},      {"3.5", 3.5},       {".5", 0.5},
    {"-4", -4},        {"", 0},       {"x12", 0},         {"1,5", 1},         {"  ", 0},
    {"-", 0},          {"2e3", 2000}, {"2e", 2},          {"42 ", 42},        {" 12.75abc", 12.75},
    {"+3.5", 3.5},     {"5.", 5},     {"\t0.25", 0.25},   {"-0.5x", -0.5},    {"1.5e-1", 0.15},
    {"3.5.1", 3.5},    {"+", 0},      {".", 0},           {"1e999", kInf},    {"-1e999", -kInf},
    {"1e-999", 0},     {"0.0000", 0}, {"123456789012345678901234567890", 1.2345678901234568e29},
};

void expectLeadingTable() {
  for (const auto& c : kLeadingCases) {
    const double v = kp::leadingNumber(c.text);
    // Infinity is compared exactly, since EXPECT_DOUBLE_EQ would also accept the largest finite
    // double.
    if (std::isinf(c.value))
      EXPECT_EQ(v, c.value) << c.text;
    else
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
  }
}

struct PlainCase {
  const char* text;
  std::optional<double> value;
};

// The whole text has to be a number, so a space at either end already gives no value, where
// leadingNumber would accept it.
const PlainCase kPlainCases[] = {
    {"12", 12},           {"3.5", 3.5},         {"-0.5", -0.5},  {"+7", 7},
    {"2e3", 2000},        {"", std::nullopt},   {" 3", std::nullopt}, {"3 ", std::nullopt},
    {"3,5", std::nullopt}, {"12abc", std::nullopt}, {"0x1A", std::nullopt}, {"inf", std::nullopt},
    {"nan", std::nullopt}, {"2e", std::nullopt},
};

void expectPlainTable() {
  for (const auto& c : kPlainCases) {
    const std::optional<double> v = kp::plainNumber(c.text);
    // Ends the helper on a mismatch, because the next line dereferences both values.
    ASSERT_EQ(v.has_value(), c.value.has_value()) << c.text;
    if (v) EXPECT_DOUBLE_EQ(*v, *c.value) << c.text;
  }
}

TEST(Numbers, LeadingNumberTakesTheNumericStart) { expectLeadingTable(); }

TEST(Numbers, PlainNumberTakesOnlyAWholeNumberText) { expectPlainTable(); }

// A German or Italian desktop makes the C library's separator a comma: "." still reads the same.
TEST(Numbers, APointReadsTheSameUnderADecimalCommaLocale) {
  KP_UNDER_DECIMAL_COMMA(comma);
  // Under a decimal comma strtod stops at the point and gives 3, which proves that the locale is
  // in force.
  ASSERT_EQ(std::strtod("3.5", nullptr), 3.0) << "the locale does not show the fault";
  expectLeadingTable();
  expectPlainTable();
}

TEST(Numbers, RoundsHalvesToEven) {
  const std::pair<double, double> cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.5, 0},
                                             {1.4999, 1}, {1.6, 2}, {7, 7}};
  for (const auto& [in, out] : cases) EXPECT_DOUBLE_EQ(kp::roundHalfEven(in), out) << in;
}

// Wrapping to 16 bits would turn 40000 into -25536.
TEST(Numbers, SixteenBitValuesAreLimitedNotWrapped) {
  EXPECT_EQ(kp::toInt16(40000), 32767);
  EXPECT_EQ(kp::toInt16(-40000), -32768);
  EXPECT_EQ(kp::toInt16(100.5), 100);
}

}  // namespace
