/*
 * Checks SviluppaSistema against results worked out by hand: labels, stored records, messages,
 * progress and calls to the observer. Each test marks numbers and fills condition tables through
 * c, calls compute and reads the outcome from the returned result and through s. The fixture is
 * fresh for each test, but its messages, counters and stored system persist between computes
 * within one. Tests that compute repeatedly therefore reset what they count, or rely on the
 * earlier system still being there.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "build_support.h"

namespace kp::systems {
namespace {

using namespace testing;

class ConditionedBuild : public ::testing::Test {
 protected:
  // Attached before any compute, so the calls of the first build are counted too.
  void SetUp() override { state.setObserver(&observer); }

  ConditionedResult compute(const ConditionedRequest& r) {
    return SviluppaSistema(r, state, msgs, bar);
  }
  std::vector<std::array<int, 2>> pairsStored() const {
    std::vector<std::array<int, 2>> out;
    const SistemaCorrente& s = state.current();
    // Records start at 1, so record r ends up at index r - 1 of the returned vector.
    for (int r = 1; r <= s.NumeroRecordColonne; ++r)
      out.push_back({s.ArchivioColonne[r].Numeri[1], s.ArchivioColonne[r].Numeri[2]});
    return out;
  }

  SystemState state;
  // c and s refer into state, so state must be declared before them. They show each build's
  // changes without being fetched again.
  Condizioni& c = state.conditions();
  const SistemaCorrente& s = state.current();
  CountingObserver observer;
  RecordingMessages msgs;
  MemoryProgress bar;
};

TEST_F(ConditionedBuild, ReducedNMinus1OfPairsKeepsOneTwoAndThreeFour) {
  markPrognostic(c, {1, 2, 3, 4});
  const ConditionedResult result = compute(request(2, 1, RelAnd));

  EXPECT_EQ(observer.viewsClosed, 1);
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(result.status, BuildStatus::Built);
  EXPECT_EQ(result.message, "");
  EXPECT_EQ(result.LabTotali, "6");
  EXPECT_EQ(result.LabCondizionate, "6");
  EXPECT_EQ(result.LabRidotte, "2");
  EXPECT_EQ(result.ColonneFinali, 2);
  const std::vector<std::array<int, 2>> expected = {{1, 2}, {1, 3}, {1, 4},
                                                    {2, 3}, {2, 4}, {3, 4}};
  EXPECT_EQ(pairsStored(), expected);
  // Type 1 on pairs drops columns sharing one number. 1-2 is kept and removes the four other pairs
  // holding 1 or 2, which leaves 3-4.
  const int16_t finals[] = {Vero, Falso, Falso, Falso, Falso, Vero};
  for (int r = 1; r <= 6; ++r) EXPECT_EQ(s.ArchivioColonne[r].Finale, finals[r - 1]) << r;
  EXPECT_EQ(s.ColonneFinali, 2);
  EXPECT_EQ(s.DimensioneColonne, 2);
  EXPECT_EQ(s.NumeroRecordColonne, 6);
  EXPECT_EQ(s.TipoSistema, SystemKind::ReducedN1);
  EXPECT_FALSE(s.isOrthogonal());
  EXPECT_EQ(observer.enabled, 1);
  EXPECT_EQ(bar.value(), 0);
  EXPECT_EQ(bar.peak, 6);  // the reduction's last record
}

TEST_F(ConditionedBuild, CompleteLeavesEveryColumnFinalAndNoReducedLabel) {
  markPrognostic(c, {1, 2, 3, 4});
  const ConditionedResult result = compute(request(2, 0, RelAnd));
  EXPECT_EQ(result.LabTotali, "6");
  EXPECT_EQ(result.LabCondizionate, "6");
  EXPECT_EQ(result.LabRidotte, "");
  EXPECT_EQ(s.TipoSistema, SystemKind::Complete);
  // No reduction ran, so the count stays 0 even though every record is marked final.
  EXPECT_EQ(s.ColonneFinali, 0);
  for (int r = 1; r <= 6; ++r) EXPECT_EQ(s.ArchivioColonne[r].Finale, Vero);
  // Enumeration progress: maximum P - k + 1, value the first position.
  EXPECT_EQ(bar.max(), 3);
  EXPECT_EQ(bar.peak, 3);
  EXPECT_EQ(bar.value(), 0);
}

TEST_F(ConditionedBuild, SixMarksAreTooFewForSixesSevenDevelopSeven) {
  markFirst(c, 6);
  // The count is set by hand, with no records behind it, just to show that a refused build does
  // not overwrite it.
  state.current().NumeroRecordColonne = 11;  // an earlier system stays
  ConditionedResult result = compute(request(6, 0, RelAnd));
  const std::string text = "At least 7 prognostics are needed for development in \"Set of six\"";
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, text);
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Information);
  EXPECT_EQ(msgs.shown[0].buttons, MsgButtons::Ok);
  EXPECT_EQ(result.status, BuildStatus::TooFewNumbers);
  EXPECT_EQ(result.message, text);
  EXPECT_EQ(result.LabTotali, "");
  EXPECT_EQ(s.NumeroPronostici, 6);  // replaced before the check
  EXPECT_EQ(s.NumeroRecordColonne, 11);
  EXPECT_EQ(observer.enabled, 0);
  EXPECT_EQ(observer.viewsClosed, 1);  // closed before the check, as the command begins

  // A seventh number is the minimum for sixes and gives C(7,6) = 7 columns.
  c.NumeriScelti[7] = 1;
  result = compute(request(6, 0, RelAnd));
  // Still the one message from the first compute: the second added none.
  EXPECT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(result.LabTotali, "7");
  EXPECT_EQ(result.LabCondizionate, "7");
  EXPECT_EQ(s.NumeroRecordColonne, 7);
}

// Only the five kinds the type combo lists, and only those below the set size: for sixes that
// leaves out type 5, which no file could hold.
TEST_F(ConditionedBuild, TypeTheSizeOrTheComboDoesNotAllowIsRefused) {
  struct Case {
    int k, type;
  };
  // These cover a type equal to the size, one above it, a negative one, and 5 for sixes, which is
  // below the size but above the highest type allowed.
  for (Case t : {Case{2, 2}, Case{2, 4}, Case{3, 3}, Case{4, -1}, Case{6, 5}, Case{6, 6}}) {
    SCOPED_TRACE("set of " + std::to_string(t.k) + ", type " + std::to_string(t.type));
    // Ten numbers are enough for every size here, so the refusal can only come from the type.
    markFirst(c, 10);
    state.current().NumeroRecordColonne = 5;
    state.current().TipoSistema = SystemKind::Orthogonal;
    // The fixture is shared by all the cases, so the messages and the counter are cleared to judge
    // each case alone.
    msgs.shown.clear();
    observer.enabled = 0;
    const ConditionedResult result = compute(request(t.k, t.type, RelAnd));
    const std::string text = std::string("The development in ") + setName(t.k) +
                             " is not compatible with the entered guarantee";
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, text);
    EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(result.status, BuildStatus::NotCompatible);
    EXPECT_EQ(result.message, text);
    EXPECT_EQ(result.LabCondizionate, "");
    EXPECT_EQ(s.NumeroRecordColonne, 5);
    EXPECT_EQ(s.TipoSistema, SystemKind::Orthogonal);
    EXPECT_EQ(observer.enabled, 0);
  }
}

TEST_F(ConditionedBuild, ASizeNoWindowOffersChangesNothing) {
  markFirst(c, 10);
  for (int k : {1, 7}) {
    // Such a size is turned away before the command begins: no message, no closed view and no
    // marked numbers taken over, unlike the refusal for too few numbers.
    const ConditionedResult result = compute(request(k, 0, RelAnd));
    EXPECT_EQ(result.status, BuildStatus::InvalidRequest);
  }
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(s.NumeroPronostici, 0);
  EXPECT_EQ(observer.enabled + observer.viewsClosed, 0);
}

TEST_F(ConditionedBuild, RelationsWithNoKindActive) {
  struct Case {
    int relation;
    const char* conditioned;
  };
  // Five numbers give C(5,3) = 10 triples. With no filter active the relation alone decides
  // whether all of them pass or none.
  for (Case t : {Case{RelAnd, "10"}, Case{RelNot, "10"}, Case{RelOr, "0"}, Case{RelXor, "0"},
                 Case{-1, "0"}}) {
    SCOPED_TRACE("relation " + std::to_string(t.relation));
    markFirst(c, 5);
    observer.enabled = 0;
    const ConditionedResult result = compute(request(3, 1, t.relation));
    EXPECT_EQ(result.LabTotali, "10");
    EXPECT_EQ(result.LabCondizionate, t.conditioned);
    EXPECT_EQ(s.NumeroRecordColonne, std::stoi(t.conditioned));
    // 1-2-3 and 1-4-5 survive "Reduced N-1"; no reduction runs on nothing.
    EXPECT_EQ(result.LabRidotte, std::string(t.conditioned) == "0" ? "" : "2");
    // A build that stores no column still counts as completed, so the commands are enabled.
    EXPECT_EQ(observer.enabled, 1);
  }
}

TEST_F(ConditionedBuild, FixedOnTopOfNotWithSums) {
  markFirst(c, 6);
  c.SceltaFissi[1] = 1;
  c.CondSomme.count = 1;
  c.CondSomme.rows[1][0] = 6;  // 1+2+3
  c.CondSomme.rows[1][1] = 7;
  // NOT applies to Sums alone. Were Fixed negated as well, the triples holding 1 would be the ones
  // rejected.
  const ConditionedResult result =
      compute(request(3, 0, RelNot, boxes({TipoCondizione::Fixed, TipoCondizione::Sums})));
  // Triples with 1: C(5,2) = 10; those summing to 6 or 7: 1-2-3, 1-2-4.
  EXPECT_EQ(result.LabTotali, "20");
  EXPECT_EQ(result.LabCondizionate, "8");
  for (int r = 1; r <= 8; ++r) {
    const Colonna& col = s.ArchivioColonne[r];
    EXPECT_EQ(col.Numeri[1], 1);
    // The smallest triple with 1 already sums to 6, so one outside the range 6..7 must be above
    // it.
    EXPECT_GT(col.Numeri[1] + col.Numeri[2] + col.Numeri[3], 7);
  }
}

TEST_F(ConditionedBuild, PairsAfterSixesLeaveTheUpperPositionsAlone) {
  markFirst(c, 8);
  compute(request(6, 0, RelAnd));  // 28 sixes
  // A copy is needed because the next build writes into the same records. It counts from 0, hence
  // before[r - 1] below.
  std::vector<Colonna> before(&s.ArchivioColonne[1], &s.ArchivioColonne[1] + 28);
  // Assigning in place keeps the reference c valid and clears the eight marks, so that only five
  // remain for the pairs.
  c = Condizioni{};
  markFirst(c, 5);
  compute(request(2, 0, RelAnd));  // 10 pairs
  EXPECT_EQ(s.NumeroRecordColonne, 10);
  EXPECT_EQ(s.DimensioneColonne, 2);
  for (int r = 1; r <= 28; ++r) {
    const Colonna& now = s.ArchivioColonne[r];
    // Pairs write positions 1 and 2 of records 1 to 10. Positions 3 to 6 keep the sixes' values,
    // as do records 11 to 28 entirely.
    for (int j = 3; j <= 6; ++j) EXPECT_EQ(now.Numeri[j], before[r - 1].Numeri[j]) << r;
    if (r > 10) {
      for (int j = 1; j <= 2; ++j) EXPECT_EQ(now.Numeri[j], before[r - 1].Numeri[j]) << r;
    }
  }
  // 4-5 is the last pair of 1..5 in lexicographic order, which shows that all ten were written.
  EXPECT_EQ(s.ArchivioColonne[10].Numeri[1], 4);
  EXPECT_EQ(s.ArchivioColonne[10].Numeri[2], 5);
}

TEST_F(ConditionedBuild, SixesOverThirtyFiveStopAtTheStoreLimit) {
  // 35 numbers give C(35,6) = 1,623,160 sixes, more than the store's 1,344,905.
  markFirst(c, 35);
  const ConditionedResult result = compute(request(6, 0, RelAnd));
  const std::string text = "Too many columns or insufficient memory. Givin'up.";
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, text);
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(result.status, BuildStatus::StoreFull);
  EXPECT_EQ(result.message, text);
  EXPECT_EQ(result.LabCondizionate, "1344905");
  // The column that found the store full was enumerated too.
  EXPECT_EQ(result.LabTotali, "1344906");
  EXPECT_EQ(s.NumeroRecordColonne, CapacitaArchivio);
  // A full store still leaves a usable system, so the commands are enabled as after a complete
  // build.
  EXPECT_EQ(observer.enabled, 1);
  // The 1,344,905th six of 1..35 in lexicographic order.
  const Colonna& last = s.ArchivioColonne[CapacitaArchivio];
  const int expected[] = {9, 11, 15, 19, 20, 24};
  for (int j = 1; j <= 6; ++j) EXPECT_EQ(last.Numeri[j], expected[j - 1]);
  EXPECT_EQ(bar.value(), 0);
  // The last possible first position: 35 - 6 + 1.
  EXPECT_EQ(bar.max(), 30);
}

TEST_F(ConditionedBuild, ReadsTheFixedPicksAtCompute) {
  markFirst(c, 7);
  // Only the picks are set here. The count of 2 checked below shows that the build itself fills
  // NumeriFissi from them.
  c.SceltaFissi[3] = 1;
  c.SceltaFissi[5] = 1;
  const ConditionedResult result = compute(request(4, 0, RelAnd, boxes({TipoCondizione::Fixed})));
  EXPECT_EQ(c.NumeriFissi.count, 2);
  // With 3 and 5 in every column, the other two numbers come from the remaining five.
  EXPECT_EQ(result.LabCondizionate, "10");  // C(5,2)
}

// Two states are two systems: building in one leaves the other alone.
TEST_F(ConditionedBuild, EachStateHoldsItsOwnSystem) {
  auto other = std::make_unique<SystemState>();
  markFirst(other->conditions(), 5);
  // Messages and progress are shared with the fixture, but the system is written to the state
  // passed in.
  SviluppaSistema(request(2, 0, RelAnd), *other, msgs, bar);
  EXPECT_EQ(other->current().NumeroRecordColonne, 10);
  EXPECT_EQ(s.NumeroRecordColonne, 0);
  EXPECT_EQ(s.NumeroPronostici, 0);
  EXPECT_EQ(observer.enabled, 0);  // the other state has nobody listening
}

}  // namespace
}  // namespace kp::systems
