// The structure properties on the examples of the drawings they describe.
#include "statistics/structure/properties.h"

#include <gtest/gtest.h>

#include <vector>

namespace kp {
namespace {

// Breaks, chain, pairs and rising compare numbers that stand side by side in `x`, so the order of
// `x` is part of the case. The other fields depend only on which numbers are in it.
struct SetCase {
  std::vector<int16_t> x;  // stored order
  int pari, sum, distance, breaks, chain, pairs, rising, parallel, symmetric;
};

std::string shown(const std::vector<int16_t>& x) {
  std::string s;
  for (int16_t n : x) s += (s.empty() ? "" : ",") + std::to_string(n);
  return s;
}

TEST(Properties, OfSetsTheStatisticsDescribe) {
  // Take 9, 8, 29, 14, 35, 36: the parity changes at all five steps, 9-8 and 35-36 are neighbours
  // but only the second rises, 8-29 and 14-35 differ by 21, and 8 + 35 and 29 + 14 make 43. In 14,
  // 15, 17, 16, 18, 19 there are three neighbour pairs but no chain longer than 2, because each
  // pair is cut off from the next.
  const SetCase cases[] = {
      // numbers                  pari sum dist brk chain pairs rising par sim
      {{7, 12, 30, 41, 2, 19},      3, 111, 5,  4,  1,   0,    0,    0,   1},
      {{1, 2, 3, 4, 5, 6},          3, 21,  1,  5,  6,   5,    5,    0,   0},
      {{2, 4, 6, 1, 3, 5},          3, 21,  1,  1,  1,   0,    0,    0,   0},
      {{2, 6, 3},                   2, 11,  1,  1,  1,   0,    0,    0,   0},
      {{7, 8, 20, 9, 30, 31},       3, 105, 1,  4,  2,   2,    2,    1,   0},
      {{12, 11, 10, 25, 3, 40},     3, 101, 1,  4,  3,   2,    0,    0,   1},
      {{5, 20, 6, 33, 40, 41},      3, 145, 1,  4,  2,   1,    1,    1,   0},
      {{5, 6},                      1, 11,  1,  1,  2,   1,    1,    0,   0},
      {{5, 20, 6},                  2, 31,  1,  1,  1,   0,    0,    0,   0},
      {{14, 15, 16, 17, 18, 19},    3, 99,  1,  5,  6,   5,    5,    0,   0},
      {{19, 18, 17, 16, 15, 14},    3, 99,  1,  5,  6,   5,    0,    0,   0},
      {{14, 15, 17, 16, 18, 19},    3, 99,  1,  3,  2,   3,    2,    0,   0},
      {{1, 2, 10, 11},              2, 24,  1,  2,  2,   2,    2,    0,   0},
      {{11, 32, 10, 33, 12, 31},    3, 129, 1,  4,  1,   0,    0,    3,   3},
      {{1, 42, 2, 41, 3, 40},       3, 129, 1,  3,  1,   0,    0,    0,   3},
      {{1, 22, 2, 23, 3, 24},       3, 75,  1,  3,  1,   0,    0,    3,   0},
      {{11, 32},                    1, 43,  21, 1,  1,   0,    0,    1,   1},
      {{21, 42},                    1, 63,  21, 1,  1,   0,    0,    1,   0},
      {{21, 22},                    1, 43,  1,  1,  2,   1,    1,    0,   1},
      {{9, 8, 29, 14, 35, 36},      3, 131, 1,  5,  2,   2,    1,    2,   2},
      {{8, 9, 29, 14, 35, 36},      3, 131, 1,  4,  2,   2,    2,    2,   2},
      {{1, 9, 17, 25, 33, 41},      0, 126, 8,  0,  1,   0,    0,    0,   0},
      {{3, 9, 15, 21, 27, 33},      0, 108, 6,  0,  1,   0,    0,    0,   0},
  };
  for (const auto& c : cases) {
    const NumeriInsieme x(c.x);
    SCOPED_TRACE(shown(c.x));
    EXPECT_EQ(composizionePariDispari(x).pari, c.pari);
    // The odd count is not in the table, since it is what the even numbers leave of the set; this
    // also holds for sets smaller than six.
    EXPECT_EQ(composizionePariDispari(x).dispari, int(c.x.size()) - c.pari);
    EXPECT_EQ(somma(x), c.sum);
    EXPECT_EQ(distanzaMinima(x), c.distance);
    EXPECT_EQ(numeroInterruzioni(x), c.breaks);
    EXPECT_EQ(catenaConsecutivi(x), c.chain);
    EXPECT_EQ(coppieConsecutive(x), c.pairs);
    EXPECT_EQ(risingConsecutivePairs(x), c.rising);
    EXPECT_EQ(coppieParallele(x), c.parallel);
    EXPECT_EQ(coppieSimmetriche(x), c.symmetric);
  }
}

TEST(Properties, BlocksAtTheBordersOfEachStep) {
  struct Case {
    int n, at6, at7, at14;
  };
  // Blocks count from 1, as (n - 1) / step + 1 in whole numbers. With step 14, 14 gives 13 / 14 +
  // 1 = 1 and 15 gives 14 / 14 + 1 = 2, so a multiple of the step still belongs to the block it
  // closes.
  const Case cases[] = {
      {1, 1, 1, 1},   {6, 1, 1, 1},   {7, 2, 1, 1},   {8, 2, 2, 1},   {14, 3, 2, 1},
      {15, 3, 3, 2},  {28, 5, 4, 2},  {29, 5, 5, 3},  {36, 6, 6, 3},  {37, 7, 6, 3},
      {42, 7, 6, 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fascia(c.n, 6), c.at6) << c.n;
    EXPECT_EQ(fascia(c.n, 7), c.at7) << c.n;
    EXPECT_EQ(fascia(c.n, 14), c.at14) << c.n;
  }
  // Numbers outside 1 to 42 give 0, which is no block, since the blocks start at 1.
  EXPECT_EQ(fascia(0, 6), 0);
  EXPECT_EQ(fascia(43, 14), 0);
}

TEST(Properties, FormulasAtTheThreeSteps) {
  struct Case {
    std::vector<int16_t> x;
    const char *at6, *at7, *at14;
  };
  // The counts of a formula add up to the size of the set. In 6, 7, 13, 14, 36, 42 at step 6, the
  // 6 closes block 1, 7 opens block 2, 13 and 14 share block 3, 36 closes block 6 and 42 is in
  // block 7. Two of the rows hold the same six numbers in different orders and must give equal
  // formulas.
  const Case cases[] = {
      {{3, 9, 15, 21, 27, 33}, "1-1-1-1-1-1-0", "1-1-2-1-1-0", "2-3-1"},
      {{1, 2, 3, 4, 5, 6}, "6-0-0-0-0-0-0", "6-0-0-0-0-0", "6-0-0"},
      {{6, 7, 13, 14, 36, 42}, "1-1-2-0-0-1-1", "2-2-0-0-0-2", "4-0-2"},
      {{9, 8, 29, 14, 35, 36}, "0-2-1-0-1-2-0", "0-3-0-0-2-1", "3-0-3"},
      {{36, 14, 35, 29, 8, 9}, "0-2-1-0-1-2-0", "0-3-0-0-2-1", "3-0-3"},
      {{1, 9, 17, 25, 33, 41}, "1-1-1-0-1-1-1", "1-1-1-1-1-1", "2-2-2"},
      {{12, 30}, "0-1-0-0-1-0-0", "0-1-0-0-1-0", "1-0-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(shown(c.x));
    EXPECT_EQ(formulaPasso(c.x, 6).testo(), c.at6);
    EXPECT_EQ(formulaPasso(c.x, 7).testo(), c.at7);
    EXPECT_EQ(formulaPasso(c.x, 14).testo(), c.at14);
  }
}

TEST(Properties, StoredOrderChangesOnlyTheNeighbourProperties) {
  // `b` is `a` backwards, so the same numbers stay side by side and the breaks stay 5. Each
  // falling pair becomes a rising one and the reverse: 35, 36 rises in `a` and 8, 9 rises in `b`,
  // which leaves one rising pair in both.
  const std::vector<int16_t> a = {9, 8, 29, 14, 35, 36}, b = {36, 35, 14, 29, 8, 9};
  EXPECT_EQ(somma(a), somma(b));
  EXPECT_EQ(composizionePariDispari(a).pari, composizionePariDispari(b).pari);
  EXPECT_EQ(distanzaMinima(a), distanzaMinima(b));
  EXPECT_EQ(coppieParallele(a), coppieParallele(b));
  EXPECT_EQ(coppieSimmetriche(a), coppieSimmetriche(b));
  EXPECT_EQ(risingConsecutivePairs(a), 1);  // 35, 36
  EXPECT_EQ(risingConsecutivePairs(b), 1);  // 8, 9
  EXPECT_EQ(numeroInterruzioni(a), 5);
  EXPECT_EQ(numeroInterruzioni(b), 5);
  // `a` with 8 and 29 swapped. That parts 9 from 8, so only 35, 36 is left as a neighbour pair,
  // and 9-29 and 8-14 now keep their parity, which brings the breaks from 5 down to 3.
  const std::vector<int16_t> c = {9, 29, 8, 14, 35, 36};
  EXPECT_EQ(catenaConsecutivi(c), 2);
  EXPECT_EQ(coppieConsecutive(c), 1);
  EXPECT_EQ(numeroInterruzioni(c), 3);
}

}  // namespace
}  // namespace kp
