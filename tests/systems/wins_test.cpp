/*
 * Checks how many singles, pairs, threes, fours and fives the final columns win against six drawn
 * numbers. loadSystem writes a small system straight into the store, checkWins computes a result
 * from it, and winsRow turns one row of that result into text on demand. A column with h matches
 * wins C(h,u) times in the category of u numbers, and the totals sum this over the final columns.
 * Fixed cases cover texts, totals and the progress bar, and random systems are compared with a
 * plain count made by plainWins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "systems/spoglio.h"
#include "systems/system_state.h"
#include "wins_oracle.h"

namespace kp::systems {
namespace {

struct Record {
  std::vector<int> numbers;
  // -1 marks a final column and 0 a dropped one.
  int16_t finale;
};

// Overwrites the store in place from record 1. Records beyond the new count keep their old
// contents and are out of play through NumeroRecordColonne alone. Every record must have at least
// k numbers.
void loadSystem(SistemaCorrente& s, int k, const std::vector<Record>& records) {
  s.DimensioneColonne = static_cast<int16_t>(k);
  s.NumeroRecordColonne = static_cast<int32_t>(records.size());
  for (size_t r = 0; r < records.size(); ++r) {
    Colonna& c = s.ArchivioColonne[r + 1];
    for (int i = 0; i < k; ++i) c.Numeri[i + 1] = static_cast<int16_t>(records[r].numbers[i]);
    c.Finale = records[r].finale;
  }
}

std::vector<WinsRow> allRows(const WinsResult& e) {
  std::vector<WinsRow> rows;
  // winsRow counts rows from 0, while the Num it returns counts from 1.
  for (size_t f = 0; f < e.rows(); ++f) rows.push_back(winsRow(e, f));
  return rows;
}

TEST(WinsCheck, EachColumnShowsWhatItWins) {
  auto owned = std::make_unique<SystemState>();
  SistemaCorrente& s = owned->current();
  loadSystem(s, 6, {{{3, 7, 12, 25, 33, 40}, -1},
                 {{1, 2, 3, 4, 5, 6}, -1},
                 {{1, 2, 3, 4, 40, 41}, -1},
                 {{1, 2, 3, 4, 5, 6}, 0},  // dropped: neither listed nor counted
                 {{6, 8, 9, 10, 11, 13}, -1}});
  MemoryProgress bar;
  // The third final column matches 1, 2, 3 and 4, so h = 4 gives C(4,4) = 1 four, 4 threes, 6
  // pairs and 4 singles. The second matches six numbers and shows them as C(6,5) = 6 fives, as no
  // category lies above five.
  WinsResult e = checkWins({1, 2, 3, 4, 5, 6}, s, bar);
  std::vector<WinsRow> rows = allRows(e);
  ASSERT_EQ(rows.size(), 4u);
  const char* const want[4][3] = {{"1", "3.7.12.25.33.40", "1 S."},
                                  {"2", "1.2.3.4.5.6", "6 5F.+15 4F.+20 T.+15 D.+6 S."},
                                  {"3", "1.2.3.4.40.41", "1 4F.+4 T.+6 D.+4 S."},
                                  {"4", "6.8.9.10.11.13", "1 S."}};
  for (size_t f = 0; f < 4; ++f) {
    EXPECT_EQ(rows[f].Num, want[f][0]);
    EXPECT_EQ(rows[f].Column, want[f][1]);
    EXPECT_EQ(rows[f].Wins, want[f][2]);
  }
  // Singles add up as 1 + 6 + 4 + 1 = 12, pairs as 15 + 6 = 21, threes as 20 + 4 = 24 and fours as
  // 15 + 1 = 16.
  EXPECT_EQ(e.TEstratti, "12");
  EXPECT_EQ(e.TAmbi, "21");
  EXPECT_EQ(e.TTerni, "24");
  EXPECT_EQ(e.TQuaterne, "16");
  EXPECT_EQ(e.TCinquine, "6");
  // The bar runs over the four final columns and not the five records, and is back at 0 at the
  // end.
  EXPECT_EQ(bar.max(), 4);
  EXPECT_EQ(bar.peak, 4);
  EXPECT_EQ(bar.value(), 0);
}

// The grid lists its rows on demand; a build or an Open meanwhile does not change what it shows.
TEST(WinsCheck, RowsStayAsComputedWhenTheSystemIsReplaced) {
  auto owned = std::make_unique<SystemState>();
  SistemaCorrente& s = owned->current();
  loadSystem(s, 3, {{{1, 2, 3}, 0}, {{4, 5, 6}, -1}, {{7, 8, 9}, -1}});
  MemoryProgress bar;
  const WinsResult e = checkWins({4, 5, 9, 0, 0, 0}, s, bar);
  // Replaces the numbers, the column size and the record count, so a row that still read any of
  // them from the store would come out different.
  loadSystem(s, 6, {{{10, 11, 12, 13, 14, 15}, -1}, {{16, 17, 18, 19, 20, 21}, -1}});
  s.NumeroRecordColonne = 1;

  ASSERT_EQ(e.rows(), 2u);
  const WinsRow first = winsRow(e, 0), second = winsRow(e, 1);
  // Row 0 is the second record, because the first is dropped. It matches 4 and 5: one pair and two
  // singles.
  EXPECT_EQ(first.Column, "4.5.6");
  EXPECT_EQ(first.Wins, "1 D.+2 S.");
  EXPECT_EQ(second.Column, "7.8.9");
  EXPECT_EQ(second.Wins, "1 S.");
}

TEST(WinsCheck, PairsAndRepeatedDrawnNumbers) {
  auto owned = std::make_unique<SystemState>();
  SistemaCorrente& s = owned->current();
  struct Case {
    std::array<int16_t, 6> drawn;
    const char* wins;
  };
  const Case cases[] = {
      {{9, 17, 0, 0, 0, 0}, "1 D.+2 S."},
      {{17, 30, 31, 32, 33, 34}, "1 S."},
      {{1, 2, 3, 4, 5, 6}, ""},
      {{9, 9, 0, 0, 0, 0}, "1 D.+2 S."},  // a number typed twice counts twice
      {{99, -9, 0, 0, 0, 0}, ""},         // outside 1..42: matches nothing
  };
  // One pair serves all the cases, which differ in the drawn numbers alone.
  loadSystem(s, 2, {{{9, 17}, -1}});
  for (const Case& c : cases) {
    MemoryProgress bar;
    WinsResult e = checkWins(c.drawn, s, bar);
    ASSERT_EQ(e.rows(), 1u);
    EXPECT_EQ(winsRow(e, 0).Wins, c.wins);
  }
}

TEST(WinsCheck, BoxesReadAsRoundedLeadingNumbers) {
  // Leading blanks are skipped, reading stops at the first character that does not belong to the
  // number, and a box without one gives 0, which matches no column. Halves go to the even
  // neighbour: 3.5 becomes 4 and 2.5 becomes 2.
  EXPECT_EQ(readDrawnNumbers({"  7", "12abc", "", "x", "3.5", "2.5"}),
            (std::array<int16_t, 6>{7, 12, 0, 0, 4, 2}));
}

TEST(WinsCheck, NoFinalColumnLeavesTheBarAndShowsZeros) {
  auto owned = std::make_unique<SystemState>();
  SistemaCorrente& s = owned->current();
  for (const std::vector<Record>& recs :
       {std::vector<Record>{}, std::vector<Record>{{{1, 2, 3}, 0}, {{1, 2, 4}, 0}}}) {
    // An empty store and a store of dropped columns must behave alike.
    loadSystem(s, 3, recs);
    MemoryProgress bar;
    WinsResult e = checkWins({1, 2, 3, 4, 5, 6}, s, bar);
    EXPECT_EQ(e.rows(), 0u);
    EXPECT_EQ(e.TEstratti, "0");
    EXPECT_EQ(e.TCinquine, "0");
    // With nothing to run over, neither the range nor the value of the bar is set, not even to
    // zero.
    EXPECT_EQ(bar.maxSets, 0);
    EXPECT_EQ(bar.valueSets, 0);
  }
}

TEST(WinsCheck, TotalsOverALargeSystemAreShownInFull) {
  auto owned = std::make_unique<SystemState>();
  SistemaCorrente& s = owned->current();
  // Every six of 1..20: 38,760 columns; each number drawn lies in C(19,5) = 11,628 of them.
  std::vector<Record> recs;
  // Each loop starts one above the outer number, so every six comes up once and in ascending
  // order.
  for (int a = 1; a <= 20; ++a)
    for (int b = a + 1; b <= 20; ++b)
      for (int c = b + 1; c <= 20; ++c)
        for (int d = c + 1; d <= 20; ++d)
          for (int x = d + 1; x <= 20; ++x)
            for (int y = x + 1; y <= 20; ++y) recs.push_back({{a, b, c, d, x, y}, -1});
  loadSystem(s, 6, recs);
  MemoryProgress bar;
  WinsResult e = checkWins({1, 2, 3, 4, 5, 6}, s, bar);
  EXPECT_EQ(e.rows(), 38760u);
  // Six drawn numbers times 11,628 columns each. The sum is above 65,535, so it would not survive
  // in 16 bits.
  EXPECT_EQ(e.TEstratti, "69768");
  // 6 x 14 columns hold five of the drawn numbers, and 1-2-3-4-5-6 itself holds six fives.
  EXPECT_EQ(e.TCinquine, "90");
}

TEST(WinsOracle, MatchesThePlainCheckOnRandomSystems) {
  auto owned = std::make_unique<SystemState>();
  SistemaCorrente& s = owned->current();
  // The fixed seed makes a failing round come back on the next run.
  std::mt19937 rng(4112);
  for (int round = 0; round < 60; ++round) {
    // Sizes from 2 to 6.
    const int k = 2 + static_cast<int>(rng() % 5);
    std::vector<Record> recs;
    // From 0 to 399 records, so a system without columns can occur too.
    const int n = static_cast<int>(rng() % 400);
    for (int r = 0; r < n; ++r) {
      std::vector<int> pool;
      for (int i = 1; i <= 42; ++i) pool.push_back(i);
      std::shuffle(pool.begin(), pool.end(), rng);
      // The first k of a shuffled 1 to 42 are distinct, which drawing k numbers one by one would
      // not ensure.
      pool.resize(k);
      std::sort(pool.begin(), pool.end());
      recs.push_back({pool, static_cast<int16_t>(rng() % 3 == 0 ? 0 : -1)});
    }
    loadSystem(s, k, recs);
    std::array<int16_t, 6> drawn;
    for (int16_t& d : drawn) d = static_cast<int16_t>(rng() % 46);  // repeats and 0, 43..45 too
    MemoryProgress bar;
    WinsResult got = checkWins(drawn, s, bar);
    // Reads the same store as checkWins, so both must run before the next round loads another
    // system.
    oracle::PlainWins want = oracle::plainWins(drawn, s);
    // Asserted first, because the loop below indexes both results by the plain count's size.
    ASSERT_EQ(got.rows(), want.rows.size());
    for (size_t f = 0; f < want.rows.size(); ++f) {
      WinsRow row = winsRow(got, f);
      ASSERT_EQ(row.Num, want.rows[f][0]);
      ASSERT_EQ(row.Column, want.rows[f][1]);
      ASSERT_EQ(row.Wins, want.rows[f][2]);
    }
    for (int u = 1; u <= 5; ++u) EXPECT_EQ(got.totals[u], want.totals[u]) << u;
  }
}

}  // namespace
}  // namespace kp::systems
