/*
 * Runs SviluppaSistema and the plain build on the same request and conditions, then compares
 * labels, messages, progress and stored records. One test draws whole requests at random, one
 * concentrates on the reduction and one on the store limit. Fixed seeds make every run repeat the
 * same cases. Each test keeps one SystemState across its cases, so the conditions are cleared
 * before each case is set up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include "build_oracle.h"
#include "build_support.h"

namespace kp::systems {
namespace {

using namespace testing;

// Random condition rows for every kind, within the values the window offers (and a few beyond).
void randomConditions(Condizioni& c, std::mt19937& rng, int k) {
  // Every draw advances the shared generator, so adding, removing or reordering one changes all
  // the cases after it.
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto rows = [&](auto& table, int most, auto fill) {
    // Each table gets at least one row, so a checked kind always has something to compare with.
    table.count = static_cast<int16_t>(pick(1, most));
    for (int r = 1; r <= table.count; ++r) fill(table.rows[r]);
  };
  const int maxSum = 42 * k;
  rows(c.CondSomme, 4, [&](int16_t* row) {
    row[0] = static_cast<int16_t>(pick(k, maxSum));
    // The offset may be negative, giving a range whose upper bound is below its lower one, which
    // no sum satisfies.
    row[1] = static_cast<int16_t>(row[0] + pick(-5, 60));
  });
  rows(c.CondPariDispari, 3, [&](int16_t* row) {
    row[0] = static_cast<int16_t>(pick(0, k));
    // Usually the odd count completes the even one to k. One time in six it is drawn freely, so
    // the row may be impossible to satisfy.
    row[1] = static_cast<int16_t>(pick(0, 5) == 0 ? pick(0, 6) : k - row[0]);
  });
  rows(c.CondDistanza, 3, [&](int16_t* row) { row[0] = static_cast<int16_t>(pick(1, 12)); });
  rows(c.CondInterruzioni, 2, [&](int16_t* row) { row[0] = static_cast<int16_t>(pick(0, k - 1)); });
  auto formula = [&](int16_t* row, int blocks) {
    // Two blocks in three are left at -1 on average, so rows stay loose enough to match, and some
    // rows constrain nothing.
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
  auto groups = [&](GroupTable& g) {
    g.count = static_cast<int16_t>(pick(1, 3));
    for (int i = 1; i <= g.count; ++i) {
      g.numberCount[i] = 0;
      // Each number joins with a chance of one in four. The group may stay empty, and then every
      // column has 0 presences in it.
      for (int n = 1; n <= 42; ++n)
        if (pick(0, 3) == 0) g.numbers[i][++g.numberCount[i]] = static_cast<int16_t>(n);
      g.presenceCount[i] = 0;
      // There are seven possible presences, 0 to 6, but at most six are stored.
      for (int p = 0; p <= 6 && g.presenceCount[i] < 6; ++p)
        if (pick(0, 2) == 0) g.presences[i][++g.presenceCount[i]] = static_cast<int16_t>(p);
    }
  };
  groups(c.GruppiAnd);
  groups(c.GruppiOr);
  for (int n = 1; n <= 42; ++n) c.SceltaFissi[n] = 0;
  const int fixed = pick(0, 2);
  for (int f = 0; f < fixed; ++f) {
    const int n = pick(1, 42);
    // A number that is not marked still gets fixed one time in five. No column can hold it, so a
    // checked Fixed then rejects them all.
    if (c.NumeriScelti[n] == 1 || pick(0, 4) == 0) c.SceltaFissi[n] = 1;
  }
}

// The shown texts, in order.
std::vector<std::string> texts(const RecordingMessages& m) {
  std::vector<std::string> out;
  for (const auto& shown : m.shown) out.push_back(shown.text);
  return out;
}

TEST(BuildOracle, FastEngineMatchesTheStraightforwardBuild) {
  std::mt19937 rng(20240611);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto state = std::make_unique<SystemState>();
  Condizioni& c = state->conditions();
  // The rounds also test that a build does not depend on what the previous one left in the shared
  // state.
  for (int round = 0; round < 48; ++round) {
    c = Condizioni{};
    const int k = pick(2, 6);
    // The limits bound the plain build, whose reduction compares pairs of columns: C(18,6) is
    // 18,564, C(24,4) is 10,626 and C(42,3) is 11,480.
    const int maxP = k >= 5 ? 18 : (k == 4 ? 24 : 42);
    // One round in eight has exactly k numbers, one short of what a build needs.
    const int P = pick(0, 7) == 0 ? k : pick(k + 1, maxP);  // a few too small on purpose
    std::vector<int> all(42);
    for (int n = 0; n < 42; ++n) all[n] = n + 1;
    std::shuffle(all.begin(), all.end(), rng);
    for (int i = 0; i < P; ++i) c.NumeriScelti[all[i]] = 1;
    randomConditions(c, rng, k);
    OnBoxes on{};
    // A box gets 1 a quarter of the time, 2 a quarter and 0 otherwise. The oracle takes only
    // Checked as on, so the other states must have no effect.
    for (auto& box : on) box = static_cast<OnBox>(pick(0, 3) == 0 ? 1 : pick(0, 2) == 0 ? 2 : 0);
    // Half of the rounds with no more than two kinds, so that something passes under AND.
    if (round % 2 == 0) {
      on = {};
      // The two picks may coincide, leaving a single kind checked.
      on[pick(0, 13)] = OnBox::Checked;
      on[pick(0, 13)] = OnBox::Checked;
    }
    // One round in eight asks for -1 or k, both refused. The ordinary range reaches 5 for sixes,
    // which is refused as well.
    const int type = pick(0, 7) == 0 ? (pick(0, 1) == 0 ? -1 : k) : pick(0, k - 1);
    // -1 stands for no valid relation: the build still runs, but no column is accepted.
    const int relation = pick(0, 9) == 0 ? -1 : pick(0, 3);
    const ConditionedRequest req = request(k, type, relation, on);
    SCOPED_TRACE("round " + std::to_string(round) + " k " + std::to_string(k) + " P " +
                 std::to_string(P) + " type " + std::to_string(type) + " relation " +
                 std::to_string(relation));

    RecordingMessages oracleMsgs, fastMsgs;
    oracle::RecordingProgress oracleBar, fastBar;
    // The oracle takes the conditions as const and runs first, so the engine starts from the same
    // tables.
    const oracle::Result expected = oracle::build(req, c, oracleMsgs, oracleBar);
    const ConditionedResult got = SviluppaSistema(req, *state, fastMsgs, fastBar);

    EXPECT_EQ(got.LabTotali, expected.LabTotali);
    EXPECT_EQ(got.LabCondizionate, expected.LabCondizionate);
    EXPECT_EQ(got.LabRidotte, expected.LabRidotte);
    EXPECT_EQ(texts(fastMsgs), expected.messages);
    EXPECT_EQ(got.message, expected.messages.empty() ? "" : expected.messages.back());
    // Compares the whole sequence of maxima and values, not just where the bar ends.
    EXPECT_EQ(fastBar.events, oracleBar.events);
    EXPECT_EQ(builtSystem(got.status), expected.built);
    const SistemaCorrente& s = state->current();
    // Checked for refused rounds too, because the marked numbers are taken over before the request
    // is refused.
    ASSERT_EQ(s.NumeroPronostici, static_cast<int>(expected.prognostic.size()));
    for (int i = 1; i <= s.NumeroPronostici; ++i)
      EXPECT_EQ(s.Pronostico[i], expected.prognostic[i - 1]);
    // After a refusal the state may still hold an earlier round's system, so its records say
    // nothing about this round.
    if (!expected.built) continue;
    EXPECT_EQ(s.ColonneTotali, expected.totali);
    // Stops the test on a mismatch, since the record loop below takes its length from this count.
    ASSERT_EQ(s.ColonneCondizionate, expected.condizionate);
    EXPECT_EQ(s.NumeroRecordColonne, expected.condizionate);
    EXPECT_EQ(s.ColonneFinali, expected.finali);
    for (int r = 1; r <= expected.condizionate; ++r) {
      const Colonna& have = s.ArchivioColonne[r];
      const Colonna& want = expected.columns[r - 1];
      for (int j = 1; j <= k; ++j) ASSERT_EQ(have.Numeri[j], want.Numeri[j]) << "record " << r;
      ASSERT_EQ(have.Finale, want.Finale) << "record " << r;
    }
  }
}

// The reduction alone on larger stores: every type, sizes 3..6, no condition.
TEST(ReductionOracle, FastReductionKeepsTheSameColumns) {
  std::mt19937 rng(77);
  struct Case {
    int k, P;
  };
  auto state = std::make_unique<SystemState>();
  // Without a condition every combination is stored: C(30,3) is 4,060, C(20,4) 4,845, C(16,5)
  // 4,368, C(14,6) 3,003 and C(12,6) 924.
  for (Case t : {Case{3, 30}, Case{4, 20}, Case{5, 16}, Case{6, 14}, Case{6, 12}}) {
    // Type 0 is skipped because it runs no reduction.
    for (int type = 1; type < t.k; ++type) {
      Condizioni& c = state->conditions();
      c = Condizioni{};
      std::vector<int> all(42);
      for (int n = 0; n < 42; ++n) all[n] = n + 1;
      std::shuffle(all.begin(), all.end(), rng);
      for (int i = 0; i < t.P; ++i) c.NumeriScelti[all[i]] = 1;
      const ConditionedRequest req = request(t.k, type, RelAnd);
      RecordingMessages msgs;
      MemoryProgress bar, oracleBar;
      const oracle::Result expected = oracle::build(req, c, msgs, oracleBar);
      const ConditionedResult got = SviluppaSistema(req, *state, msgs, bar);
      SCOPED_TRACE("k " + std::to_string(t.k) + " type " + std::to_string(type));
      EXPECT_EQ(got.LabRidotte, expected.LabRidotte);
      const SistemaCorrente& s = state->current();
      // Differences are counted and checked once, so a broad mismatch gives one failure instead of
      // thousands.
      int differing = 0;
      for (int r = 1; r <= expected.condizionate; ++r)
        differing += s.ArchivioColonne[r].Finale != expected.columns[r - 1].Finale;
      EXPECT_EQ(differing, 0);
    }
  }
}

// The store fills among columns a condition partly rejects: the enumeration stops at the same
// column, with the same counts, message and records as the plain build.
TEST(BuildOracle, StoreLimitUnderAConditionStopsAtTheSameColumn) {
  struct Case {
    int relation;
    TipoCondizione kind;
  };
  auto state = std::make_unique<SystemState>();
  // With a single kind checked, OR and XOR both keep the columns that satisfy it, and NOT keeps
  // those that do not.
  for (Case t : {Case{RelNot, TipoCondizione::Sums}, Case{RelOr, TipoCondizione::Simmetries},
                 Case{RelXor, TipoCondizione::EvenOdd}}) {
    SCOPED_TRACE("relation " + std::to_string(t.relation));
    Condizioni& c = state->conditions();
    c = Condizioni{};
    // All 42 numbers give 5,245,786 sixes, enough for the accepted ones to reach the store limit
    // even after the filter.
    markFirst(c, 42);
    c.CondSomme.count = 1;
    c.CondSomme.rows[1][0] = 100;
    c.CondSomme.rows[1][1] = 110;
    c.CondSimmetrie.count = 1;
    c.CondSimmetrie.rows[1][0] = 0;
    c.CondPariDispari.count = 2;
    c.CondPariDispari.rows[1][0] = 3;
    c.CondPariDispari.rows[1][1] = 3;
    c.CondPariDispari.rows[2][0] = 2;
    c.CondPariDispari.rows[2][1] = 4;
    const ConditionedRequest req = request(6, 0, t.relation, boxes({t.kind}));

    RecordingMessages oracleMsgs, fastMsgs;
    MemoryProgress oracleBar, fastBar;
    const oracle::Result expected = oracle::build(req, c, oracleMsgs, oracleBar);
    const ConditionedResult got = SviluppaSistema(req, *state, fastMsgs, fastBar);

    // Makes sure the case really fills the store; otherwise the comparisons below would not
    // exercise the limit.
    ASSERT_EQ(expected.condizionate, CapacitaArchivio);
    ASSERT_EQ(expected.messages.size(), 1u);
    EXPECT_EQ(texts(fastMsgs), expected.messages);
    EXPECT_EQ(got.status, BuildStatus::StoreFull);
    // The total includes rejected columns, so equal totals show that both builds stopped at the
    // same point of the enumeration.
    EXPECT_EQ(got.LabTotali, expected.LabTotali);
    EXPECT_EQ(got.LabCondizionate, expected.LabCondizionate);
    const SistemaCorrente& s = state->current();
    int differing = 0;
    for (int r = 1; r <= expected.condizionate; ++r)
      for (int j = 1; j <= 6; ++j)
        differing += s.ArchivioColonne[r].Numeri[j] != expected.columns[r - 1].Numeri[j];
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
}  // namespace kp::systems
