#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "guarantees_oracle.h"
#include "systems/garanzie.h"

namespace kp::systems {
namespace {

struct Record {
  std::vector<int> numbers;
  int16_t finale;
};

// Puts a system into the current one: its kind, prognostic and records 1..n.
void loadSystem(int k, int tipo, const std::vector<int>& prognostic,
                const std::vector<Record>& records) {
  SistemaCorrente& s = sistemaCorrente();
  s.TipoSistema = static_cast<int16_t>(tipo);
  s.SistemaOrtogonale = tipo == -1 ? -1 : 0;
  s.GaranziaOrtogonale = 0;
  s.DimensioneColonne = static_cast<int16_t>(k);
  s.NumeroPronostici = static_cast<int16_t>(prognostic.size());
  for (size_t i = 0; i < prognostic.size(); ++i)
    s.Pronostico[i + 1] = static_cast<int16_t>(prognostic[i]);
  s.NumeroRecordColonne = static_cast<int32_t>(records.size());
  for (size_t r = 0; r < records.size(); ++r) {
    Colonna& c = s.ArchivioColonne[r + 1];
    for (int i = 0; i < k; ++i) c.Numeri[i + 1] = static_cast<int16_t>(records[r].numbers[i]);
    c.Finale = records[r].finale;
  }
}

// Every k-subset of the prognostic in lexicographic order, each with `finale`.
std::vector<Record> allColumns(const std::vector<int>& prognostic, int k, int16_t finale = -1) {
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
Rows texts(const GrigliaGaranzie& g) {
  Rows out;
  for (const RigaGaranzia& r : g.rows) out.emplace_back(r.AmountText, r.PercentText);
  return out;
}

TEST(GuaranteesLayout, SelectsTheKindTheSystemGuarantees) {
  struct Case {
    int k, tipo, garanzia;
    bool ortogonale;
    int selezione;
  };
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
    loadSystem(c.k, c.tipo, upTo(9), {});
    sistemaCorrente().GaranziaOrtogonale = static_cast<int16_t>(c.garanzia);
    DisposizioneGaranzie d = Disposizione(sistemaCorrente());
    EXPECT_EQ(d.ortogonale, c.ortogonale) << c.k << "/" << c.tipo;
    EXPECT_EQ(d.selezione, c.selezione) << c.k << "/" << c.tipo;
  }
  loadSystem(5, 1, upTo(12), {});
  EXPECT_EQ(Disposizione(sistemaCorrente()).etic,
            "Winning percentages you get matching 5 of the 12 prognosticated numbers (any "
            "possible filters are considered verified).");
  loadSystem(6, -1, upTo(12), {});
  EXPECT_EQ(Disposizione(sistemaCorrente()).etic, "Orthogonal system winning percentages");
  EXPECT_EQ(std::string(kVociSorort[2]), "Treble  with 3 drawn");
}

TEST(GuaranteesConditioned, ReducedPairsByHand) {
  // Pairs over 1..4 reduced N-1: 1-2 and 3-4 are final.
  std::vector<Record> recs = allColumns(upTo(4), 2, 0);
  recs[0].finale = -1;
  recs[5].finale = -1;
  loadSystem(2, 1, upTo(4), recs);
  MemoryProgress bar;
  GrigliaGaranzie doubles = ElaboraCondizionato(1, sistemaCorrente(), bar);
  EXPECT_TRUE(doubles.computed);
  EXPECT_EQ(texts(doubles), (Rows{{"0", "66.67 %"}, {"1", "33.33 %"}}));
  EXPECT_EQ(bar.max(), 6);
  EXPECT_EQ(bar.peak, 6);
  EXPECT_EQ(bar.value(), 0);
  // Each pair shares two numbers in all with the two final columns.
  GrigliaGaranzie singles = ElaboraCondizionato(0, sistemaCorrente(), bar);
  EXPECT_EQ(texts(singles), (Rows{{"0", "0.00 %"}, {"1", "0.00 %"}, {"2", "100.00 %"}}));
  EXPECT_EQ(texts(ElaboraCondizionato(1, sistemaCorrente(), bar)), texts(doubles));
}

TEST(GuaranteesConditioned, CompleteSystemMatchingAllNumbersWinsOnce) {
  for (int k = 2; k <= 5; ++k) {
    loadSystem(k, 0, upTo(k + 3), allColumns(upTo(k + 3), k));
    MemoryProgress bar;
    EXPECT_EQ(texts(ElaboraCondizionato(k - 1, sistemaCorrente(), bar)),
              (Rows{{"0", "0.00 %"}, {"1", "100.00 %"}}))
        << k;
  }
}

TEST(GuaranteesConditioned, NoStoredRecordLeavesTheHeaderAndTheBar) {
  loadSystem(6, 1, upTo(10), {});
  MemoryProgress bar;
  GrigliaGaranzie g = ElaboraCondizionato(4, sistemaCorrente(), bar);
  EXPECT_FALSE(g.computed);
  EXPECT_TRUE(g.rows.empty());
  EXPECT_EQ(bar.maxSets, 0);
  EXPECT_EQ(bar.valueSets, 0);
}

TEST(GuaranteesOrthogonal, ThreesCoverOfFourNumbersByHand) {
  std::vector<Record> recs = allColumns(upTo(4), 3);
  recs[3].finale = 0;  // 2-3-4 was not chosen
  loadSystem(3, -1, upTo(4), recs);
  struct Case {
    int index;
    Rows rows;
  };
  const Case cases[] = {
      {0, {{"0", "0.00 %"}, {"1", "0.00 %"}, {"2", "75.00 %"}, {"3", "25.00 %"}}},
      {1, {{"0", "0.00 %"}, {"1", "50.00 %"}, {"2", "50.00 %"}}},
      {2, {{"0", "25.00 %"}, {"1", "75.00 %"}}},
      {3, {{"0", "100.00 %"}}},
  };
  for (const Case& c : cases) {
    MemoryProgress bar;
    bar.setValue(5);
    GrigliaGaranzie g = ElaboraOrtogonale(c.index, sistemaCorrente(), bar);
    EXPECT_EQ(texts(g), c.rows) << c.index;
    EXPECT_EQ(bar.value(), 0);
  }
}

TEST(GuaranteesOrthogonal, MismatchedPrognosticDoesNotFail) {
  std::vector<Record> recs = allColumns(upTo(4), 3);
  // A rejected Compute left two other numbers as the prognostic, then none.
  loadSystem(3, -1, {5, 9}, recs);
  MemoryProgress bar;
  EXPECT_EQ(texts(ElaboraOrtogonale(1, sistemaCorrente(), bar)), (Rows{{"0", "100.00 %"}}));
  GrigliaGaranzie none = ElaboraOrtogonale(2, sistemaCorrente(), bar);
  EXPECT_FALSE(none.computed);
  loadSystem(3, -1, {}, recs);
  EXPECT_FALSE(ElaboraOrtogonale(0, sistemaCorrente(), bar).computed);
  loadSystem(3, -1, upTo(4), {});
  EXPECT_EQ(texts(ElaboraOrtogonale(0, sistemaCorrente(), bar)), (Rows{{"0", "100.00 %"}}));
}

TEST(GuaranteesAmounts, BeyondTheCapacityAreShownNotDropped) {
  // Complete sixes over 14: every number lies in C(13,5) = 1287 columns, and every record shares
  // 6 x 1287 = 7722 numbers with the final columns in all.
  const std::vector<Record> recs = allColumns(upTo(14), 6);
  struct Case {
    int tipo, index;
    int64_t capacity, amount;
  };
  const Case cases[] = {{0, 0, 5000, 7722}, {-1, 0, 1000, 1287}};
  for (const Case& c : cases) {
    loadSystem(6, c.tipo, upTo(14), recs);
    MemoryProgress bar;
    GrigliaGaranzie g = c.tipo == -1 ? ElaboraOrtogonale(c.index, sistemaCorrente(), bar)
                                     : ElaboraCondizionato(c.index, sistemaCorrente(), bar);
    ASSERT_EQ(g.rows.size(), static_cast<size_t>(c.capacity + 2));
    EXPECT_EQ(g.largest, c.amount);
    EXPECT_EQ(g.rows[static_cast<size_t>(c.capacity)].PercentText, "0.00 %");
    EXPECT_EQ(g.rows.back().AmountText, std::to_string(c.amount));
    EXPECT_EQ(g.rows.back().PercentText, "100.00 %");
  }
}

// The program runs under the user's C locale; the "% win" texts keep their point all the same.
TEST(GuaranteesAmounts, PercentTextsDoNotFollowTheCLocale) {
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  const char* comma = nullptr;
  for (const char* name : {"de_DE.UTF-8", "it_IT.UTF-8", "fr_FR.UTF-8", "de_DE.utf8", "it_IT"})
    if ((comma = std::setlocale(LC_NUMERIC, name)) != nullptr) break;
  if (comma == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed";

  std::vector<Record> recs = allColumns(upTo(4), 2, 0);
  recs[0].finale = -1;
  recs[5].finale = -1;
  loadSystem(2, 1, upTo(4), recs);
  MemoryProgress bar;
  const Rows rows = texts(ElaboraCondizionato(1, sistemaCorrente(), bar));
  const std::string half = TestoPercentuale(12.5);
  std::setlocale(LC_NUMERIC, before.c_str());
  EXPECT_EQ(rows, (Rows{{"0", "66.67 %"}, {"1", "33.33 %"}}));
  EXPECT_EQ(half, "12.50 %");
}

// Random systems: a random part of the columns stored (the conditions), a random part of those
// final (the reduction or the cover), sometimes a prognostic changed since.
TEST(GuaranteesOracle, MatchesThePlainComputationOnRandomSystems) {
  std::mt19937 rng(7031);
  for (int round = 0; round < 80; ++round) {
    const int k = 2 + static_cast<int>(rng() % 5);
    const int P = k + 1 + static_cast<int>(rng() % (k <= 3 ? 14 : 6));
    std::vector<int> pool = upTo(42);
    std::shuffle(pool.begin(), pool.end(), rng);
    std::vector<int> prog(pool.begin(), pool.begin() + P);
    std::sort(prog.begin(), prog.end());
    std::vector<Record> recs;
    const unsigned keep = 1 + rng() % 4, final = 1 + rng() % 4;
    for (Record r : allColumns(prog, k, 0)) {
      if (rng() % keep != 0) continue;
      r.finale = rng() % final == 0 ? -1 : 0;
      recs.push_back(r);
    }
    const bool orthogonal = k >= 3 && rng() % 2 == 0;
    loadSystem(k, orthogonal ? -1 : static_cast<int>(rng() % k), prog, recs);
    if (rng() % 5 == 0) {  // a rejected Compute replaced the prognostic
      SistemaCorrente& s = sistemaCorrente();
      s.NumeroPronostici = static_cast<int16_t>(rng() % 12);
      for (int i = 1; i <= s.NumeroPronostici; ++i) s.Pronostico[i] = static_cast<int16_t>(3 * i);
    }
    SCOPED_TRACE(testing::Message() << "round " << round << " k=" << k << " P=" << P);
    MemoryProgress bar;
    if (orthogonal) {
      const int index = static_cast<int>(rng() % 4);
      GrigliaGaranzie got = ElaboraOrtogonale(index, sistemaCorrente(), bar);
      oracle::PlainGrid want = oracle::plainOrthogonal(index + 1, sistemaCorrente());
      EXPECT_EQ(got.computed, want.computed);
      EXPECT_EQ(got.divisor, want.divisor);
      EXPECT_EQ(texts(got), want.rows);
    } else {
      const int index = static_cast<int>(rng() % 5);
      GrigliaGaranzie got = ElaboraCondizionato(index, sistemaCorrente(), bar);
      oracle::PlainGrid want = oracle::plainConditioned(index + 1, sistemaCorrente());
      EXPECT_EQ(got.computed, want.computed);
      EXPECT_EQ(got.divisor, want.divisor);
      EXPECT_EQ(texts(got), want.rows);
    }
  }
}

}  // namespace
}  // namespace kp::systems
