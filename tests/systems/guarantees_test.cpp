/*
 * Checks the winning percentages of ElaboraCondizionato and ElaboraOrtogonale, first on small
 * systems worked out by hand, then on random ones against the plain oracle. Each test fills the
 * current system through loadSystem, usually with records from allColumns, runs a computation with
 * a MemoryProgress and compares the row texts. The index passed to a computation is one less than
 * the count of numbers to match. Other tests cover the layout's preselected kind, empty or
 * mismatched systems, amounts past the capacity and the C locale.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <clocale>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "../support/decimal_comma_locale.h"
#include "guarantees_oracle.h"
#include "systems/garanzie.h"
#include "systems/system_state.h"

namespace kp::systems {
namespace {

// A finale of -1 marks a final column, 0 one that is stored but not chosen.
struct Record {
  std::vector<int> numbers;
  int16_t finale;
};

// Puts a system into the current one: its kind, prognostic and records 1..n.
void loadSystem(SistemaCorrente& s, int k, int tipo, const std::vector<int>& prognostic,
                const std::vector<Record>& records) {
  s.TipoSistema = static_cast<SystemKind>(tipo);
  // Reset on each load, so a test that needs another value must set it after loadSystem.
  s.GaranziaOrtogonale = 0;
  s.DimensioneColonne = static_cast<int16_t>(k);
  s.NumeroPronostici = static_cast<int16_t>(prognostic.size());
  for (size_t i = 0; i < prognostic.size(); ++i)
    s.Pronostico[i + 1] = static_cast<int16_t>(prognostic[i]);
  // Entries past the new counts keep what an earlier load left there; only the counts tell where
  // the system ends.
  s.NumeroRecordColonne = static_cast<int32_t>(records.size());
  for (size_t r = 0; r < records.size(); ++r) {
    Colonna& c = s.ArchivioColonne[r + 1];
    for (int i = 0; i < k; ++i) c.Numeri[i + 1] = static_cast<int16_t>(records[r].numbers[i]);
    c.Finale = records[r].finale;
  }
}

// Every k-subset of the prognostic in lexicographic order, each with `finale`.
std::vector<Record> allColumns(const std::vector<int>& prognostic, int k, int16_t finale = -1) {
  // Needs at least k numbers in the prognostic, since the first subset reads positions 0 to k - 1.
  // For 1..4 and k = 2 the order is 1-2, 1-3, 1-4, 2-3, 2-4, 3-4, and tests below pick records by
  // that position.
  std::vector<Record> out;
  const int P = static_cast<int>(prognostic.size());
  std::vector<int> p(k);
  for (int i = 0; i < k; ++i) p[i] = i;
  while (true) {
    Record r{{}, finale};
    for (int i : p) r.numbers.push_back(prognostic[i]);
    out.push_back(r);
    int i = k - 1;
    while (i >= 0 && p[i] == P - k + i) --i;
    if (i < 0) return out;
    ++p[i];
    for (int j = i + 1; j < k; ++j) p[j] = p[j - 1] + 1;
  }
}

std::vector<int> upTo(int n) {
  std::vector<int> v;
  for (int i = 1; i <= n; ++i) v.push_back(i);
  return v;
}

using Rows = std::vector<std::pair<std::string, std::string>>;
Rows texts(const GuaranteeGrid& g) {
  Rows out;
  for (const GuaranteeRow& r : g.rows) out.emplace_back(r.AmountText, r.PercentText);
  return out;
}

TEST(GuaranteesLayout, SelectsTheKindTheSystemGuarantees) {
  auto owned = std::make_unique<SystemState>();
  SistemaCorrente& s = owned->current();
  struct Case {
    int k, tipo, garanzia;
    bool ortogonale;
    int selezione;
  };
  // In the rows that are not orthogonal the expected selection is k - tipo - 1 held within 0..4: 6
  // - 2 - 1 = 3, while 6 - 0 - 1 = 5 comes down to 4 and 0 - 0 - 1 goes up to 0. In the orthogonal
  // rows it is garanzia + 1.
  const Case cases[] = {
      {5, 0, 0, false, 4},  // complete fives: "5-fold"
      {6, 1, 0, false, 4},  // reduced N-1 sixes: "5-fold"
      {6, 2, 0, false, 3},  // reduced N-2 sixes: "4-fold"
      {2, 0, 0, false, 1},  // complete pairs: "Double"
      {6, 0, 0, false, 4},  // complete sixes: no kind for six, the last entry
      {0, 0, 0, false, 0},  // nothing built yet
      {6, -1, 1, true, 2},  // orthogonal treble: "Treble  with 3 drawn"
      {4, -1, 0, true, 1},
  };
  for (const Case& c : cases) {
    loadSystem(s, c.k, c.tipo, upTo(9), {});
    s.GaranziaOrtogonale = static_cast<int16_t>(c.garanzia);
    const GuaranteeLayout d = guaranteesLayout(s);
    EXPECT_EQ(d.orthogonal, c.ortogonale) << c.k << "/" << c.tipo;
    EXPECT_EQ(d.selection, c.selezione) << c.k << "/" << c.tipo;
  }
  // The text names the column size, 5, and the size of the prognostic, 12, even though this system
  // is reduced.
  loadSystem(s, 5, 1, upTo(12), {});
  EXPECT_EQ(guaranteesLayout(s).etic,
            "Winning percentages you get matching 5 of the 12 prognosticated numbers (any "
            "possible filters are considered verified).");
  loadSystem(s, 6, -1, upTo(12), {});
  EXPECT_EQ(guaranteesLayout(s).etic, "Orthogonal system winning percentages");
  EXPECT_EQ(std::string(kSorortEntries[2]), "Treble  with 3 drawn");
}

TEST(GuaranteesConditioned, ReducedPairsByHand) {
  auto owned = std::make_unique<SystemState>();
  SistemaCorrente& s = owned->current();
  // Pairs over 1..4 reduced N-1: 1-2 and 3-4 are final.
  std::vector<Record> recs = allColumns(upTo(4), 2, 0);
  recs[0].finale = -1;
  recs[5].finale = -1;
  loadSystem(s, 2, 1, upTo(4), recs);
  MemoryProgress bar;
  GuaranteeGrid doubles = ElaboraCondizionato(1, s, bar);
  EXPECT_TRUE(doubles.computed);
  // Only 1-2 and 3-4 share both numbers with a final column, namely themselves: 2 of 6 records is
  // 33.33 %.
  EXPECT_EQ(texts(doubles), (Rows{{"0", "66.67 %"}, {"1", "33.33 %"}}));
  // The bar's maximum is the number of stored records; it is reached and then put back to 0.
  EXPECT_EQ(bar.max(), 6);
  EXPECT_EQ(bar.peak, 6);
  EXPECT_EQ(bar.value(), 0);
  // Each pair shares two numbers in all with the two final columns.
  GuaranteeGrid singles = ElaboraCondizionato(0, s, bar);
  EXPECT_EQ(texts(singles), (Rows{{"0", "0.00 %"}, {"1", "0.00 %"}, {"2", "100.00 %"}}));
  // Repeating the first computation after another index must give the same rows, so nothing may be
  // carried over between calls.
  EXPECT_EQ(texts(ElaboraCondizionato(1, s, bar)), texts(doubles));
}

TEST(GuaranteesConditioned, CompleteSystemMatchingAllNumbersWinsOnce) {
  auto owned = std::make_unique<SystemState>();
  SistemaCorrente& s = owned->current();
  for (int k = 2; k <= 5; ++k) {
    loadSystem(s, k, 0, upTo(k + 3), allColumns(upTo(k + 3), k));
    MemoryProgress bar;
    // Index k - 1 asks for all k numbers, which a record shares only with itself, so each one wins
    // exactly once.
    EXPECT_EQ(texts(ElaboraCondizionato(k - 1, s, bar)),
              (Rows{{"0", "0.00 %"}, {"1", "100.00 %"}}))
        << k;
  }
}

TEST(GuaranteesConditioned, NoStoredRecordLeavesTheHeaderAndTheBar) {
  auto owned = std::make_unique<SystemState>();
  SistemaCorrente& s = owned->current();
  loadSystem(s, 6, 1, upTo(10), {});
  MemoryProgress bar;
  GuaranteeGrid g = ElaboraCondizionato(4, s, bar);
  EXPECT_FALSE(g.computed);
  EXPECT_TRUE(g.rows.empty());
  // With nothing stored the bar is not even given a maximum.
  EXPECT_EQ(bar.maxSets, 0);
  EXPECT_EQ(bar.valueSets, 0);
}

TEST(GuaranteesOrthogonal, ThreesCoverOfFourNumbersByHand) {
  auto owned = std::make_unique<SystemState>();
  SistemaCorrente& s = owned->current();
  std::vector<Record> recs = allColumns(upTo(4), 3);
  // The triples come as 1-2-3, 1-2-4, 1-3-4, 2-3-4, so this is the last of the four.
  recs[3].finale = 0;  // 2-3-4 was not chosen
  loadSystem(s, 3, -1, upTo(4), recs);
  struct Case {
    int index;
    Rows rows;
  };
  // Number 1 lies in all three final columns and 2, 3 and 4 in two each, hence 25 % and 75 %.
  // Pairs with 1 lie in two columns, the other three pairs in one. Three of the four triples are
  // final, and no column of three can hold four numbers.
  const Case cases[] = {
      {0, {{"0", "0.00 %"}, {"1", "0.00 %"}, {"2", "75.00 %"}, {"3", "25.00 %"}}},
      {1, {{"0", "0.00 %"}, {"1", "50.00 %"}, {"2", "50.00 %"}}},
      {2, {{"0", "25.00 %"}, {"1", "75.00 %"}}},
      {3, {{"0", "100.00 %"}}},
  };
  for (const Case& c : cases) {
    MemoryProgress bar;
    // Starting away from 0 shows that the computation itself puts the bar back.
    bar.setValue(5);
    GuaranteeGrid g = ElaboraOrtogonale(c.index, s, bar);
    EXPECT_EQ(texts(g), c.rows) << c.index;
    EXPECT_EQ(bar.value(), 0);
  }
}

TEST(GuaranteesOrthogonal, MismatchedPrognosticDoesNotFail) {
  auto owned = std::make_unique<SystemState>();
  SistemaCorrente& s = owned->current();
  std::vector<Record> recs = allColumns(upTo(4), 3);
  // A rejected Compute left two other numbers as the prognostic, then none.
  loadSystem(s, 3, -1, {5, 9}, recs);
  MemoryProgress bar;
  // The pair 5-9 is the only outcome and lies in no record, so amount 0 has 100 %. Index 2 then
  // needs three numbers out of two, which leaves no outcome and nothing computed.
  EXPECT_EQ(texts(ElaboraOrtogonale(1, s, bar)), (Rows{{"0", "100.00 %"}}));
  GuaranteeGrid none = ElaboraOrtogonale(2, s, bar);
  EXPECT_FALSE(none.computed);
  loadSystem(s, 3, -1, {}, recs);
  EXPECT_FALSE(ElaboraOrtogonale(0, s, bar).computed);
  // Without records there are still four outcomes, one per number, each with amount 0, so the grid
  // is computed.
  loadSystem(s, 3, -1, upTo(4), {});
  EXPECT_EQ(texts(ElaboraOrtogonale(0, s, bar)), (Rows{{"0", "100.00 %"}}));
}

TEST(GuaranteesAmounts, BeyondTheCapacityAreShownNotDropped) {
  auto owned = std::make_unique<SystemState>();
  SistemaCorrente& s = owned->current();
  // Complete sixes over 14: every number lies in C(13,5) = 1287 columns, and every record shares
  // 6 x 1287 = 7722 numbers with the final columns in all.
  const std::vector<Record> recs = allColumns(upTo(14), 6);
  struct Case {
    int tipo, index;
    int64_t capacity, amount;
  };
  const Case cases[] = {{0, 0, 5000, 7722}, {-1, 0, 1000, 1287}};
  for (const Case& c : cases) {
    loadSystem(s, 6, c.tipo, upTo(14), recs);
    MemoryProgress bar;
    GuaranteeGrid g = c.tipo == -1 ? ElaboraOrtogonale(c.index, s, bar)
                                     : ElaboraCondizionato(c.index, s, bar);
    // Rows 0 to capacity make capacity + 1, and the one amount beyond it adds the last: 5002 and
    // 1002 rows.
    ASSERT_EQ(g.rows.size(), static_cast<size_t>(c.capacity + 2));
    EXPECT_EQ(g.largest, c.amount);
    EXPECT_EQ(g.rows[static_cast<size_t>(c.capacity)].PercentText, "0.00 %");
    EXPECT_EQ(g.rows.back().AmountText, std::to_string(c.amount));
    EXPECT_EQ(g.rows.back().PercentText, "100.00 %");
  }
}

// The program runs under the user's C locale; the "% win" texts keep their point all the same.
TEST(GuaranteesAmounts, PercentTextsDoNotFollowTheCLocale) {
  auto owned = std::make_unique<SystemState>();
  SistemaCorrente& s = owned->current();
  std::vector<Record> recs = allColumns(upTo(4), 2, 0);
  recs[0].finale = -1;
  recs[5].finale = -1;
  loadSystem(s, 2, 1, upTo(4), recs);
  // Declared outside the block so that the texts made under the comma locale can be compared after
  // it.
  Rows rows;
  std::string half;
  {
    KP_UNDER_DECIMAL_COMMA(comma);
    MemoryProgress bar;
    rows = texts(ElaboraCondizionato(1, s, bar));
    half = percentText(12.5);
  }
  EXPECT_EQ(rows, (Rows{{"0", "66.67 %"}, {"1", "33.33 %"}}));
  EXPECT_EQ(half, "12.50 %");
}

// Random systems: a random part of the columns stored (the conditions), a random part of those
// final (the reduction or the cover), sometimes a prognostic changed since.
TEST(GuaranteesOracle, MatchesThePlainComputationOnRandomSystems) {
  auto owned = std::make_unique<SystemState>();
  SistemaCorrente& s = owned->current();
  // The fixed seed repeats the same rounds with a given standard library. Adding or removing a
  // draw shifts all the later ones.
  std::mt19937 rng(7031);
  for (int round = 0; round < 80; ++round) {
    const int k = 2 + static_cast<int>(rng() % 5);
    // Small columns get up to k + 14 numbers, larger ones up to k + 6, which bounds the work:
    // sixes over 12 give 924 columns.
    const int P = k + 1 + static_cast<int>(rng() % (k <= 3 ? 14 : 6));
    std::vector<int> pool = upTo(42);
    std::shuffle(pool.begin(), pool.end(), rng);
    std::vector<int> prog(pool.begin(), pool.begin() + P);
    std::sort(prog.begin(), prog.end());
    std::vector<Record> recs;
    // About one column in keep is stored and one of those in final is final; a value of 1 takes
    // them all.
    const unsigned keep = 1 + rng() % 4, final = 1 + rng() % 4;
    for (Record r : allColumns(prog, k, 0)) {
      if (rng() % keep != 0) continue;
      r.finale = rng() % final == 0 ? -1 : 0;
      recs.push_back(r);
    }
    const bool orthogonal = k >= 3 && rng() % 2 == 0;
    loadSystem(s, k, orthogonal ? -1 : static_cast<int>(rng() % k), prog, recs);
    if (rng() % 5 == 0) {  // a rejected Compute replaced the prognostic
          // From 0 to 11 multiples of 3, ascending. There may be fewer than the index needs, which
          // exercises the case with no outcome.
          s.NumeroPronostici = static_cast<int16_t>(rng() % 12);
      for (int i = 1; i <= s.NumeroPronostici; ++i) s.Pronostico[i] = static_cast<int16_t>(3 * i);
    }
    SCOPED_TRACE(testing::Message() << "round " << round << " k=" << k << " P=" << P);
    MemoryProgress bar;
    if (orthogonal) {
      // Indexes 0 to 3 stand for one to four numbers, the most that plainOrthogonal can take.
      const int index = static_cast<int>(rng() % 4);
      GuaranteeGrid got = ElaboraOrtogonale(index, s, bar);
      oracle::PlainGrid want = oracle::plainOrthogonal(index + 1, s);
      EXPECT_EQ(got.computed, want.computed);
      EXPECT_EQ(got.divisor, want.divisor);
      EXPECT_EQ(texts(got), want.rows);
    } else {
      // The index may ask for more numbers than a column has, such as five of a pair; then all
      // amounts are 0.
      const int index = static_cast<int>(rng() % 5);
      GuaranteeGrid got = ElaboraCondizionato(index, s, bar);
      oracle::PlainGrid want = oracle::plainConditioned(index + 1, s);
      EXPECT_EQ(got.computed, want.computed);
      EXPECT_EQ(got.divisor, want.divisor);
      EXPECT_EQ(texts(got), want.rows);
    }
  }
}

}  // namespace
}  // namespace kp::systems
