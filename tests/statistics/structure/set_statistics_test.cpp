// The set-size statistics on small archives: rows, skips, hits, never-texts and the bar.
#include "statistics/structure/set_statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "statistics/structure/formulas.h"
#include "statistics/structure/sums.h"
#include "structure_fixtures.h"

namespace kp {
namespace {

using test::Archive;
using test::cellsOf;
using test::newestFirst;
using Cells = std::vector<std::vector<std::string>>;

// More than the drawings of any archive here but the one of 33,000, where it is the limit itself.
constexpr int32_t kWhole = 30000;
// C(6, k), the subsets of k positions in a drawing, indexed by k.
constexpr int kSubsets[] = {0, 6, 15, 20, 15, 6, 1};

// Adds the numeric `hits`, not the shown text, in 64 bits.
int64_t hitsOf(const SkipHitRows& rows) {
  int64_t h = 0;
  for (const auto& r : rows) h += r.hits;
  return h;
}
int64_t hitsOf(const FormulaGrid& g) {
  int64_t h = 0;
  for (const auto& r : g.rows) h += r.hits;
  return h;
}

// The hits of every grid of every window, added up, by grid name.
std::vector<std::pair<std::string, int64_t>> gridHits(const Archive& a, int k, int32_t span) {
  MemoryProgress bar;
  const TwoGridRows cons = consecutiveRows(a, k, span, bar);
  const TwoGridRows parsim = parallelSymmetricRows(a, k, span, bar);
  const FormulaGrids formulas = formulaRows(a, k, span, bar);
  // The names only serve the failure message, to tell which grid lost or doubled a subset.
  return {
      {"paridispari", hitsOf(evenOddRows(a, k, span, bar))},
      {"Distanza", hitsOf(minDistanceRows(a, k, span, bar))},
      {"interruzioni", hitsOf(breaksRows(a, k, span, bar))},
      {"consecutivi chains", hitsOf(cons.Griglia)},
      {"consecutivi pairs", hitsOf(cons.Griglia2)},
      {"PARSIM parallel", hitsOf(parsim.Griglia)},
      {"PARSIM symmetric", hitsOf(parsim.Griglia2)},
      {"Formule step 6", hitsOf(formulas.Griglia6)},
      {"Formule step 7", hitsOf(formulas.Griglia7)},
      {"Formule step 14", hitsOf(formulas.Griglia14)},
  };
}

TEST(SetStatistics, HitsAddUpToTheSubsetsOfTheDrawingsInTheSpan) {
  // Each subset has exactly one value of a property, so it must land in exactly one row of each
  // grid. For sets of three and span 7 that makes 20 * 7 = 140 hits, and spans past the 60
  // drawings stop growing. A sum that differs means a missing row or a subset counted twice.
  const Archive a = test::randomArchive(60, 17);
  for (int32_t span : {0, 1, 7, 60, kWhole})
    for (int k = 2; k <= 6; ++k)
      for (const auto& [grid, hits] : gridHits(a, k, span))
        EXPECT_EQ(hits, int64_t(kSubsets[k]) * std::min<int32_t>(span, 60))
            << grid << ", set of " << k << ", span " << span;
  // The sums reach all their values only for sets of six with width 1.
  MemoryProgress bar;
  // A set of six adds up to at least 21, where the interval rows begin; smaller sets can stay
  // below that, as 1 + 2 = 3 does, and then have no row.
  EXPECT_EQ(hitsOf(Visualizza(sumsWalk(a, 6, kWhole, bar), 1)), 60);
}

TEST(SetStatistics, WorkedExampleOfEvenAndOddSetsOfThree) {
  const Archive a = newestFirst({{7, 12, 30, 41, 2, 19}, {1, 3, 5, 7, 9, 11}});
  MemoryProgress bar;
  // The newest drawing has the even numbers 12, 30, 2 and the odd 7, 41, 19. Its 20 subsets split
  // into 1 of three even, 3 * 3 = 9 of two even, 9 of one even and 1 of none. With span 1 the
  // older drawing adds nothing.
  EXPECT_EQ(
      cellsOf(evenOddRows(a, 3, 1, bar)),
      (Cells{{"3 - 0", "0", "1"}, {"2 - 1", "0", "9"}, {"1 - 2", "0", "9"}, {"0 - 3", "0", "1"}}));
  // The all-odd older drawing only adds to 0 - 3 once the span holds it.
  EXPECT_EQ(cellsOf(evenOddRows(a, 3, kWhole, bar)).back(),
            (std::vector<std::string>{"0 - 3", "0", "21"}));
}

TEST(SetStatistics, ThreeEvenThreeOddDrawingAsSetsOfTwo) {
  const Archive a = {{2, 4, 6, 1, 3, 5}};
  MemoryProgress bar;
  EXPECT_EQ(cellsOf(evenOddRows(a, 2, kWhole, bar)),
            (Cells{{"2 - 0", "0", "3"}, {"1 - 1", "0", "9"}, {"0 - 2", "0", "3"}}));
  // A pair has no break when both numbers share their parity, which gives 3 + 3 = 6, and one break
  // in the 3 * 3 = 9 mixed pairs.
  EXPECT_EQ(cellsOf(breaksRows(a, 2, kWhole, bar)), (Cells{{"0", "0", "6"}, {"1", "0", "9"}}));
}

TEST(SetStatistics, BreaksFollowTheStoredOrder) {
  MemoryProgress bar;
  const auto inOrder = cellsOf(breaksRows(Archive{{1, 2, 3, 4, 5, 6}}, 6, kWhole, bar));
  const auto evensFirst = cellsOf(breaksRows(Archive{{2, 4, 6, 1, 3, 5}}, 6, kWhole, bar));
  // The rows start at 0 breaks, so the index is the number of breaks: 1 to 6 in order change
  // parity five times, while 2, 4, 6, 1, 3, 5 change it once, between 6 and 1.
  EXPECT_EQ(inOrder[5], (std::vector<std::string>{"5", "0", "1"}));
  EXPECT_EQ(evensFirst[1], (std::vector<std::string>{"1", "0", "1"}));
  EXPECT_EQ(inOrder[1], (std::vector<std::string>{"1", "-1", "0"}));
  // Sets of two do not see the order.
  EXPECT_EQ(cellsOf(breaksRows(Archive{{1, 2, 3, 4, 5, 6}}, 2, kWhole, bar)),
            cellsOf(breaksRows(Archive{{2, 4, 6, 1, 3, 5}}, 2, kWhole, bar)));
}

TEST(SetStatistics, ValueMetOnlyInTheOldestDrawingHasSkipOfTheLastIndex) {
  // Four newest drawings of three even and three odd numbers with no neighbours, pairs or
  // chains; the oldest has all odd numbers 8 apart and, in its stored order, no breaks.
  Archive a = newestFirst({{2, 4, 6, 1, 3, 5},
                           {2, 5, 8, 11, 14, 17},
                           {6, 1, 10, 3, 14, 5},
                           {4, 9, 12, 15, 20, 23},
                           {1, 9, 17, 25, 33, 41}});
  // The oldest drawing has index 4. Span 1 shuts it out of the hits but must not change a skip.
  for (int32_t span : {1, kWhole}) {
    SCOPED_TRACE("span " + std::to_string(span));
    MemoryProgress bar;
    EXPECT_EQ(evenOddRows(a, 6, span, bar).back().skipText, "4");  // 0 - 6
    // The row for distance 8 is present even with span 1, since a drawing beyond the span is
    // enough to create it.
    EXPECT_EQ(minDistanceRows(a, 6, span, bar).back().label, "8");
    EXPECT_EQ(minDistanceRows(a, 6, span, bar).back().skipText, "4");
    EXPECT_EQ(breaksRows(a, 6, span, bar)[0].skipText, "4");
    // Kept in a variable of its own, because the iterator found below has to outlive the call that
    // made the grids.
    const auto step14 = formulaRows(a, 6, span, bar).Griglia14.rows;
    // 1 and 9 lie in the first block of 14, 17 and 25 in the second, 33 and 41 in the third. None
    // of the four newer drawings has this formula.
    const auto even = std::find_if(step14.begin(), step14.end(), [](const FormulaRow& r) {
      return r.cells[0] == "2" && r.cells[1] == "2" && r.cells[2] == "2";
    });
    ASSERT_NE(even, step14.end());
    EXPECT_EQ(even->cells[3], "4");
    EXPECT_EQ(even->cells[4], span == 1 ? "0" : "1");
  }
}

TEST(SetStatistics, SkipIsTheNewestIndexWhateverTheSpan) {
  const Archive a = test::randomArchive(80, 4);
  for (int k = 2; k <= 6; ++k) {
    MemoryProgress bar;
    // With span 1, a value found only in older drawings has a skip but no hits, so a skip search
    // that stopped at the span would differ here from the whole one.
    const auto spanOne = consecutiveRows(a, k, 1, bar);
    const auto whole = consecutiveRows(a, k, kWhole, bar);
    for (size_t r = 0; r < whole.Griglia.size(); ++r)
      EXPECT_EQ(spanOne.Griglia[r].skipText, whole.Griglia[r].skipText) << k << " row " << r;
  }
}

TEST(SetStatistics, ConsecutiveChainsAndPairsOfTheExamples) {
  MemoryProgress bar;
  const auto six = consecutiveRows(Archive{{7, 8, 20, 9, 30, 31}}, 6, kWhole, bar);
  EXPECT_EQ(cellsOf(six.Griglia), (Cells{{"1", "Never", "0"},
                                         {"2", "0", "1"},
                                         {"3", "Never", "0"},
                                         {"4", "Never", "0"},
                                         {"5", "Never", "0"},
                                         {"6", "Never", "0"}}));
  // The pairs start at 0, so index 2 is the row of two pairs, 7-8 and 30-31. The chains start at
  // 1, which puts the chain of 2 at index 1.
  EXPECT_EQ(six.Griglia2[2].skipText, "0");
  EXPECT_EQ(six.Griglia2[2].label, "2");
  // 5 and 6 are neighbours only in subsets that skip 20: one set of two, no set of three.
  const Archive order = {{5, 20, 6, 33, 40, 41}};
  // As a set of six the drawing keeps 20 between 5 and 6, so only 40, 41 counts and the drawing
  // lands in the row of one pair.
  EXPECT_EQ(consecutiveRows(order, 6, kWhole, bar).Griglia2[1].hits, 1);
  EXPECT_EQ(consecutiveRows(order, 2, kWhole, bar).Griglia2[1].hits, 2);  // (5,6), (40,41)
  EXPECT_EQ(consecutiveRows(order, 2, kWhole, bar).Griglia[0].skipText, "0");
  // Sets of three: never-text "-1"; sets of four: "Never".
  EXPECT_EQ(consecutiveRows(order, 3, kWhole, bar).Griglia[2].skipText, "-1");
  EXPECT_EQ(consecutiveRows(order, 4, kWhole, bar).Griglia[3].skipText, "Never");
  // Falling neighbours count as rising ones.
  const auto falling = consecutiveRows(Archive{{19, 18, 17, 16, 15, 14}}, 6, kWhole, bar);
  EXPECT_EQ(falling.Griglia[5].skipText, "0");
  EXPECT_EQ(falling.Griglia2[5].skipText, "0");
}

TEST(SetStatistics, ParallelAndSymmetricPairsOfTheExamples) {
  MemoryProgress bar;
  // The second drawing is the first one backwards; pairs are taken from any two positions, so
  // nothing may change. The three symmetric pairs are 11-32, 10-33 and 12-31, and the three
  // parallel ones 11-32, 12-33 and 10-31.
  for (const NumeriEstrazione& d :
       {NumeriEstrazione{11, 32, 10, 33, 12, 31}, NumeriEstrazione{31, 12, 33, 10, 32, 11}}) {
    const auto rows = parallelSymmetricRows(Archive{d}, 6, kWhole, bar);
    EXPECT_EQ(
        cellsOf(rows.Griglia),
        (Cells{{"0", "Never", "0"}, {"1", "Never", "0"}, {"2", "Never", "0"}, {"3", "0", "1"}}));
    EXPECT_EQ(cellsOf(rows.Griglia2), cellsOf(rows.Griglia));
  }
  // All three pairs add up to 43, but no two of the numbers differ by 21, so the two grids must
  // not be mixed up.
  const auto sym = parallelSymmetricRows(Archive{{1, 42, 2, 41, 3, 40}}, 6, kWhole, bar);
  EXPECT_EQ(sym.Griglia[0].skipText, "0");
  EXPECT_EQ(sym.Griglia2[3].skipText, "0");
  // Sets of two: 11 and 32 in both; 21 and 42 parallel only; 21 and 22 symmetric only.
  const auto pairs = parallelSymmetricRows(Archive{{11, 32, 21, 42, 4, 3}}, 2, kWhole, bar);
  EXPECT_EQ(pairs.Griglia[1].hits, 2);   // (11,32), (21,42)
  EXPECT_EQ(pairs.Griglia2[1].hits, 1);  // (11,32)
  EXPECT_EQ(pairs.Griglia[1].skipText, "0");
  // Sets of five have the rows 0 to 2, and a value never met shows "-1" here, where sets of six
  // show "Never".
  EXPECT_EQ(parallelSymmetricRows(Archive{}, 5, kWhole, bar).Griglia[2].skipText, "-1");
}

TEST(SetStatistics, MinimumDistanceRowsBySize) {
  MemoryProgress bar;
  const Archive a = {{1, 3, 10, 20, 30, 42}};  // largest difference 41, set of six distance 2
  // The rows of sets of two run from 1 to the largest distance met, here 42 - 1 = 41. A distance
  // in between that no pair has, such as 1, still gets a row.
  const auto two = minDistanceRows(a, 2, kWhole, bar);
  ASSERT_EQ(two.size(), 41u);
  EXPECT_EQ(cellsOf(two).front(), (std::vector<std::string>{"1", "Never", "0"}));
  EXPECT_EQ(cellsOf(two).back(), (std::vector<std::string>{"41", "0", "1"}));
  // Sets of six list 1 to 7 whatever was drawn, and show "-1" for a distance never met.
  const auto six = minDistanceRows(a, 6, kWhole, bar);
  ASSERT_EQ(six.size(), 7u);
  EXPECT_EQ(cellsOf(six)[0], (std::vector<std::string>{"1", "-1", "0"}));
  EXPECT_EQ(cellsOf(six)[1], (std::vector<std::string>{"2", "0", "1"}));
  // The distance 8 gets its row once a drawing had it.
  const auto eight = minDistanceRows(newestFirst({{1, 3, 10, 20, 30, 42}, {1, 9, 17, 25, 33, 41}}),
                                     6, kWhole, bar);
  // Six numbers from 1 to 42 span at most 41 over five gaps, so their smallest gap cannot pass 8
  // and no ninth row can be needed.
  ASSERT_EQ(eight.size(), 8u);
  EXPECT_EQ(cellsOf(eight)[7], (std::vector<std::string>{"8", "1", "1"}));
}

TEST(SetStatistics, RowLabelsBySize) {
  MemoryProgress bar;
  const Archive a = test::randomArchive(30, 2);
  auto labels = [](const SkipHitRows& rows) {
    std::string s;
    for (const auto& r : rows) s += (s.empty() ? "" : ",") + r.label;
    return s;
  };
  struct Case {
    int k;
    const char *evenOdd, *breaks, *chains, *pairs, *parsim;
  };
  // The last column ends at k / 2, because a number has at most one partner at distance 21 and one
  // that completes 43, so k numbers form at most k / 2 such pairs. Sets of five therefore stop at
  // 2.
  const Case cases[] = {
      {2, "2 - 0,1 - 1,0 - 2", "0,1", "1,2", "0,1", "0,1"},
      {3, "3 - 0,2 - 1,1 - 2,0 - 3", "0,1,2", "1,2,3", "0,1,2", "0,1"},
      {4, "4 - 0,3 - 1,2 - 2,1 - 3,0 - 4", "0,1,2,3", "1,2,3,4", "0,1,2,3", "0,1,2"},
      {5, "5 - 0,4 - 1,3 - 2,2 - 3,1 - 4,0 - 5", "0,1,2,3,4", "1,2,3,4,5", "0,1,2,3,4", "0,1,2"},
      {6, "6 - 0,5 - 1,4 - 2,3 - 3,2 - 4,1 - 5,0 - 6", "0,1,2,3,4,5", "1,2,3,4,5,6", "0,1,2,3,4,5",
       "0,1,2,3"},
  };
  // The random archive only fills in skips and hits; these labels depend on the size alone.
  for (const auto& c : cases) {
    SCOPED_TRACE("set of " + std::to_string(c.k));
    EXPECT_EQ(labels(evenOddRows(a, c.k, kWhole, bar)), c.evenOdd);
    EXPECT_EQ(labels(breaksRows(a, c.k, kWhole, bar)), c.breaks);
    EXPECT_EQ(labels(consecutiveRows(a, c.k, kWhole, bar).Griglia), c.chains);
    EXPECT_EQ(labels(consecutiveRows(a, c.k, kWhole, bar).Griglia2), c.pairs);
    EXPECT_EQ(labels(parallelSymmetricRows(a, c.k, kWhole, bar).Griglia), c.parsim);
    EXPECT_EQ(labels(parallelSymmetricRows(a, c.k, kWhole, bar).Griglia2), c.parsim);
  }
}

TEST(SetStatistics, EmptyArchiveShowsNeverTextsWithNoHitsAndLeavesTheBar) {
  const Archive none;
  for (int k = 2; k <= 6; ++k) {
    SCOPED_TRACE("set of " + std::to_string(k));
    MemoryProgress bar;
    const auto evenOdd = evenOddRows(none, k, kWhole, bar);
    ASSERT_EQ(evenOdd.size(), size_t(k + 1));
    // The text for a value never met differs between statistics and sizes: even and odd use "-1"
    // for all sizes, the consecutive grids switch to "Never" from sets of four on, and the
    // formulas use "Never" throughout.
    for (const auto& r : evenOdd) EXPECT_EQ(r.skipText + "/" + r.hitsText, "-1/0");
    for (const auto& r : consecutiveRows(none, k, kWhole, bar).Griglia)
      EXPECT_EQ(r.skipText + "/" + r.hitsText, k <= 3 ? "-1/0" : "Never/0");
    for (const auto& r : formulaRows(none, k, kWhole, bar).Griglia7.rows)
      EXPECT_EQ(r.cells[6] + "/" + r.cells[7], "Never/0");
    // Sets of two to five list the distances up to the largest met: none.
    EXPECT_EQ(minDistanceRows(none, k, kWhole, bar).size(), k == 6 ? 7u : 0u);
    // Checked after all the calls above, so none of them may set the maximum or the value of the
    // bar without a drawing to walk.
    EXPECT_EQ(bar.maxSets + bar.valueSets, 0);
  }
}

TEST(SetStatistics, BarStepsOncePerDrawingAndIsLeftFullForTheRows) {
  const Archive a = test::randomArchive(7, 3);
  MemoryProgress bar;
  breaksRows(a, 4, kWhole, bar);
  // The maximum is set once for the walk, to the number of drawings, and not again for each step.
  EXPECT_EQ(bar.maxSets, 1);
  EXPECT_EQ(bar.max(), 7);
  EXPECT_EQ(bar.valueSets, 8);  // 0, seven steps
  EXPECT_EQ(bar.value(), 7);
}

TEST(SetStatistics, SizeOutsideTwoToSixComputesNothing) {
  const Archive a = test::randomArchive(5, 3);
  // The sizes just outside the range, and -1, which must not be used as an index, give empty
  // results, a largest sum of 0 and an untouched bar.
  for (int k : {-1, 0, 1, 7}) {
    MemoryProgress bar;
    EXPECT_TRUE(evenOddRows(a, k, kWhole, bar).empty());
    EXPECT_TRUE(consecutiveRows(a, k, kWhole, bar).Griglia.empty());
    EXPECT_TRUE(formulaRows(a, k, kWhole, bar).Griglia6.rows.empty());
    EXPECT_EQ(sumsWalk(a, k, kWhole, bar).S, 0);
    EXPECT_EQ(bar.maxSets + bar.valueSets, 0) << k;
  }
}

TEST(SetStatistics, CountsPastSixteenBitsAreShownInFull) {
  // 33,000 drawings: the oldest all odd, the others three even and three odd.
  Archive a(33000, NumeriEstrazione{2, 4, 6, 1, 3, 5});
  // The archive holds the oldest drawing first, so `front` has the index 32,999 counted from the
  // newest. That is above 32,767, the largest signed 16-bit value.
  a.front() = {1, 9, 17, 25, 33, 41};
  MemoryProgress bar;
  const auto two = evenOddRows(a, 2, kWhole, bar);
  EXPECT_EQ(two[1].hitsText, "270000");  // 9 a drawing, the newest 30,000 drawings
  const auto six = evenOddRows(a, 6, kWhole, bar);
  EXPECT_EQ(six.back().skipText, "32999");
  EXPECT_EQ(six.back().hitsText, "0");  // beyond the span
  // A span of 40,000 takes in the oldest drawing, which now adds its one hit.
  EXPECT_EQ(evenOddRows(a, 6, 40000, bar).back().hitsText, "1");
}

TEST(SetStatistics, DrawingWithNumbersOutsideTheRangeCountsOnlyItsSoundSubsets) {
  // 0 and 99 lie outside 1 to 42, so only subsets of 2, 3, 4 and 5 count: six of two numbers, four
  // of three and none of six.
  const Archive a = {{0, 2, 3, 4, 5, 99}};
  MemoryProgress bar;
  EXPECT_EQ(hitsOf(evenOddRows(a, 2, kWhole, bar)), 6);  // C(4, 2)
  EXPECT_EQ(hitsOf(evenOddRows(a, 6, kWhole, bar)), 0);
  EXPECT_EQ(hitsOf(formulaRows(a, 3, kWhole, bar).Griglia6), 4);
  // With width 1 there is a row for each sum from 21 to 162, the largest of four numbers (42 + 41
  // + 40 + 39). The one sound subset adds up to 14 and so has no row, which leaves the number of
  // rows unchanged.
  EXPECT_EQ(Visualizza(sumsWalk(a, 4, kWhole, bar), 1).size(), 162u - 20u);
}

}  // namespace
}  // namespace kp
