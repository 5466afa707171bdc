#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "build_oracle.h"
#include "build_support.h"

namespace kp::systems {
namespace {

using namespace testing;

// Random condition rows for every kind, within the values the window offers (and a few beyond).
void randomConditions(std::mt19937& rng, int k) {
  Condizioni& c = condizioni();
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto rows = [&](auto& table, int most, auto fill) {
    table.Numero = static_cast<int16_t>(pick(1, most));
    for (int r = 1; r <= table.Numero; ++r) fill(table.Righe[r]);
  };
  const int maxSum = 42 * k;
  rows(c.CondSomme, 4, [&](int16_t* row) {
    row[0] = static_cast<int16_t>(pick(k, maxSum));
    row[1] = static_cast<int16_t>(row[0] + pick(-5, 60));
  });
  rows(c.CondPariDispari, 3, [&](int16_t* row) {
    row[0] = static_cast<int16_t>(pick(0, k));
    row[1] = static_cast<int16_t>(pick(0, 5) == 0 ? pick(0, 6) : k - row[0]);
  });
  rows(c.CondDistanza, 3, [&](int16_t* row) { row[0] = static_cast<int16_t>(pick(1, 12)); });
  rows(c.CondInterruzioni, 2, [&](int16_t* row) { row[0] = static_cast<int16_t>(pick(0, k - 1)); });
  auto formula = [&](int16_t* row, int blocks) {
    for (int b = 0; b < blocks; ++b)
      row[b] = static_cast<int16_t>(pick(0, 2) == 0 ? pick(0, std::min(k, 3)) : -1);
  };
  rows(c.CondFormula6, 4, [&](int16_t* row) { formula(row, 7); });
  rows(c.CondFormula7, 4, [&](int16_t* row) { formula(row, 6); });
  rows(c.CondFormula14, 4, [&](int16_t* row) { formula(row, 3); });
  rows(c.CondConsecutivi, 2, [&](int16_t* row) { row[0] = static_cast<int16_t>(pick(0, k - 1)); });
  rows(c.CondSimmetrie, 2, [&](int16_t* row) { row[0] = static_cast<int16_t>(pick(0, 2)); });
  rows(c.CondParalleli, 2, [&](int16_t* row) { row[0] = static_cast<int16_t>(pick(0, 2)); });
  rows(c.CondNumCons, 2, [&](int16_t* row) { row[0] = static_cast<int16_t>(pick(1, k)); });
  auto groups = [&](TabellaGruppi& g) {
    g.Numero = static_cast<int16_t>(pick(1, 3));
    for (int i = 1; i <= g.Numero; ++i) {
      g.NumeroNumeri[i] = 0;
      for (int n = 1; n <= 42; ++n)
        if (pick(0, 3) == 0) g.Numeri[i][++g.NumeroNumeri[i]] = static_cast<int16_t>(n);
      g.NumeroPresenze[i] = 0;
      for (int p = 0; p <= 6 && g.NumeroPresenze[i] < 6; ++p)
        if (pick(0, 2) == 0) g.Presenze[i][++g.NumeroPresenze[i]] = static_cast<int16_t>(p);
    }
  };
  groups(c.GruppiAnd);
  groups(c.GruppiOr);
  for (int n = 1; n <= 42; ++n) c.SceltaFissi[n] = 0;
  const int fixed = pick(0, 2);
  for (int f = 0; f < fixed; ++f) {
    const int n = pick(1, 42);
    if (c.NumeriScelti[n] == 1 || pick(0, 4) == 0) c.SceltaFissi[n] = 1;
  }
}

TEST(BuildOracle, FastEngineMatchesTheStraightforwardBuild) {
  std::mt19937 rng(20240611);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int round = 0; round < 48; ++round) {
    resetAll();
    const int k = pick(2, 6);
    const int maxP = k >= 5 ? 18 : (k == 4 ? 24 : 42);
    const int P = pick(0, 7) == 0 ? k : pick(k + 1, maxP);  // a few too small on purpose
    std::vector<int> all(42);
    for (int n = 0; n < 42; ++n) all[n] = n + 1;
    std::shuffle(all.begin(), all.end(), rng);
    for (int i = 0; i < P; ++i) condizioni().NumeriScelti[all[i]] = 1;
    randomConditions(rng, k);
    OnBoxes on{};
    for (auto& box : on) box = static_cast<OnBox>(pick(0, 3) == 0 ? 1 : pick(0, 2) == 0 ? 2 : 0);
    // Half of the rounds with no more than two kinds, so that something passes under AND.
    if (round % 2 == 0) {
      on = {};
      on[pick(0, 13)] = OnBox::Checked;
      on[pick(0, 13)] = OnBox::Checked;
    }
    const int type = pick(0, 7) == 0 ? (pick(0, 1) == 0 ? -1 : k) : pick(0, k - 1);
    const int relation = pick(0, 9) == 0 ? -1 : pick(0, 3);
    const RichiestaSviluppo req = request(k, type, relation, on);
    SCOPED_TRACE("round " + std::to_string(round) + " k " + std::to_string(k) + " P " +
                 std::to_string(P) + " type " + std::to_string(type) + " relation " +
                 std::to_string(relation));

    RecordingMessages oracleMsgs, fastMsgs;
    oracle::RecordingProgress oracleBar, fastBar;
    const oracle::Result expected = oracle::build(req, oracleMsgs, oracleBar);
    const EtichetteColonne labels = SviluppaSistema(req, fastMsgs, fastBar);

    EXPECT_EQ(labels.LabTotali, expected.labels.LabTotali);
    EXPECT_EQ(labels.LabCondizionate, expected.labels.LabCondizionate);
    EXPECT_EQ(labels.LabRidotte, expected.labels.LabRidotte);
    ASSERT_EQ(fastMsgs.shown.size(), oracleMsgs.shown.size());
    for (size_t i = 0; i < fastMsgs.shown.size(); ++i)
      EXPECT_EQ(fastMsgs.shown[i].text, oracleMsgs.shown[i].text);
    EXPECT_EQ(fastBar.events, oracleBar.events);
    if (!expected.built) continue;
    const SistemaCorrente& s = sistemaCorrente();
    EXPECT_EQ(s.ColonneTotali, expected.totali);
    ASSERT_EQ(s.ColonneCondizionate, expected.condizionate);
    EXPECT_EQ(s.NumeroRecordColonne, expected.condizionate);
    EXPECT_EQ(s.ColonneFinali, expected.finali);
    for (int r = 1; r <= expected.condizionate; ++r) {
      const Colonna& got = s.ArchivioColonne[r];
      const Colonna& want = expected.columns[r - 1];
      for (int j = 1; j <= k; ++j) ASSERT_EQ(got.Numeri[j], want.Numeri[j]) << "record " << r;
      ASSERT_EQ(got.Finale, want.Finale) << "record " << r;
    }
  }
}

// The reduction alone on larger stores: every type, sizes 3..6, no condition.
TEST(ReductionOracle, FastReductionKeepsTheSameColumns) {
  std::mt19937 rng(77);
  struct Case {
    int k, P;
  };
  for (Case c : {Case{3, 30}, Case{4, 20}, Case{5, 16}, Case{6, 14}, Case{6, 12}}) {
    for (int type = 1; type < c.k; ++type) {
      resetAll();
      std::vector<int> all(42);
      for (int n = 0; n < 42; ++n) all[n] = n + 1;
      std::shuffle(all.begin(), all.end(), rng);
      for (int i = 0; i < c.P; ++i) condizioni().NumeriScelti[all[i]] = 1;
      const RichiestaSviluppo req = request(c.k, type, RelAnd);
      RecordingMessages msgs;
      MemoryProgress bar;
      MemoryProgress oracleBar;
      const oracle::Result expected = oracle::build(req, msgs, oracleBar);
      const EtichetteColonne labels = SviluppaSistema(req, msgs, bar);
      SCOPED_TRACE("k " + std::to_string(c.k) + " type " + std::to_string(type));
      EXPECT_EQ(labels.LabRidotte, expected.labels.LabRidotte);
      const SistemaCorrente& s = sistemaCorrente();
      int differing = 0;
      for (int r = 1; r <= expected.condizionate; ++r)
        differing += s.ArchivioColonne[r].Finale != expected.columns[r - 1].Finale;
      EXPECT_EQ(differing, 0);
    }
  }
}

}  // namespace
}  // namespace kp::systems

namespace kp::systems {
namespace {

using namespace testing;

// The store fills among columns a condition partly rejects: the enumeration stops at the same
// column, with the same counts, message and records as the plain build.
TEST(BuildOracle, StoreLimitUnderAConditionStopsAtTheSameColumn) {
  struct Case {
    int relation;
    TipoCondizione kind;
  };
  for (Case c : {Case{RelNot, TipoCondizione::Sums}, Case{RelOr, TipoCondizione::Simmetries},
                 Case{RelXor, TipoCondizione::EvenOdd}}) {
    SCOPED_TRACE("relation " + std::to_string(c.relation));
    resetAll();
    markFirst(42);
    Condizioni& cond = condizioni();
    cond.CondSomme.Numero = 1;
    cond.CondSomme.Righe[1][0] = 100;
    cond.CondSomme.Righe[1][1] = 110;
    cond.CondSimmetrie.Numero = 1;
    cond.CondSimmetrie.Righe[1][0] = 0;
    cond.CondPariDispari.Numero = 2;
    cond.CondPariDispari.Righe[1][0] = 3;
    cond.CondPariDispari.Righe[1][1] = 3;
    cond.CondPariDispari.Righe[2][0] = 2;
    cond.CondPariDispari.Righe[2][1] = 4;
    const RichiestaSviluppo req = request(6, 0, c.relation, boxes({c.kind}));

    RecordingMessages oracleMsgs, fastMsgs;
    MemoryProgress oracleBar, fastBar;
    const oracle::Result expected = oracle::build(req, oracleMsgs, oracleBar);
    const EtichetteColonne labels = SviluppaSistema(req, fastMsgs, fastBar);

    ASSERT_EQ(expected.condizionate, CapacitaArchivio);
    ASSERT_EQ(oracleMsgs.shown.size(), 1u);
    ASSERT_EQ(fastMsgs.shown.size(), 1u);
    EXPECT_EQ(fastMsgs.shown[0].text, oracleMsgs.shown[0].text);
    EXPECT_EQ(labels.LabTotali, expected.labels.LabTotali);
    EXPECT_EQ(labels.LabCondizionate, expected.labels.LabCondizionate);
    const SistemaCorrente& s = sistemaCorrente();
    int differing = 0;
    for (int r = 1; r <= expected.condizionate; ++r)
      for (int j = 1; j <= 6; ++j)
        differing += s.ArchivioColonne[r].Numeri[j] != expected.columns[r - 1].Numeri[j];
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
}  // namespace kp::systems
