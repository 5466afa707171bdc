/*
 * Checks each filter condition twice, against a straightforward oracle and against a real engine
 * build, so that one expected answer pins both. A case carries a callback that fills a Condizioni;
 * the oracle reads those tables directly, while engineAccepts runs the same callback on a fresh
 * SystemState, builds with SviluppaSistema and searches the stored records for the column. One
 * parameterised suite takes a single kind at a time under And, the other combines Sums, EvenOdd
 * and Fixed under the different relations. Separate tests cover setting the active flags, listing
 * the picked fixed numbers and clearing the tables. Table rows and stored records are counted from
 * 1.
 */
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "build_oracle.h"
#include "build_support.h"

namespace kp::systems {
namespace {

using namespace testing;

// Builds over the column and one number more, with the conditions set up and only the kinds in
// `on`, and tells whether the column is among the stored ones: what the engine says of it.
bool engineAccepts(const oracle::Column& col, const std::function<void(Condizioni&)>& rows,
                   const OnBoxes& on, int relation) {
  // Each call gets a state of its own, so no pick or record of one case can reach the next.
  auto state = std::make_unique<SystemState>();
  Condizioni& c = state->conditions();
  // The conditions must be in place first, because the loop below reads the fixed numbers out of
  // them.
  rows(c);
  // The engine takes the fixed numbers from the picks, as Compute does.
  for (int i = 1; i <= c.NumeriFissi.count; ++i) c.SceltaFissi[c.NumeriFissi.rows[i][0]] = 1;
  for (int j = 1; j <= col.k; ++j) c.NumeriScelti[col.c[j]] = 1;
  // The lowest number outside the column joins the picks: 2 for the column 1, 20 and 1 for the
  // column 2, 4, 6. The build then has k + 1 numbers for columns of k, so the wanted column is one
  // candidate among several and the search below has to find exactly that one.
  for (int n = 1; n <= 42; ++n)
    if (c.NumeriScelti[n] == 0) {
      c.NumeriScelti[n] = 1;
      break;
    }
  RecordingMessages msgs;
  MemoryProgress bar;
  SviluppaSistema(request(col.k, 0, relation, on), *state, msgs, bar);
  const SistemaCorrente& s = state->current();
  // The comparison goes position by position, so a case must list its column in the order in which
  // the engine stores it; the cases here are all ascending. With no record stored the loop does
  // not run and the answer is false.
  for (int32_t r = 1; r <= s.NumeroRecordColonne; ++r) {
    bool same = true;
    for (int j = 1; j <= col.k; ++j) same = same && s.ArchivioColonne[r].Numeri[j] == col.c[j];
    if (same) return true;
  }
  return false;
}

// The rows callback runs twice for a case, once on the oracle's tables and once on the engine's,
// so it may only fill the tables it is handed and must do the same each time.
struct FilterCase {
  const char* name;
  std::vector<int> column;
  TipoCondizione kind;
  std::function<void(Condizioni&)> rows;
  bool expected;
  // GoogleTest finds this through argument-dependent lookup and prints the name in place of the
  // raw bytes of the case.
  friend void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }
};

// The count is raised before each store, so {1, 20} gives c[1] = 1, c[2] = 20 and k = 2. The
// numbers keep the order given; nothing sorts them.
oracle::Column columnOf(const std::vector<int>& numbers) {
  oracle::Column col;
  for (int n : numbers) col.c[++col.k] = n;
  return col;
}

class FilterExamples : public ::testing::TestWithParam<FilterCase> {};

// Each example holds for the straightforward filter and for the engine's build alike.
TEST_P(FilterExamples, AnswerAsTheirDefinition) {
  const FilterCase& fc = GetParam();
  const oracle::Column col = columnOf(fc.column);
  auto tables = std::make_unique<Condizioni>();
  fc.rows(*tables);
  // Fixed has its own check, which takes a plain list; the lambda collects it from column 0 of
  // rows 1 to count. An empty table gives an empty list, which must hold for any column.
  const bool plain = fc.kind == TipoCondizione::Fixed
                         ? oracle::holdsFixed(col, [&] {
                             std::vector<int> f;
                             for (int i = 1; i <= tables->NumeriFissi.count; ++i)
                               f.push_back(tables->NumeriFissi.rows[i][0]);
                             return f;
                           }())
                         : oracle::satisfies(fc.kind, col, *tables);
  EXPECT_EQ(plain, fc.expected) << "straightforward filter";
  // With a single kind on, And comes down to that kind's own answer. Fixed stands outside the
  // relation, so its cases reach And with no counted kind, which accepts.
  EXPECT_EQ(engineAccepts(col, fc.rows, boxes({fc.kind}), RelAnd), fc.expected) << "engine";
}

using K = TipoCondizione;
// Some of the numbers behind the answers: 3, 10, 12, 30 has gaps 7, 2 and 18, so its distance is
// 2. Parallel numbers lie 21 apart (10 and 31, 12 and 33); symmetric ones add up to 43 (10 and 33,
// 12 and 31). In a formula row each entry is the count wanted in one block, and -1 leaves that
// block open: {2, -1, 2} over blocks of 14 asks for two numbers in 1..14 and two in 29..42. A row
// of -1 alone matches nothing. Both ends of a sum range are included.
const FilterCase kFilterCases[] = {
    {"Distance19Matches", {1, 20}, K::Distance, [](Condizioni& c) { addValue(c.CondDistanza, 19); },
     true},
    {"Distance10DoesNot", {1, 20}, K::Distance, [](Condizioni& c) { addValue(c.CondDistanza, 10); },
     false},
    {"DistanceIsSmallestGap", {3, 10, 12, 30}, K::Distance,
     [](Condizioni& c) { addValue(c.CondDistanza, 2); }, true},
    {"ConsecutivePairsTwo", {3, 4, 5, 9}, K::ConsecutivePairs,
     [](Condizioni& c) { addValue(c.CondConsecutivi, 2); }, true},
    {"ConsecutivePairsNotOne", {3, 4, 5, 9}, K::ConsecutivePairs,
     [](Condizioni& c) { addValue(c.CondConsecutivi, 1); }, false},
    {"LongestRunThree", {3, 4, 5, 9}, K::ConsecutiveNum,
     [](Condizioni& c) { addValue(c.CondNumCons, 3); }, true},
    {"BreaksTwo", {3, 4, 5, 9}, K::Breaks, [](Condizioni& c) { addValue(c.CondInterruzioni, 2); },
     true},
    {"BreaksNotThree", {3, 4, 5, 9}, K::Breaks,
     [](Condizioni& c) { addValue(c.CondInterruzioni, 3); }, false},
    {"EvensNoBreaks", {2, 4, 6}, K::Breaks, [](Condizioni& c) { addValue(c.CondInterruzioni, 0); },
     true},
    {"ThreeEvensNoOdds", {2, 4, 6}, K::EvenOdd,
     [](Condizioni& c) { addRow(c.CondPariDispari, {3, 0}); }, true},
    {"NotTwoEvensOneOdd", {2, 4, 6}, K::EvenOdd,
     [](Condizioni& c) { addRow(c.CondPariDispari, {2, 1}); }, false},
    {"RunOfOneWithoutNeighbours", {2, 4, 6}, K::ConsecutiveNum,
     [](Condizioni& c) { addValue(c.CondNumCons, 1); }, true},
    {"OneParallelPair", {1, 22}, K::Parallelism,
     [](Condizioni& c) { addValue(c.CondParalleli, 1); }, true},
    {"OneSymmetricPair", {1, 42}, K::Simmetries,
     [](Condizioni& c) { addValue(c.CondSimmetrie, 1); }, true},
    {"NoSymmetricPairIn1And22", {1, 22}, K::Simmetries,
     [](Condizioni& c) { addValue(c.CondSimmetrie, 0); }, true},
    {"TwoParallelPairs", {10, 12, 31, 33}, K::Parallelism,
     [](Condizioni& c) { addValue(c.CondParalleli, 2); }, true},
    {"TwoSymmetricPairs", {10, 12, 31, 33}, K::Simmetries,
     [](Condizioni& c) { addValue(c.CondSimmetrie, 2); }, true},
    {"SecondRowMatches", {10, 12, 31, 33}, K::Simmetries,
     [](Condizioni& c) {
       // The column has two symmetric pairs, so this row fails and the next one matches; one
       // matching row is enough.
       addValue(c.CondSimmetrie, 1);
       addValue(c.CondSimmetrie, 2);
     },
     true},
    {"Formula6TwoInFirstBlock", {1, 5, 20, 30, 40, 41}, K::FormulasS6,
     [](Condizioni& c) { addRow(c.CondFormula6, {2, -1, -1, -1, -1, -1, -1}); }, true},
    {"Formula6OnlyOneInFirstBlock", {1, 7, 20, 30, 40, 41}, K::FormulasS6,
     [](Condizioni& c) { addRow(c.CondFormula6, {2, -1, -1, -1, -1, -1, -1}); }, false},
    {"Formula6AllDashesMatchesNothing", {1, 5, 20, 30, 40, 41}, K::FormulasS6,
     [](Condizioni& c) { addRow(c.CondFormula6, {-1, -1, -1, -1, -1, -1, -1}); }, false},
    {"Formula7FullRow", {1, 8, 15}, K::FormulasS7,
     [](Condizioni& c) { addRow(c.CondFormula7, {1, 1, 1, 0, 0, 0}); }, true},
    {"Formula14Blocks", {1, 14, 15, 28, 29, 42}, K::FormulasS14,
     [](Condizioni& c) { addRow(c.CondFormula14, {2, -1, 2}); }, true},
    {"Formula14WrongFirstBlock", {1, 14, 15, 28, 29, 42}, K::FormulasS14,
     [](Condizioni& c) { addRow(c.CondFormula14, {3, -1, -1}); }, false},
    {"SumExactly100", {10, 20, 30, 40}, K::Sums,
     [](Condizioni& c) { addRow(c.CondSomme, {100, 100}); }, true},
    {"Sum101OutsideRange", {10, 20, 30, 41}, K::Sums,
     [](Condizioni& c) { addRow(c.CondSomme, {100, 100}); }, false},
    {"AndPresenceZeroWithoutItsNumbers", {1, 2, 3}, K::AndGroups,
     [](Condizioni& c) { addGroup(c.GruppiAnd, {10, 11, 12}, {0}); }, true},
    {"AndSecondGroupFails", {1, 2, 3}, K::AndGroups,
     [](Condizioni& c) {
       // This group holds, since 1 and 2 are present and two is an allowed presence. The next one
       // has 3 present but allows only zero, and under And one failing group rejects the column.
       addGroup(c.GruppiAnd, {1, 2, 30}, {2});
       addGroup(c.GruppiAnd, {3, 40}, {0});
     },
     false},
    {"OrEitherGroup", {1, 2, 3}, K::OrGroups,
     [](Condizioni& c) {
       // None of 10 and 11 is present while one or two are asked for, so this group fails. The
       // next holds through its single number 3, and that carries the whole condition.
       addGroup(c.GruppiOr, {10, 11}, {1, 2});
       addGroup(c.GruppiOr, {3, 40}, {1});
     },
     true},
    {"OrNeitherGroup", {1, 2, 3}, K::OrGroups,
     [](Condizioni& c) {
       // Both groups fail here: the first has no number present, the second has one where only
       // zero is allowed.
       addGroup(c.GruppiOr, {10, 11}, {1, 2});
       addGroup(c.GruppiOr, {3, 40}, {0});
     },
     false},
    {"FixedAllPresent", {4, 9, 17}, K::Fixed, [](Condizioni& c) { addValue(c.NumeriFissi, 9); },
     true},
    {"FixedOneMissing", {4, 9, 17}, K::Fixed,
     [](Condizioni& c) {
       // The column contains 9 but not 10, and one absent fixed number is enough to reject it.
       addValue(c.NumeriFissi, 9);
       addValue(c.NumeriFissi, 10);
     },
     false},
    {"FixedWithNoNumberHoldsForAll", {4, 9, 17}, K::Fixed, [](Condizioni&) {}, true},
    // A table restored with no rows while its kind is on: no row can match.
    {"SumsWithNoRows", {4, 9, 17}, K::Sums, [](Condizioni&) {}, false},
    {"Formula6WithNoRows", {4, 9, 17}, K::FormulasS6, [](Condizioni&) {}, false},
    {"AndWithNoGroups", {4, 9, 17}, K::AndGroups, [](Condizioni&) {}, true},
    {"OrWithNoGroups", {4, 9, 17}, K::OrGroups, [](Condizioni&) {}, false},
};

// The names become part of the test names, so they must be unique within the table and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Filters, FilterExamples, ::testing::ValuesIn(kFilterCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AggiornaFlag, OnlyCheckedBoxesCountAndBreaksComeBeforeDistance) {
  auto tables = std::make_unique<Condizioni>();
  Condizioni& c = *tables;
  OnBoxes on{};
  on[static_cast<size_t>(TipoCondizione::Fixed)] = OnBox::Checked;
  on[static_cast<size_t>(TipoCondizione::Distance)] = OnBox::Checked;
  on[static_cast<size_t>(TipoCondizione::OrGroups)] = OnBox::Checked;
  on[static_cast<size_t>(TipoCondizione::Sums)] = OnBox::Grayed;
  c.CondSomme.active = Vero;  // an earlier Add; the box decides
  AggiornaFlag(c, on);
  EXPECT_EQ(c.NumeriFissi.active, Vero);
  EXPECT_EQ(c.CondDistanza.active, Vero);
  EXPECT_EQ(c.GruppiOr.active, Vero);
  EXPECT_EQ(c.CondSomme.active, Falso);
  EXPECT_EQ(c.NumeroCondizioniAttive, 2);  // Fixed is not counted
  // The three checked boxes give three ones, at indexes 0, 4 and 13. The grayed Sums box leaves
  // its slot at 0, although its table was marked active before the call.
  const int16_t expected[14] = {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  for (int i = 0; i < 14; ++i) EXPECT_EQ(c.CondizioniAttive[i], expected[i]) << i;

  // The same tables go through a second time, so the flags left by Fixed, Distance and OrGroups
  // have to be taken back, not merely added to. The count falls from 2 to 1.
  on = {};
  on[static_cast<size_t>(TipoCondizione::Breaks)] = OnBox::Checked;
  AggiornaFlag(c, on);
  EXPECT_EQ(c.CondizioniAttive[SlotBreaks], 1);
  EXPECT_EQ(c.CondizioniAttive[SlotDistance], 0);
  EXPECT_EQ(c.CondizioniAttive[SlotFixed], 0);
  EXPECT_EQ(c.NumeroCondizioniAttive, 1);
}

TEST(RecuperaFissi, ListsThePickedNumbersAscending) {
  auto tables = std::make_unique<Condizioni>();
  Condizioni& c = *tables;
  // Picks are flags indexed by number, so the order in which they are set leaves no trace in the
  // list.
  c.SceltaFissi[30] = c.SceltaFissi[2] = c.SceltaFissi[17] = 1;
  // Appending to the old count instead of starting afresh would end at 8 rows rather than 3.
  c.NumeriFissi.count = 5;  // stale
  RecuperaFissi(c);
  ASSERT_EQ(c.NumeriFissi.count, 3);
  EXPECT_EQ(c.NumeriFissi.rows[1][0], 2);
  EXPECT_EQ(c.NumeriFissi.rows[2][0], 17);
  EXPECT_EQ(c.NumeriFissi.rows[3][0], 30);
}

TEST(AzzeraCondizioni, ClearsFlagsCountsAndPicksButKeepsRows) {
  auto tables = std::make_unique<Condizioni>();
  Condizioni& c = *tables;
  addRow(c.CondSomme, {100, 120});
  addGroup(c.GruppiAnd, {1, 2}, {1});
  c.NumeriScelti[5] = c.SceltaFissi[6] = c.SceltaAnd[7] = c.SceltaOr[8] = 1;
  c.SceltaPresenzeAnd[0] = c.SceltaPresenzeOr[6] = 1;
  c.NumeroSceltaAnd = c.NumeroSceltaOr = c.NumeroSceltaPresenzeAnd = 2;
  AzzeraCondizioni(c);
  EXPECT_EQ(c.CondSomme.active, 0);
  EXPECT_EQ(c.CondSomme.count, 0);
  // The row contents survive; only the count of 0 says that they no longer apply, so readers must
  // go by count.
  EXPECT_EQ(c.CondSomme.rows[1][1], 120);
  EXPECT_EQ(c.GruppiAnd.count, 0);
  // The counts inside group 1 have to drop to zero too, not just the number of groups.
  EXPECT_EQ(c.GruppiAnd.numberCount[1], 0);
  EXPECT_EQ(c.GruppiAnd.presenceCount[1], 0);
  EXPECT_EQ(c.NumeriScelti[5] + c.SceltaFissi[6] + c.SceltaAnd[7] + c.SceltaOr[8], 0);
  EXPECT_EQ(c.SceltaPresenzeAnd[0] + c.SceltaPresenzeOr[6], 0);
  EXPECT_EQ(c.NumeroSceltaAnd + c.NumeroSceltaOr + c.NumeroSceltaPresenzeAnd, 0);
}

// Column 2, 4, 6 (sum 12, three evens) against Sums and Even - Odd rows that it does or does not
// satisfy, under each relation; with Fixed on top.
struct RelationCase {
  const char* name;
  int relation;
  int sumsOn;  // 0 off, 1 satisfied, 2 not satisfied
  // Coded like sumsOn.
  int evenOn;
  int fixed;  // 0 off, 1 satisfied, 2 not satisfied
  bool accepted;
  friend void PrintTo(const RelationCase& c, std::ostream* os) { *os << c.name; }
};

class RelationCases : public ::testing::TestWithParam<RelationCase> {};

TEST_P(RelationCases, AcceptAsTheRelationSays) {
  const RelationCase& rc = GetParam();
  OnBoxes on{};
  // Both 1 and 2 check the box: an unsatisfied kind is switched on with a row that does not match,
  // which differs from a kind that is off.
  if (rc.sumsOn) on[static_cast<size_t>(TipoCondizione::Sums)] = OnBox::Checked;
  if (rc.evenOn) on[static_cast<size_t>(TipoCondizione::EvenOdd)] = OnBox::Checked;
  if (rc.fixed) on[static_cast<size_t>(TipoCondizione::Fixed)] = OnBox::Checked;
  // The sum 12 lies on the upper end of 10..12 and below 13..20. Three evens and no odds match {3,
  // 0} but not {1, 2}. The fixed number 4 is in the column, 5 is not.
  auto rows = [&](Condizioni& c) {
    if (rc.sumsOn == 1) addRow(c.CondSomme, {10, 12});
    if (rc.sumsOn == 2) addRow(c.CondSomme, {13, 20});
    if (rc.evenOn == 1) addRow(c.CondPariDispari, {3, 0});
    if (rc.evenOn == 2) addRow(c.CondPariDispari, {1, 2});
    if (rc.fixed) addValue(c.NumeriFissi, rc.fixed == 1 ? 4 : 5);
  };
  const oracle::Column col = columnOf({2, 4, 6});
  auto tables = std::make_unique<Condizioni>();
  rows(*tables);
  // The oracle takes the fixed numbers as a list, so this must name the same number as the
  // callback above.
  const std::vector<int> fixed =
      rc.fixed ? std::vector<int>{rc.fixed == 1 ? 4 : 5} : std::vector<int>{};
  EXPECT_EQ(oracle::accepted(col, *tables, on, rc.relation, fixed), rc.accepted)
      << "straightforward test";
  EXPECT_EQ(engineAccepts(col, rows, on, rc.relation), rc.accepted) << "engine";
}

// With no counted kind, And and Not accept while Or and Xor reject. A relation of -1 rejects even
// when both kinds are satisfied. Fixed is required on top of the relation: in
// FixedMissingRejectsEvenUnderNot the unmatched sum satisfies Not, yet the absent 5 still rejects
// the column.
const RelationCase kRelationCases[] = {
    {"AndBoth", RelAnd, 1, 1, 0, true},
    {"AndOneFails", RelAnd, 1, 2, 0, false},
    {"OrOne", RelOr, 2, 1, 0, true},
    {"OrNone", RelOr, 2, 2, 0, false},
    {"XorOne", RelXor, 1, 2, 0, true},
    {"XorBothRejected", RelXor, 1, 1, 0, false},
    {"NotNone", RelNot, 2, 2, 0, true},
    {"NotOneSatisfied", RelNot, 2, 1, 0, false},
    {"NoKindAnd", RelAnd, 0, 0, 0, true},
    {"NoKindOr", RelOr, 0, 0, 0, false},
    {"NoKindXor", RelXor, 0, 0, 0, false},
    {"NoKindNot", RelNot, 0, 0, 0, true},
    {"NoRelationChosen", -1, 1, 1, 0, false},
    {"FixedAloneWithAnd", RelAnd, 0, 0, 1, true},
    {"FixedMissingRejectsEvenUnderNot", RelNot, 2, 0, 2, false},
    {"FixedHeldAndSumInNoRowUnderNot", RelNot, 2, 0, 1, true},
    {"FixedHeldButSumInARowUnderNot", RelNot, 1, 0, 1, false},
};

INSTANTIATE_TEST_SUITE_P(Relations, RelationCases, ::testing::ValuesIn(kRelationCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kp::systems
