/*
 * Checks the settings window's logic in both directions: checkSettings turns the typed texts into
 * values or a notice, and settingsTexts turns held values back into texts. The span of drawings
 * has two forms, the number to write and the number to hold, which differ when the user enters 0.
 * Odds are kept as float and stakes as double, which decides which texts are refused and how many
 * digits are shown. The last tests join both directions, so that showing and saving again changes
 * nothing.
 */
#include "utilities/settings_form.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <random>
#include <string>

#include "case_names.h"

namespace kp::utilities {
namespace {

// Texts that pass every check with the default span. A test changes only the field it is about, so
// a refusal can come from nothing else.
SettingsTexts goodTexts(std::string span = "100") {
  SettingsTexts t;
  t.limite = std::move(span);
  t.quota = {"11", "250", "4250", "80000", "1000000"};
  t.puntata = {"1", "0.5", "0.5", "0.5", "0.25"};
  return t;
}

// The two numbers are compared only for accepted texts. In refused rows they are just fillers.
struct SpanCase {
  const char* name;
  const char* text;
  bool accepted;
  int16_t written;
  int16_t held;
};
KP_CASE_PRINTS_ITS_NAME(SpanCase)

class SettingsSpan : public ::testing::TestWithParam<SpanCase> {};

TEST_P(SettingsSpan, IsWrittenAndHeldOrRefusedWithTheSpanMessage) {
  const SpanCase& c = GetParam();
  const Checked<SettingsValues> r = checkSettings(goodTexts(c.text));
  if (!c.accepted) {
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.notice(), (Notice{MsgSettingsSpan, MsgIcon::Exclamation}));
    return;
  }
  ASSERT_TRUE(r.ok()) << r.notice().text;
  EXPECT_EQ(r.value().spanToWrite, c.written);
  EXPECT_EQ(r.value().LimiteFrequenza, c.held);
}

// Halves go to the even neighbour, so 12.5 gives 12 and 13.5 gives 14, while 32767.5 would become
// 32768 and no longer fit 16 bits. -0.4 is refused although it would round to 0, so the sign
// counts before rounding. A text without a number reads as 0 and so means the whole archive.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsSpan,
    ::testing::Values(SpanCase{"ZeroMeansTheWholeArchive", "0", true, 0, 30000},
                      SpanCase{"ThirtyThousandStaysThirtyThousand", "30000", true, 30000, 30000},
                      SpanCase{"TwelveAndAHalfRoundsDownToEven", "12.5", true, 12, 12},
                      SpanCase{"ThirteenAndAHalfRoundsUpToEven", "13.5", true, 14, 14},
                      SpanCase{"LeadingNumberOfTheText", " 250 drawings", true, 250, 250},
                      SpanCase{"NoNumberReadsAsZero", "abc", true, 0, 30000},
                      SpanCase{"LargestSixteenBitSpan", "32767", true, 32767, 32767},
                      SpanCase{"JustBelowZeroIsRefused", "-0.4", false, 0, 0},
                      SpanCase{"NegativeIsRefused", "-1", false, 0, 0},
                      SpanCase{"RoundingPastSixteenBitsIsRefused", "32767.5", false, 0, 0},
                      SpanCase{"AboveSixteenBitsIsRefused", "32768", false, 0, 0},
                      SpanCase{"FarAboveIsRefused", "1e12", false, 0, 0}),
    testing::CaseName{});

struct ValuesCase {
  const char* name;
  bool odds;  // the odds row, else the stakes row
  const char* text;
};
KP_CASE_PRINTS_ITS_NAME(ValuesCase)

class SettingsValuesRefused : public ::testing::TestWithParam<ValuesCase> {};

TEST_P(SettingsValuesRefused, InEveryRowEvenWhenTheSpanIsAlsoWrong) {
  const ValuesCase& c = GetParam();
  for (int row = 0; row < KindsOfBet; ++row) {
    // The span -7 is wrong as well, so the expected message shows that odds and stakes are
    // reported ahead of the span.
    SettingsTexts t = goodTexts("-7");
    (c.odds ? t.quota : t.puntata)[row] = c.text;
    const Checked<SettingsValues> r = checkSettings(t);
    ASSERT_FALSE(r.ok()) << row;
    EXPECT_EQ(r.notice(), (Notice{MsgSettingsValues, MsgIcon::Exclamation})) << row;
  }
}

// Zero is judged on the stored value: 1e-50 is below the smallest float and turns into 0, so it is
// refused like "0". 1e39 is above the largest float, about 3.4e38, and 1e400 above the largest
// double, about 1.8e308.
INSTANTIATE_TEST_SUITE_P(Table, SettingsValuesRefused,
                         ::testing::Values(ValuesCase{"OddsZero", true, "0"},
                                           ValuesCase{"OddsEmpty", true, ""},
                                           ValuesCase{"OddsNoNumber", true, "many"},
                                           ValuesCase{"OddsZeroWithDecimals", true, "0.000"},
                                           ValuesCase{"OddsBeyondTheirFloat", true, "1e39"},
                                           ValuesCase{"OddsVanishingInTheirFloat", true, "1e-50"},
                                           ValuesCase{"StakeZero", false, "0"},
                                           ValuesCase{"StakeEmpty", false, ""},
                                           ValuesCase{"StakeBeyondItsDouble", false, "1e400"}),
                         testing::CaseName{});

// Only zero is refused in these rows. A minus sign passes and the value keeps it.
TEST(SettingsCheck, NegativeOddsAndStakesAreKept) {
  SettingsTexts t = goodTexts("0");
  t.quota[2] = "-5";
  t.puntata[4] = "-0.5";
  const Checked<SettingsValues> r = checkSettings(t);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.value().Quote[2], -5.0f);
  EXPECT_EQ(r.value().PuntateMinime[4], -0.5);
}

TEST(SettingsCheck, OddsAreSinglePrecisionAndStakesDouble) {
  SettingsTexts t = goodTexts();
  t.quota[0] = "10.1";
  t.puntata[0] = "0.1";
  const Checked<SettingsValues> r = checkSettings(t);
  ASSERT_TRUE(r.ok());
  // 10.1 has no exact binary form, so the float and the double nearest to it differ. Equality with
  // 10.1f holds only if the odds were stored in single precision.
  EXPECT_EQ(r.value().Quote[0], 10.1f);
  EXPECT_EQ(r.value().PuntateMinime[0], 0.1);
  EXPECT_EQ(r.value().Quote[1], 250.0f);
  EXPECT_EQ(r.value().PuntateMinime[1], 0.5);
}

TEST(SettingsLoad, ShowsTheWholeArchiveAsZeroAndValuesInGeneralFormat) {
  const std::array<float, 5> odds{11, 1.5f, 0.1f, 12345678.0f, -5};
  const std::array<double, 5> stakes{1, 0.1, 1234567.891, 0.25, 1e20};
  const SettingsTexts t = settingsTexts(30000, odds, stakes);
  EXPECT_EQ(t.limite, "0");
  // 12345678 appears with seven significant digits and an exponent, while 0.1f stays "0.1". Nine
  // digits would show its rounding error as 0.100000001.
  EXPECT_EQ(t.quota, (std::array<std::string, 5>{"11", "1.5", "0.1", "1.234568e+07", "-5"}));
  // Stakes show more digits, so 1234567.891 comes out whole.
  EXPECT_EQ(t.puntata, (std::array<std::string, 5>{"1", "0.1", "1234567.891", "0.25", "1e+20"}));
  EXPECT_EQ(settingsTexts(5000, odds, stakes).limite, "5000");
}

// Typing 0 and typing 30000 are both held as 30000, so the window cannot tell them apart
// afterwards and shows 0 for both.
TEST(SettingsLoad, SpanSavedAs30000ShowsAsZeroNextTime) {
  const Checked<SettingsValues> saved = checkSettings(goodTexts("30000"));
  ASSERT_TRUE(saved.ok());
  const SettingsValues& v = saved.value();
  EXPECT_EQ(settingsTexts(v.LimiteFrequenza, v.Quote, v.PuntateMinime).limite, "0");
}

// What the user types with up to 6 significant digits for the odds and 15 for the stakes comes
// back from the window's own texts unchanged, whatever is saved again.
TEST(SettingsLoad, ValuesShownAndSavedUnchangedKeepTheirValue) {
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> oddsDigits(1, 6), stakeDigits(1, 15), exponent(-8, 8);
  std::uniform_int_distribution<int> digit(0, 9), sign(0, 1);
  // Builds a text such as "-4071e-3". The first digit is always 1 to 9, because 1 + 9 % 9 is 1, so
  // the number is never zero. With exponents from -8 to 8 it also stays within the range of a
  // float, and every text must be accepted.
  auto typed = [&](int digits) {
    std::string mantissa = std::to_string(1 + digit(rng) % 9);
    for (int i = 1; i < digits; ++i) mantissa += static_cast<char>('0' + digit(rng));
    return std::string(sign(rng) ? "-" : "") + mantissa + "e" + std::to_string(exponent(rng));
  };
  for (int round = 0; round < 2000; ++round) {
    // Spans 0 to 1999 are all valid. Round 0 also takes the way through the held 30000 and back to
    // "0".
    SettingsTexts t = goodTexts(std::to_string(round));
    for (int i = 0; i < KindsOfBet; ++i) {
      t.quota[i] = typed(oddsDigits(rng));
      t.puntata[i] = typed(stakeDigits(rng));
    }
    const Checked<SettingsValues> first = checkSettings(t);
    ASSERT_TRUE(first.ok()) << t.quota[0];
    const SettingsValues& v = first.value();
    // The second check reads the texts the window would show for the first result, as if the user
    // saved without touching them.
    const Checked<SettingsValues> again =
        checkSettings(settingsTexts(v.LimiteFrequenza, v.Quote, v.PuntateMinime));
    ASSERT_TRUE(again.ok());
    for (int i = 0; i < KindsOfBet; ++i) {
      // The comparison is exact on purpose: a tolerance would hide a small drift that grows with
      // each save.
      EXPECT_EQ(again.value().Quote[i], v.Quote[i]) << t.quota[i];
      EXPECT_EQ(again.value().PuntateMinime[i], v.PuntateMinime[i]) << t.puntata[i];
    }
  }
}

}  // namespace
}  // namespace kp::utilities
