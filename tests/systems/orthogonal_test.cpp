/*
 * Checks the orthogonal builder against hand-worked results and against the plain cover of the
 * oracle. A test turns numbers, a set size k and a guarantee g into a request, runs it on the
 * fixture's state, and reads the outcome from the returned labels, the current system, the
 * observer's counts, the recorded messages and the progress bar. Guarantee g means that any g + 2
 * prognostic numbers lie together in some final column, so the oracle is called with t = g + 2.
 * Tests running several requests must reset what they count between runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "build_support.h"
#include "orthogonal_oracle.h"
#include "systems/ortogonale.h"

namespace kp::systems {
namespace {

class OrthogonalTest : public ::testing::Test {
 protected:
  // A new state drops the system of the run before. Assigning to the observer zeroes its counts
  // but keeps its address, so the pointer just registered still holds. Messages and bar are not
  // reset here, which is why loops that call SetUp again clear or replace them too.
  void SetUp() override {
    state = std::make_unique<SystemState>();
    state->setObserver(&observer);
    observer = {};
  }

  // The array is indexed by the number itself, so the order and any repeats in the list are lost:
  // {4, 2, 2} asks for the same system as {2, 4}.
  static OrthogonalRequest choice(const std::vector<int>& numbers, int k, int g) {
    OrthogonalRequest c;
    for (int n : numbers) c.NumeriSceltiOrtogonali[n] = 1;
    c.k = k;
    c.TipoSviluppo = g;
    return c;
  }
  OrthogonalResult compute(const OrthogonalRequest& c) {
    return SviluppaOrtogonale(c, *state, msgs, bar);
  }
  static std::vector<int> firstNumbers(int count) {
    std::vector<int> v;
    for (int i = 1; i <= count; ++i) v.push_back(i);
    return v;
  }

  std::unique_ptr<SystemState> state;
  testing::CountingObserver observer;
  RecordingMessages msgs;
  MemoryProgress bar;
};

TEST_F(OrthogonalTest, ThreesOverFourNumbersCoverEveryPairWithThreeColumns) {
  const OrthogonalResult labels = compute(choice({1, 2, 3, 4}, 3, 0));

  EXPECT_EQ(observer.viewsClosed, 1);
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(labels.status, BuildStatus::Built);
  EXPECT_EQ(labels.LabIniziali, "4");
  EXPECT_EQ(labels.LabFinali, "3");
  const SistemaCorrente& s = state->current();
  // The 6 pairs of 1..4 are the target. Pass one takes columns with 3 new pairs: 1 2 3 covers 12,
  // 13 and 23. Pass two wants 2: 1 2 4 adds 14 and 24. Pass three wants 1: 1 3 4 adds 34, the last
  // pair, so 2 3 4 keeps Finale 0.
  const int expected[4][4] = {{1, 2, 3, -1}, {1, 2, 4, -1}, {1, 3, 4, -1}, {2, 3, 4, 0}};
  for (int r = 0; r < 4; ++r) {
    const Colonna& col = s.ArchivioColonne[r + 1];
    EXPECT_EQ(col.Numeri[1], expected[r][0]);
    EXPECT_EQ(col.Numeri[2], expected[r][1]);
    EXPECT_EQ(col.Numeri[3], expected[r][2]);
    EXPECT_EQ(col.Finale, expected[r][3]) << "record " << r + 1;
  }
  EXPECT_TRUE(s.isOrthogonal());
  EXPECT_EQ(s.TipoSistema, SystemKind::Orthogonal);
  EXPECT_EQ(s.GaranziaOrtogonale, 0);
  EXPECT_EQ(s.ColonneTotali, 4);
  EXPECT_EQ(s.ColonneFinali, 3);
  EXPECT_EQ(s.ColonneCondizionate, 0);
  EXPECT_EQ(s.NumeroRecordColonne, 4);
  EXPECT_EQ(s.DimensioneColonne, 3);
  EXPECT_EQ(observer.enabled, 1);
  // Cover: level 3 over 4 records; it ends on record 3 of the third pass.
  EXPECT_EQ(bar.max(), 12);
  // Two whole passes of 4 records and 3 records of the third make 11, one short of the maximum
  // because the cover stops at its last pair. The bar is back at 0 afterwards.
  EXPECT_EQ(bar.peak, 11);
  EXPECT_EQ(bar.value(), 0);
}

TEST_F(OrthogonalTest, RejectedChoicesLeaveThePreviousSystem) {
  struct Case {
    int marked, k, g;
    const char* text;
  };
  // The first three break the rule that g + 2 must be smaller than k, with enough numbers marked;
  // the last three mark fewer than k + 1 numbers with a guarantee that fits. No row breaks both,
  // so each message has a single cause.
  const Case cases[] = {
      {5, 3, 1, "The development in \"Set of three\" is not compatible with the entered guarantee"},
      {5, 3, 2, "The development in \"Set of three\" is not compatible with the entered guarantee"},
      {8, 4, 2, "The development in \"Set of four\" is not compatible with the entered guarantee"},
      {3, 3, 0, "At least 4 prognostics are needed for development in \"Set of three\""},
      {6, 6, 2, "At least 7 prognostics are needed for development in \"Set of six\""},
      {0, 5, 0, "At least 6 prognostics are needed for development in \"Set of five\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    msgs.shown.clear();
    SistemaCorrente& s = state->current();
    // Values no build would give here, so that a field the rejected request has written shows up.
    s.ColonneTotali = 77;
    s.ColonneFinali = 7;
    s.NumeroRecordColonne = 77;
    s.TipoSistema = SystemKind::ReducedN2;
    const OrthogonalResult labels = compute(choice(firstNumbers(c.marked), c.k, c.g));
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, c.text);
    EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Information);
    EXPECT_EQ(labels.message, c.text);
    EXPECT_FALSE(builtSystem(labels.status));
    EXPECT_EQ(labels.LabIniziali, "");
    EXPECT_EQ(labels.LabFinali, "");
    EXPECT_EQ(s.NumeroPronostici, c.marked) << "the prognostic is replaced all the same";
    EXPECT_EQ(s.ColonneTotali, 77);
    EXPECT_EQ(s.ColonneFinali, 7);
    EXPECT_EQ(s.NumeroRecordColonne, 77);
    EXPECT_EQ(s.TipoSistema, SystemKind::ReducedN2);
    EXPECT_EQ(observer.enabled, 0);
    // A rejection comes after the views are closed and the prognostic is replaced, but before the
    // new system is enabled.
    EXPECT_EQ(observer.viewsClosed, 1);
  }
}

// Unlike the rejections above, these requests are refused before anything happens: no message, no
// closed view, and the prognostic still empty although ten numbers were marked.
TEST_F(OrthogonalTest, ASizeOrGuaranteeNoWindowOffersChangesNothing) {
  struct Case {
    int k, g;
  };
  for (Case c : {Case{2, 0}, Case{7, 0}, Case{6, -1}, Case{6, 3}}) {
    const OrthogonalResult result = compute(choice(firstNumbers(10), c.k, c.g));
    EXPECT_EQ(result.status, BuildStatus::InvalidRequest) << c.k << " " << c.g;
  }
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(state->current().NumeroPronostici, 0);
  EXPECT_EQ(observer.enabled + observer.viewsClosed, 0);
}

TEST_F(OrthogonalTest, SixesOverThirtyFiveNumbersStopAtTheStoreLimit) {
  // 35 numbers give 1,623,160 sixes, more than the store's 1,344,905 records. The system is left
  // empty, with its counts at 0, yet it is already orthogonal with the new guarantee: the previous
  // system is not kept.
  const OrthogonalResult labels = compute(choice(firstNumbers(35), 6, 2));
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "Too many columns or insufficient memory. Givin'up");
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(labels.status, BuildStatus::StoreFull);
  EXPECT_EQ(labels.message, "Too many columns or insufficient memory. Givin'up");
  EXPECT_EQ(labels.LabIniziali, "0");
  EXPECT_EQ(labels.LabFinali, "0");
  const SistemaCorrente& s = state->current();
  EXPECT_EQ(s.NumeroRecordColonne, 0);
  EXPECT_EQ(s.ColonneTotali, 0);
  EXPECT_EQ(s.ColonneFinali, 0);
  EXPECT_TRUE(s.isOrthogonal());
  EXPECT_EQ(s.GaranziaOrtogonale, 2);
  EXPECT_EQ(observer.enabled, 1);
  EXPECT_EQ(bar.value(), 0);
  // The stopped enumeration filled the whole store: its last record is the 1,344,905th six.
  const Colonna& last = s.ArchivioColonne[CapacitaArchivio];
  // The sixes starting with 1 to 8 number 1,327,150, and those starting 9 10 another 12,650, which
  // leaves 5,105. Going on the same way, 4 are left after the sixes up to 9 11 15 18, and the
  // fourth that starts 9 11 15 19 ends in 20 24.
  const int expected[6] = {9, 11, 15, 19, 20, 24};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(last.Numeri[i + 1], expected[i]);
  EXPECT_EQ(last.Finale, 0);
}

// The other side of the limit: 34 numbers give 1,344,904 sixes, one fewer than the store holds.
TEST_F(OrthogonalTest, SixesOverThirtyFourNumbersFitTheStore) {
  const OrthogonalResult labels = compute(choice(firstNumbers(34), 6, 0));
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(labels.LabIniziali, "1344904");
  EXPECT_EQ(state->current().NumeroRecordColonne, 1344904);
}

// Every t numbers of the prognostic lie together in some final column.
void expectEveryTSubsetCovered(const SistemaCorrente& s, const std::vector<int16_t>& prog,
                               int k, int t) {
  // A set, because the same t numbers may lie in several final columns. Columns are ascending, so
  // equal subsets come out as equal vectors. Comparing sizes is enough as long as the columns hold
  // prognostic numbers only.
  std::set<std::vector<int16_t>> covered;
  for (int32_t r = 1; r <= s.NumeroRecordColonne; ++r) {
    const Colonna& c = s.ArchivioColonne[r];
    if (!c.Finale) continue;
    for (int mask = 0; mask < (1 << k); ++mask) {
      if (__builtin_popcount(mask) != t) continue;
      std::vector<int16_t> sub;
      for (int i = 0; i < k; ++i)
        if (mask & (1 << i)) sub.push_back(c.Numeri[i + 1]);
      covered.insert(sub);
    }
  }
  const size_t P = prog.size();
  size_t expected = 1;
  // Each division is exact, since the value after step i is the binomial of P over i + 1: for P =
  // 6 and t = 3 it goes 6, 15, 20.
  for (int i = 0; i < t; ++i) expected = expected * (P - i) / (i + 1);
  EXPECT_EQ(covered.size(), expected);
}

TEST_F(OrthogonalTest, MatchesThePlainCoverOnRandomPrognostics) {
  std::mt19937 rng(20240611);
  for (int round = 0; round < 60; ++round) {
    const int k = 3 + static_cast<int>(rng() % 4);
    // Keeps g + 2 below k: sets of three get only 0, sets of four 0 or 1, larger ones 0 to 2.
    const int g = static_cast<int>(rng() % static_cast<unsigned>(std::min(k - 2, 3)));
    const int maxP = k == 3 ? 30 : k == 4 ? 22 : k == 5 ? 18 : 16;
    // From k + 1, the fewest numbers the builder takes, up to maxP.
    const int P = k + 1 + static_cast<int>(rng() % static_cast<unsigned>(maxP - k));
    std::vector<int> pool = firstNumbers(42);
    std::shuffle(pool.begin(), pool.end(), rng);
    pool.resize(P);
    // The oracle enumerates in the order given, while the request knows only ascending numbers, so
    // the records would not line up without this sort.
    std::sort(pool.begin(), pool.end());
    std::vector<int16_t> prog(pool.begin(), pool.end());

    SetUp();
    bar = MemoryProgress();
    const OrthogonalResult labels = compute(choice(pool, k, g));
    oracle::CoverResult want = oracle::orthogonalCover(prog, k, g + 2);

    const SistemaCorrente& s = state->current();
    const int32_t n = static_cast<int32_t>(want.records.size()) - 1;
    SCOPED_TRACE(::testing::Message() << "k=" << k << " g=" << g << " P=" << P);
    ASSERT_EQ(s.NumeroRecordColonne, n);
    EXPECT_EQ(labels.LabIniziali, std::to_string(n));
    EXPECT_EQ(labels.LabFinali, std::to_string(want.ColonneFinali));
    EXPECT_EQ(s.ColonneFinali, want.ColonneFinali);
    int mismatches = 0;
    for (int32_t r = 1; r <= n; ++r) {
      const Colonna& got = s.ArchivioColonne[r];
      bool same = got.Finale == want.records[r].Finale;
      for (int i = 1; i <= k; ++i) same = same && got.Numeri[i] == want.records[r].Numeri[i];
      if (!same) ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(static_cast<int64_t>(bar.max()), want.barMax);
    EXPECT_EQ(static_cast<int64_t>(bar.peak), want.barPeak);
    expectEveryTSubsetCovered(s, prog, k, g + 2);
  }
  EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(OrthogonalTest, MatchesThePlainCoverOnLargerPrognostics) {
  struct Case {
    int P, k, g;
  };
  const Case cases[] = {{22, 6, 2}, {20, 6, 1}, {24, 5, 2}, {30, 4, 1}, {42, 3, 0}};
  for (const Case& c : cases) {
    SetUp();
    bar = MemoryProgress();
    std::vector<int> numbers;
    for (int i = 0; i < c.P; ++i) numbers.push_back(42 - c.P + 1 + i);  // the highest numbers
    compute(choice(numbers, c.k, c.g));
    oracle::CoverResult want =
        oracle::orthogonalCover(std::vector<int16_t>(numbers.begin(), numbers.end()), c.k, c.g + 2);
    const SistemaCorrente& s = state->current();
    SCOPED_TRACE(::testing::Message() << "k=" << c.k << " g=" << c.g << " P=" << c.P);
    ASSERT_EQ(s.NumeroRecordColonne, static_cast<int32_t>(want.records.size()) - 1);
    EXPECT_EQ(s.ColonneFinali, want.ColonneFinali);
    int mismatches = 0;
    // Only the flags are compared here; the numbers in the records are compared in the random
    // test.
    for (int32_t r = 1; r <= s.NumeroRecordColonne; ++r)
      mismatches += s.ArchivioColonne[r].Finale != want.records[r].Finale;
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(static_cast<int64_t>(bar.peak), want.barPeak);
  }
}

}  // namespace
}  // namespace kp::systems
