// `somme`: the walk's tables and the interval rows drawn from them at any width.
#include "statistics/structure/sums.h"

#include <gtest/gtest.h>

#include "structure_fixtures.h"

namespace kp {
namespace {

using test::Archive;
using test::cellsOf;
using test::newestFirst;
using Row = std::vector<std::string>;

// Passed as the last limit of each walk in these tests, far above the handful of drawings they
// use.
constexpr int32_t kWhole = 30000;

// The largest sum of a set of k adds its k highest numbers from 42 down, 42 + 41 = 83 for pairs.
// Rows start at 21 and only whole intervals count, so there are (S - 20) / w of them, rounded
// down: 63 / 5 gives 12 for pairs, ending at 80, and 81 to 83 fall in no row.
TEST(Sums, DefaultWidthsGiveTheIntervalsOfEachSize) {
  struct Case {
    int k, S, w;
    size_t rows;
    const char *first, *last;
  };
  const Case cases[] = {
      {2, 83, 5, 12, "21 - 25", "76 - 80"},     {3, 123, 5, 20, "21 - 25", "116 - 120"},
      {4, 162, 10, 14, "21 - 30", "151 - 160"}, {5, 200, 15, 12, "21 - 35", "186 - 200"},
      {6, 237, 20, 10, "21 - 40", "201 - 220"},
  };
  const Archive a = test::randomArchive(20, 9);
  for (const auto& c : cases) {
    SCOPED_TRACE("set of " + std::to_string(c.k));
    EXPECT_EQ(sommaMassima(c.k), c.S);
    EXPECT_EQ(ampiezzaPredefinita(c.k), c.w);
    MemoryProgress bar;
    const SumsTables t = sumsWalk(a, c.k, kWhole, bar);
    const auto rows = Visualizza(t, c.w);
    // Must stop the test on a mismatch: front() and back() on an empty result are undefined.
    ASSERT_EQ(rows.size(), c.rows);
    EXPECT_EQ(rows.front().label, c.first);
    EXPECT_EQ(rows.back().label, c.last);
  }
}

TEST(Sums, WidthOneListsEverySumFromTwentyOne) {
  const Archive a = {{42, 41, 40, 39, 38, 37}};  // 237
  MemoryProgress bar;
  const auto rows = Visualizza(sumsWalk(a, 6, kWhole, bar), 1);
  ASSERT_EQ(rows.size(), 217u);
  EXPECT_EQ(rows.front().label, "21 - 21");
  EXPECT_EQ(cellsOf(rows).back(), (Row{"237 - 237", "0", "1"}));
  // The default width stops at 220: the sum 237 is in no row.
  for (const auto& r : Visualizza(sumsWalk(a, 6, kWhole, bar), 20))
    EXPECT_EQ(r.skipText + "/" + r.hitsText, "Never/0") << r.label;
}

TEST(Sums, WidestWholeIntervalAndBeyond) {
  const Archive a = test::randomArchive(10, 1);
  for (int k = 2; k <= 6; ++k) {
    MemoryProgress bar;
    const SumsTables t = sumsWalk(a, k, kWhole, bar);
    const int S = sommaMassima(k);
    // From 21 to S there are S - 20 sums, so this width leaves exactly one row. One wider and no
    // whole interval fits: the result is empty, not a shortened row.
    const auto one = Visualizza(t, S - 20);
    ASSERT_EQ(one.size(), 1u) << k;
    EXPECT_EQ(one[0].label, "21 - " + std::to_string(S));
    EXPECT_TRUE(Visualizza(t, S - 19).empty()) << k;
    EXPECT_TRUE(Visualizza(t, 237).empty()) << k;
  }
}

TEST(Sums, IntervalShowsItsMostRecentSumAndAddsTheHits) {
  // Sums of six, newest first: 99, 30, 21, 30.
  const Archive a = newestFirst({{10, 20, 30, 5, 15, 19}, {1, 2, 3, 4, 5, 15}, {1, 2, 3, 4, 5, 6},
                                 {2, 3, 4, 5, 6, 10}});
  MemoryProgress bar;
  const SumsTables t = sumsWalk(a, 6, kWhole, bar);
  const auto rows = Visualizza(t, 20);
  // The sums 30, 21 and 30 share this row: three hits, and the skip is that of the nearest, one
  // drawing back. At width 1 they part again, 21 into row 0 and 30 into row 9.
  EXPECT_EQ(cellsOf(rows)[0], (Row{"21 - 40", "1", "3"}));
  EXPECT_EQ(cellsOf(rows)[3], (Row{"81 - 100", "0", "1"}));
  EXPECT_EQ(cellsOf(rows)[4], (Row{"101 - 120", "Never", "0"}));
  EXPECT_EQ(cellsOf(Visualizza(t, 1))[0], (Row{"21 - 21", "2", "1"}));
  EXPECT_EQ(cellsOf(Visualizza(t, 1))[9], (Row{"30 - 30", "1", "2"}));
}

// The highest pair here is 5 + 6 = 11, below the first row, so it must be dropped without touching
// row 0.
TEST(Sums, PairsBelowTwentyOneBelongToNoRow) {
  MemoryProgress bar;
  for (const auto& r : Visualizza(sumsWalk(Archive{{1, 2, 3, 4, 5, 6}}, 2, kWhole, bar), 1))
    EXPECT_EQ(r.skipText, "Never") << r.label;
}

TEST(Sums, TypedWidths) {
  struct Case {
    const char* text;
    std::optional<int> width;
  };
  // The leading number is read and the rest ignored. Halves round to the even neighbour, 2.5 to 2
  // and 3.5 to 4, but the lower limit holds before rounding: 0.9 is refused although it would
  // round to 1.
  const Case cases[] = {
      {"20", 20},  {"1", 1},    {"2.5", 2},  {"3.5", 4},     {"237", 237}, {" 7x", 7},
      {"0.9", {}}, {"238", {}}, {"0", {}},   {"", {}},       {"abc", {}},  {"-5", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ampiezzaDaTesto(c.text), c.width) << '"' << c.text << '"';
}

TEST(Sums, EmptyArchiveShowsEveryIntervalNever) {
  MemoryProgress bar;
  const auto rows = Visualizza(sumsWalk(Archive{}, 3, kWhole, bar), 5);
  // For sets of three, (123 - 20) / 5 = 20 rows exist even with nothing to count.
  ASSERT_EQ(rows.size(), 20u);
  for (const auto& r : rows) EXPECT_EQ(r.skipText + "/" + r.hitsText, "Never/0");
  EXPECT_EQ(bar.maxSets + bar.valueSets, 0);
}

}  // namespace
}  // namespace kp
