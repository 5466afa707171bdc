/*
 * Checks the betting plan that computeProgression builds: how much to stake on each successive bet
 * so that a win at that point pays back everything staked before it and still leaves the wanted
 * profit. Fixed cases pin exact amounts, a table runs through refused inputs with their notices,
 * and a random run checks the money rules row by row. Most tests pack their arguments with input()
 * and read the plan through compute(); the refusal and random tests call computeProgression
 * directly because they need the Checked result itself. Kinds count from 0, so kind k needs at
 * least k + 1 balls.
 */
#include "utilities/stakes_progression.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "case_names.h"

namespace kp::utilities {
namespace {

using Odds = std::array<float, 5>;
using Stakes = std::array<double, 5>;

// Rounds to cents so that expected amounts can be written as text: 100 / 9 = 11.111... compares
// equal to "11.11".
std::string two(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// Win, bets and balls travel as text, which lets a test pass an empty win, "1e999" or "2.5"
// exactly as written.
ProgressionInput input(std::string w, std::string n, std::string g, int kind, bool puntMin) {
  return ProgressionInput{std::move(w), std::move(n), std::move(g), kind, puntMin};
}

// An unexpected refusal is recorded as a failure together with its notice text, and the test then
// goes on with a default Progression.
Progression compute(const ProgressionInput& in, const Odds& q, const Stakes& m) {
  const Checked<Progression> r = computeProgression(in, q, m);
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.notice().text);
  return r.ok() ? r.value() : Progression{};
}

TEST(StakesProgression, OneBallOnSingleRecoversEverythingAndWinsNinety) {
  const Progression p =
      compute(input("90", "10", "1", 0, false), {10, 0, 0, 0, 0}, {1, 0, 0, 0, 0});
  EXPECT_EQ(p.combinations, 1);
  EXPECT_EQ(p.netOdds, 9.0f);
  ASSERT_EQ(p.rows.size(), 10u);
  struct Row {
    const char *stake, *total, *gross, *investment, *net;
  };
  // Net odds are 10 - 1 = 9. Bet 1 stakes 90 / 9 = 10; bet 2 must also win back that 10, so it
  // stakes (90 + 10) / 9 = 11.11; bet 3 stakes (90 + 21.11) / 9 = 12.35. Investment is the running
  // sum of the stakes, and gross less investment stays at 90.
  const Row want[3] = {{"10.00", "10.00", "100.00", "10.00", "90.00"},
                       {"11.11", "11.11", "111.11", "21.11", "90.00"},
                       {"12.35", "12.35", "123.46", "33.46", "90.00"}};
  for (int i = 0; i < 3; ++i) {
    const ProgressionRow& r = p.rows[i];
    EXPECT_EQ(r.num, i + 1);
    EXPECT_EQ(two(r.stakePerCombination), want[i].stake) << i;
    EXPECT_EQ(two(r.totalStake), want[i].total) << i;
    EXPECT_EQ(two(r.grossWin), want[i].gross) << i;
    EXPECT_EQ(two(r.investment), want[i].investment) << i;
    EXPECT_EQ(two(r.netWin), want[i].net) << i;
  }
}

TEST(StakesProgression, MinimumStakeRaisesTheStakeAndTheNetWin) {
  // Five balls on doubles: a = 10 combinations, b = 250 / 10 = 25, q = 24. The first bet needs
  // 48 / 24 = 2 in all, 0.20 a combination: below the minimum 1.
  const Odds odds{0, 250, 0, 0, 0};
  // Odds and minimum stakes are both indexed by kind, so index 1 holds the values for doubles.
  const Stakes minimum{0, 1, 0, 0, 0};
  const Progression on = compute(input("48", "1", "5", 1, true), odds, minimum);
  EXPECT_EQ(on.combinations, 10);
  EXPECT_EQ(on.oddsPerCombination, 25.0f);
  ASSERT_EQ(on.rows.size(), 1u);
  EXPECT_EQ(on.rows[0].stakePerCombination, 1.0);
  // One unit on each of 10 combinations makes 10, which pays 10 * 25 = 250; less the 10 staked
  // that leaves 240.
  EXPECT_EQ(on.rows[0].totalStake, 10.0);
  EXPECT_EQ(on.rows[0].grossWin, 250.0);
  EXPECT_EQ(on.rows[0].netWin, 240.0);
  EXPECT_GT(on.rows[0].netWin, 48.0);

  // With the flag off the same minimum has no effect: the stake stays at 2 / 10 = 0.20 and the net
  // win at 2 * 24 = 48.
  const Progression off = compute(input("48", "1", "5", 1, false), odds, minimum);
  EXPECT_NEAR(off.rows[0].stakePerCombination, 0.2, 1e-12);
  EXPECT_NEAR(off.rows[0].netWin, 48.0, 1e-9);
}

TEST(StakesProgression, FiveBallsOnDoublesShareTheOddsOverTenCombinations) {
  const Progression p = compute(input("100", "3", "5", 1, false), {0, 300, 0, 0, 0}, Stakes{});
  // Five balls form 5 * 4 / 2 = 10 pairs, so odds of 300 leave 30 a combination, and 29 once the
  // stake is taken off.
  EXPECT_EQ(p.combinations, 10);
  EXPECT_EQ(p.oddsPerCombination, 30.0f);
  EXPECT_EQ(p.netOdds, 29.0f);
}

TEST(StakesProgression, ZeroBetsGiveNoRows) {
  // Zero is an accepted number of bets: compute() would record a failure if it were refused.
  EXPECT_TRUE(compute(input("90", "0", "1", 0, true), {10, 0, 0, 0, 0}, Stakes{}).rows.empty());
}

TEST(StakesProgression, BetChoicesSkipTwentyEightAndTwentyNine) {
  const std::vector<std::string> c = progressionBetChoices();
  // 1 to 27 gives 27 entries and 30 to 50 gives 21, so 48 in all. Index 26 is the last before the
  // gap and index 27 the first after it.
  ASSERT_EQ(c.size(), 48u);
  EXPECT_EQ(c.front(), "1");
  EXPECT_EQ(c[26], "27");
  EXPECT_EQ(c[27], "30");
  EXPECT_EQ(c.back(), "50");
}

struct RefusalCase {
  const char* name;
  ProgressionInput in;
  Odds odds;
  Notice notice;
};
KP_CASE_PRINTS_ITS_NAME(RefusalCase)

class StakesProgressionRefused : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(StakesProgressionRefused, WithItsMessageAndNoRows) {
  const RefusalCase& c = GetParam();
  const Checked<Progression> r = computeProgression(c.in, c.odds, Stakes{1, 1, 1, 1, 1});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.notice(), c.notice);
}

// Shared by the tests whose subject is not the odds; the two odds cases in the table bring arrays
// of their own.
const Odds kOdds{10, 250, 4250, 80000, 1000000};
const Notice kImpossible3{"It's impossible to prognosticate  3 balls for the selected kinds of bet",
                          MsgIcon::Information};

// NoMinimumWinComesFirst fixes the order of checks: win, bets, balls and kind are all bad there,
// and the win is reported. 1e999 overflows a double and counts as no win. Values too big for 16
// bits get the same range notice as 11 balls or 51 bets. Odds are refused when nothing is left
// after the stake, which would mean dividing by zero: 1 - 1 = 0 on a single, and 10 / 10 - 1 = 0
// for five balls on doubles.
INSTANTIATE_TEST_SUITE_P(
    Table, StakesProgressionRefused,
    ::testing::Values(RefusalCase{"NoMinimumWin",
                                  input("", "10", "1", 0, true),
                                  kOdds,
                                  {MsgProgressionWin, MsgIcon::Information}},
                      RefusalCase{"NoMinimumWinComesFirst",
                                  input("", "99", "0", -1, true),
                                  kOdds,
                                  {MsgProgressionWin, MsgIcon::Information}},
                      RefusalCase{"MinimumWinBeyondAnyAmount",
                                  input("1e999", "10", "1", 0, true),
                                  kOdds,
                                  {MsgProgressionWin, MsgIcon::Information}},
                      RefusalCase{"NoKindSelected",
                                  input("90", "10", "3", -1, true),
                                  kOdds,
                                  {MsgProgressionKind, MsgIcon::Exclamation}},
                      RefusalCase{"ThreeBallsOnFourFold", input("90", "10", "3", 3, true), kOdds,
                                  kImpossible3},
                      RefusalCase{"ZeroBalls",
                                  input("90", "10", "0", 0, true),
                                  kOdds,
                                  {msgProgressionImpossible(0), MsgIcon::Information}},
                      RefusalCase{"ElevenBalls",
                                  input("90", "10", "11", 0, true),
                                  kOdds,
                                  {MsgProgressionBalls, MsgIcon::Exclamation}},
                      RefusalCase{"BallsBeyondSixteenBits",
                                  input("90", "10", "99999", 0, true),
                                  kOdds,
                                  {MsgProgressionBalls, MsgIcon::Exclamation}},
                      RefusalCase{"FiftyOneBets",
                                  input("90", "51", "1", 0, true),
                                  kOdds,
                                  {MsgProgressionBets, MsgIcon::Exclamation}},
                      RefusalCase{"NegativeBets",
                                  input("90", "-1", "1", 0, true),
                                  kOdds,
                                  {MsgProgressionBets, MsgIcon::Exclamation}},
                      RefusalCase{"BetsBeyondSixteenBits",
                                  input("90", "70000", "1", 0, true),
                                  kOdds,
                                  {MsgProgressionBets, MsgIcon::Exclamation}},
                      RefusalCase{"SingleOddsOfOne",
                                  input("90", "10", "1", 0, true),
                                  {1, 0, 0, 0, 0},
                                  {MsgProgressionOdds, MsgIcon::Exclamation}},
                      RefusalCase{"CombinationOddsOfOne",
                                  input("90", "10", "5", 1, true),
                                  {0, 10, 0, 0, 0},
                                  {MsgProgressionOdds, MsgIcon::Exclamation}}),
    testing::CaseName{});

TEST(StakesProgression, FiftyBetsAndHalvesToEvenAreAccepted) {
  EXPECT_EQ(compute(input("90", "50", "1", 0, false), kOdds, Stakes{}).rows.size(), 50u);
  // Halves go to the even neighbour: 2.5 bets become 2 rows, and below 2.5 balls become 2, which
  // form one double where 3 balls would form three.
  EXPECT_EQ(compute(input("90", "2.5", "1.5", 0, false), kOdds, Stakes{}).rows.size(), 2u);
  EXPECT_EQ(compute(input("90", "3.5", "2.5", 1, false), kOdds, Stakes{}).combinations, 1);
}

// Without the minimum stake every bet recovers everything staked before it and nets W; with it,
// a bet never stakes less than the minimum a combination and nets at least W.
TEST(StakesProgression, EveryBetNetsTheMinimumWinOnRandomInputs) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> kind(0, 4), balls(1, 10), bets(0, 50), win(1, 100000);
  std::uniform_real_distribution<float> odds(1.5f, 2e6f);
  std::uniform_real_distribution<double> minimum(0.01, 50);
  for (int round = 0; round < 400; ++round) {
    const int k = kind(rng) + 1;
    // Lifts the ball count to the size of the kind, since fewer balls cannot form one combination
    // and the input would be refused as impossible.
    const int g = std::max(k, balls(rng));
    const int n = bets(rng);
    const double w = win(rng) / 10.0;
    Odds q{};
    Stakes m{};
    for (int i = 0; i < 5; ++i) q[i] = odds(rng), m[i] = minimum(rng);
    for (const bool puntMin : {false, true}) {
      const Checked<Progression> r = computeProgression(
          input(std::to_string(w), std::to_string(n), std::to_string(g), k - 1, puntMin), q, m);
      if (!r.ok()) {
        // Only odds that leave one combination exactly 1 are refused here.
        EXPECT_EQ(r.notice().text, MsgProgressionOdds);
        continue;
      }
      const Progression& p = r.value();
      ASSERT_EQ(p.rows.size(), static_cast<size_t>(n));
      // Summed again from the rows, so the reported investment is checked against an independent
      // total.
      double invested = 0;
      for (const ProgressionRow& row : p.rows) {
        invested += row.totalStake;
        EXPECT_NEAR(row.investment, invested, 1e-9 * invested);
        EXPECT_NEAR(row.totalStake, row.stakePerCombination * p.combinations,
                    1e-9 * row.totalStake);
        // The net win is the difference of amounts that can be huge with odds up to 2e6, so the
        // allowed error grows with the largest of them; the 1.0 keeps it from vanishing on small
        // rows.
        const double tolerance = 1e-6 * std::max({1.0, std::abs(row.grossWin), invested});
        if (!puntMin) {
          EXPECT_NEAR(row.netWin, w, tolerance);
        } else if (p.netOdds > 0) {
          // Holds only for positive net odds. Low odds over many combinations can drop below 1, as
          // 1.5 / 10 = 0.15, and then raising a stake loses more instead of winning more.
          EXPECT_GE(row.stakePerCombination, m[k - 1] - 1e-12);
          EXPECT_GE(row.netWin, w - tolerance);
        }
      }
    }
  }
}

}  // namespace
}  // namespace kp::utilities
