/*
 * Checks the table of possible wins for a bet on one to ten balls, with a row for each of five
 * kinds of bet, a row of totals and a column for each count of balls drawn. Texts for balls and
 * stakes go into computePotentialWin with the odds, and come back as a table or a notice. A stake
 * is spread over all combinations of its kind, and a cell pays for those that are hit. Hand-worked
 * examples come first, then the refused inputs, and last a comparison of random bets with an
 * independent count.
 */
#include "utilities/potential_win.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <random>
#include <string>

#include "case_names.h"

namespace kp::utilities {
namespace {

using Odds = std::array<float, 5>;
constexpr int Total = 5;  // row index of "Total"

// A refused bet is recorded as a failure and yields an empty table, so the calling test goes on
// without reading a value that is not there.
WinTable compute(const std::string& balls, std::array<std::string, 5> stakes, const Odds& odds) {
  const Checked<WinTable> r = computePotentialWin({balls, stakes}, odds);
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.notice().text);
  return r.ok() ? r.value() : WinTable{};
}

// The grid as the window would write it, 2 decimals (C locale here), "" for an empty cell.
std::string cell(const WinTable& t, int row, int column) {
  const auto& v = t.cells[row][column];
  if (!v) return "";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", *v);
  return buf;
}

// The stake 10 at odds 5 gives 50. With one ball only the first column can hold a win, so the loop
// expects every cell but the Single and its total to be empty.
TEST(PotentialWin, OneBallOnSingleAtOddsFive) {
  const WinTable t = compute("1", {"10", "", "", "", ""}, {5, 0, 0, 0, 0});
  EXPECT_EQ(cell(t, 0, 0), "50.00");
  EXPECT_EQ(cell(t, Total, 0), "50.00");
  for (int r = 0; r < WinRows; ++r)
    for (int d = 0; d < WinColumns; ++d) {
      if (d != 0 || (r != 0 && r != Total)) {
        EXPECT_EQ(cell(t, r, d), "") << r << "," << d;
      }
    }
}

TEST(PotentialWin, FiveBallsOnDoubleAtOddsTwenty) {
  const WinTable t = compute("5", {"", "100", "", "", ""}, {0, 20, 0, 0, 0});
  // Five balls make C(5,2) = 10 doubles, so each carries 100 / 10 = 10 and pays 10 * 20 = 200. Two
  // to five drawn balls hit 1, 3, 6 and 10 doubles. One drawn ball completes none, and six cannot
  // be drawn from five.
  const std::array<std::string, 6> doubleRow{"", "200.00", "600.00", "1200.00", "2000.00", ""};
  for (int d = 0; d < WinColumns; ++d) {
    EXPECT_EQ(cell(t, 1, d), doubleRow[d]) << d;
    EXPECT_EQ(cell(t, Total, d), doubleRow[d]) << d;
  }
  for (int r : {0, 2, 3, 4})
    for (int d = 0; d < WinColumns; ++d) EXPECT_EQ(cell(t, r, d), "");
}

TEST(PotentialWin, StakesRoundHalvesToEven) {
  // 2.5 becomes 2 and pays 2 * 5 = 10, while 3.5 becomes 4 and pays 20. Rounding halves upwards
  // would make the first one 15.
  EXPECT_EQ(cell(compute("1", {"2.5", "", "", "", ""}, {5, 0, 0, 0, 0}), 0, 0), "10.00");
  EXPECT_EQ(cell(compute("1", {"3.5", "", "", "", ""}, {5, 0, 0, 0, 0}), 0, 0), "20.00");
}

TEST(PotentialWin, AKindWithoutOddsOrStakeLeavesItsRowEmptyAndTheTotalsAlone) {
  // Single has no odds, Double no stake; only Treble counts.
  const WinTable t = compute("6", {"10", "", "10", "", ""}, {0, 20, 300, 0, 0});
  for (int d = 0; d < WinColumns; ++d) {
    EXPECT_EQ(cell(t, 0, d), "");
    EXPECT_EQ(cell(t, 1, d), "");
    EXPECT_EQ(cell(t, Total, d), cell(t, 2, d));
  }
  // 6 balls: C(6,3) = 20 trebles; 4 drawn hit C(4,3) = 4 of them.
  EXPECT_EQ(cell(t, 2, 3), "600.00");
}

TEST(PotentialWin, ThreeBallsLeaveFourAndFiveFoldEmpty) {
  // Every kind has a stake and odds here, so the empty rows come only from having fewer balls than
  // the kind needs.
  const WinTable t = compute("3", {"1", "1", "1", "1", "1"}, {5, 20, 300, 4000, 50000});
  for (int d = 0; d < WinColumns; ++d) {
    EXPECT_EQ(cell(t, 3, d), "");
    EXPECT_EQ(cell(t, 4, d), "");
  }
  EXPECT_EQ(cell(t, 2, 2), "300.00");
  EXPECT_EQ(cell(t, 0, 3), "") << "min(n, 6) columns only";
  // 3 drawn: the stake on every kind wins whole: 5 + 20 + 300.
  EXPECT_EQ(cell(t, Total, 2), "325.00");
}

TEST(PotentialWin, TitlesAndTotalColour) {
  EXPECT_STREQ(WinRowTitles[3], "Four-fold");
  EXPECT_STREQ(WinRowTitles[5], "Total");
  EXPECT_STREQ(WinColumnTitles[0], "1 drawn");
  EXPECT_STREQ(WinColumnTitles[5], "6 drawn");
  EXPECT_EQ(WinTotalBackColour, 0x80FFFFu);
}

struct BallsCase {
  const char* name;
  const char* text;
  int balls;  // 0: refused
};
KP_CASE_PRINTS_ITS_NAME(BallsCase)

class PotentialWinBalls : public ::testing::TestWithParam<BallsCase> {};

TEST_P(PotentialWinBalls, AreAWholeNumberFromOneToTen) {
  const BallsCase& c = GetParam();
  // Odds{5} sets the odds of the first kind and leaves the other four at zero.
  const Checked<WinTable> r = computePotentialWin({c.text, {"1", "", "", "", ""}}, Odds{5});
  if (c.balls == 0) {
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.notice(), (Notice{MsgWinBalls, MsgIcon::Exclamation}));
  } else {
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value().balls, c.balls);
  }
}

// The whole text must be a plain whole number. Blanks around it are accepted, but trailing words,
// a decimal part or an exponent are refused even where the value would be in range, as with "1e1".
INSTANTIATE_TEST_SUITE_P(
    Table, PotentialWinBalls,
    ::testing::Values(BallsCase{"One", "1", 1}, BallsCase{"Ten", "10", 10},
                      BallsCase{"BlanksAround", " 7 ", 7}, BallsCase{"Zero", "0", 0},
                      BallsCase{"Eleven", "11", 0}, BallsCase{"Empty", "", 0},
                      BallsCase{"Word", "five", 0}, BallsCase{"NumberThenText", "5 balls", 0},
                      BallsCase{"Decimal", "3.5", 0}, BallsCase{"Negative", "-1", 0},
                      BallsCase{"Exponent", "1e1", 0}, BallsCase{"Huge", "99999999999", 0}),
    testing::CaseName{});

TEST(PotentialWin, AStakeBeyondThirtyTwoBitsIsRefused) {
  // The first two lie one step outside the signed 32-bit range, which ends at 2147483647 and
  // -2147483648. The upper limit itself is accepted below.
  for (const char* stake : {"2147483648", "-2147483649", "1e30"}) {
    const Checked<WinTable> r = computePotentialWin({"1", {stake, "", "", "", ""}}, Odds{5});
    ASSERT_FALSE(r.ok()) << stake;
    EXPECT_EQ(r.notice(), (Notice{MsgWinStake, MsgIcon::Exclamation}));
  }
  EXPECT_TRUE(computePotentialWin({"1", {"2147483647", "", "", "", ""}}, Odds{5}).ok());
}

TEST(PotentialWin, CombinationCounts) {
  struct C {
    int x, j, want;
  };
  // More picks than balls gives 0, as in 3 over 4.
  for (const C c : {C{5, 2, 10}, C{10, 5, 252}, C{10, 1, 10}, C{1, 1, 1}, C{6, 3, 20}, C{3, 4, 0},
                    C{0, 1, 0}, C{4, 5, 0}})
    EXPECT_EQ(combinationCount(c.x, c.j), c.want) << c.x << " over " << c.j;
}

// Every cell against a count of the hit combinations taken from Pascal's triangle.
TEST(PotentialWin, AgreesWithCountingHitCombinationsOnRandomBets) {
  // pascal[x][j] is the number of ways to pick j of x balls. The inner loop does not run for x =
  // 0, so the row above is read only where there is one.
  long pascal[11][11] = {};
  for (int x = 0; x <= 10; ++x) {
    pascal[x][0] = 1;
    for (int j = 1; j <= x; ++j)
      pascal[x][j] = pascal[x - 1][j - 1] + (j <= x - 1 ? pascal[x - 1][j] : 0);
  }
  std::mt19937 rng(42);
  // Stakes may be negative. Odds are drawn in quarters up to 15000, which a float holds exactly,
  // so they bring no rounding error into the comparison.
  std::uniform_int_distribution<int> balls(1, 10), stake(-5, 500), odds(0, 60000), blank(0, 4);
  for (int round = 0; round < 500; ++round) {
    const int n = balls(rng);
    std::array<std::string, 5> stakes;
    std::array<int, 5> s{};
    Odds q{};
    for (int j = 0; j < 5; ++j) {
      // A drawn stake of zero is treated like a blank one and sent as an empty text.
      s[j] = blank(rng) == 0 ? 0 : stake(rng);
      stakes[j] = s[j] == 0 ? "" : std::to_string(s[j]);
      q[j] = static_cast<float>(odds(rng)) / 4;
    }
    const WinTable t = compute(std::to_string(n), stakes, q);
    for (int d = 1; d <= 6; ++d) {
      double total = 0;
      bool anyWin = false;
      for (int j = 1; j <= 5; ++j) {
        const bool played = j <= n && d <= n;
        // The share of combinations hit: with 6 balls, trebles and 4 drawn it is 4 / 20. When
        // fewer balls are drawn than the kind needs, the count is 0 and the cell must be empty,
        // not zero.
        const double want = played ? double(s[j - 1]) * q[j - 1] * pascal[d][j] / pascal[n][j] : 0;
        const auto& got = t.cells[j - 1][d - 1];
        if (want == 0) {
          EXPECT_FALSE(got.has_value()) << n << " balls, kind " << j << ", " << d << " drawn";
        } else {
          ASSERT_TRUE(got.has_value()) << n << " balls, kind " << j << ", " << d << " drawn";
          EXPECT_NEAR(*got, want, 1e-9 * std::abs(want));
          total += want;
          anyWin = true;
        }
      }
      // Negative stakes can cancel the positive ones. A total of exactly zero is left unchecked.
      if (anyWin && total != 0) {
        ASSERT_TRUE(t.cells[Total][d - 1].has_value());
        EXPECT_NEAR(*t.cells[Total][d - 1], total, 1e-6);
      }
    }
  }
}

}  // namespace
}  // namespace kp::utilities
