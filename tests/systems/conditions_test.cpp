#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <vector>

#include "build_support.h"

namespace kp::systems {
namespace {

using testing::resetAll;
using testing::setColumn;

void addValue(auto& table, int v) {
  table.Righe[++table.Numero][0] = static_cast<int16_t>(v);
  table.Flag = Vero;
}
void addRow(auto& table, std::initializer_list<int> values) {
  ++table.Numero;
  int i = 0;
  for (int v : values) table.Righe[table.Numero][i++] = static_cast<int16_t>(v);
  table.Flag = Vero;
}
void addGroup(TabellaGruppi& t, std::initializer_list<int> numbers,
              std::initializer_list<int> presences) {
  const int g = ++t.Numero;
  for (int n : numbers) t.Numeri[g][++t.NumeroNumeri[g]] = static_cast<int16_t>(n);
  for (int p : presences) t.Presenze[g][++t.NumeroPresenze[g]] = static_cast<int16_t>(p);
  t.Flag = Vero;
}

struct FilterCase {
  const char* name;
  std::vector<int> column;
  std::function<void(Condizioni&)> rows;
  int16_t (*filter)();
  bool expected;
};

class FilterExamples : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterExamples, AnswerAsTheirDefinition) {
  const FilterCase& fc = GetParam();
  resetAll();
  SistemaCorrente& s = sistemaCorrente();
  int j = 0;
  for (int n : fc.column) {
    ++j;
    s.Pronostico[j] = static_cast<int16_t>(n);
    condizioni().PosizioniColonna[j] = static_cast<int16_t>(j);
  }
  s.DimensioneSviluppo = static_cast<int16_t>(j);
  fc.rows(condizioni());
  EXPECT_EQ(fc.filter(), fc.expected ? Vero : Falso);
}

const FilterCase kFilterCases[] = {
    {"Distance19Matches", {1, 20}, [](Condizioni& c) { addValue(c.CondDistanza, 19); },
     ControllaDistanza, true},
    {"Distance10DoesNot", {1, 20}, [](Condizioni& c) { addValue(c.CondDistanza, 10); },
     ControllaDistanza, false},
    {"DistanceIsSmallestGap", {3, 10, 12, 30}, [](Condizioni& c) { addValue(c.CondDistanza, 2); },
     ControllaDistanza, true},
    {"ConsecutivePairsTwo", {3, 4, 5, 9}, [](Condizioni& c) { addValue(c.CondConsecutivi, 2); },
     ControllaConsecutivi, true},
    {"ConsecutivePairsNotOne", {3, 4, 5, 9}, [](Condizioni& c) { addValue(c.CondConsecutivi, 1); },
     ControllaConsecutivi, false},
    {"LongestRunThree", {3, 4, 5, 9}, [](Condizioni& c) { addValue(c.CondNumCons, 3); },
     ControllaNumCons, true},
    {"BreaksTwo", {3, 4, 5, 9}, [](Condizioni& c) { addValue(c.CondInterruzioni, 2); },
     ControllaInterruzioni, true},
    {"BreaksNotThree", {3, 4, 5, 9}, [](Condizioni& c) { addValue(c.CondInterruzioni, 3); },
     ControllaInterruzioni, false},
    {"EvensNoBreaks", {2, 4, 6}, [](Condizioni& c) { addValue(c.CondInterruzioni, 0); },
     ControllaInterruzioni, true},
    {"ThreeEvensNoOdds", {2, 4, 6}, [](Condizioni& c) { addRow(c.CondPariDispari, {3, 0}); },
     ControllaPariDispari, true},
    {"NotTwoEvensOneOdd", {2, 4, 6}, [](Condizioni& c) { addRow(c.CondPariDispari, {2, 1}); },
     ControllaPariDispari, false},
    {"RunOfOneWithoutNeighbours", {2, 4, 6}, [](Condizioni& c) { addValue(c.CondNumCons, 1); },
     ControllaNumCons, true},
    {"OneParallelPair", {1, 22}, [](Condizioni& c) { addValue(c.CondParalleli, 1); },
     ControllaParalleli, true},
    {"OneSymmetricPair", {1, 42}, [](Condizioni& c) { addValue(c.CondSimmetrie, 1); },
     ControllaSimmetrie, true},
    {"NoSymmetricPairIn1And22", {1, 22}, [](Condizioni& c) { addValue(c.CondSimmetrie, 0); },
     ControllaSimmetrie, true},
    {"TwoParallelPairs", {10, 12, 31, 33}, [](Condizioni& c) { addValue(c.CondParalleli, 2); },
     ControllaParalleli, true},
    {"TwoSymmetricPairs", {10, 12, 31, 33}, [](Condizioni& c) { addValue(c.CondSimmetrie, 2); },
     ControllaSimmetrie, true},
    {"SecondRowMatches", {10, 12, 31, 33},
     [](Condizioni& c) {
       addValue(c.CondSimmetrie, 1);
       addValue(c.CondSimmetrie, 2);
     },
     ControllaSimmetrie, true},
    {"Formula6TwoInFirstBlock", {1, 5, 20, 30, 40, 41},
     [](Condizioni& c) { addRow(c.CondFormula6, {2, -1, -1, -1, -1, -1, -1}); },
     ControllaFormulaPasso6, true},
    {"Formula6OnlyOneInFirstBlock", {1, 7, 20, 30, 40, 41},
     [](Condizioni& c) { addRow(c.CondFormula6, {2, -1, -1, -1, -1, -1, -1}); },
     ControllaFormulaPasso6, false},
    {"Formula6AllDashesMatchesNothing", {1, 5, 20, 30, 40, 41},
     [](Condizioni& c) { addRow(c.CondFormula6, {-1, -1, -1, -1, -1, -1, -1}); },
     ControllaFormulaPasso6, false},
    {"Formula7FullRow", {1, 8, 15},
     [](Condizioni& c) { addRow(c.CondFormula7, {1, 1, 1, 0, 0, 0}); },
     ControllaFormulaPasso7, true},
    {"Formula14Blocks", {1, 14, 15, 28, 29, 42},
     [](Condizioni& c) { addRow(c.CondFormula14, {2, -1, 2}); }, ControllaFormulaPasso14, true},
    {"Formula14WrongFirstBlock", {1, 14, 15, 28, 29, 42},
     [](Condizioni& c) { addRow(c.CondFormula14, {3, -1, -1}); }, ControllaFormulaPasso14,
     false},
    {"SumExactly100", {10, 20, 30, 40}, [](Condizioni& c) { addRow(c.CondSomme, {100, 100}); },
     ControllaSomme, true},
    {"Sum101OutsideRange", {10, 20, 30, 41}, [](Condizioni& c) { addRow(c.CondSomme, {100, 100}); },
     ControllaSomme, false},
    {"AndPresenceZeroWithoutItsNumbers", {1, 2, 3},
     [](Condizioni& c) { addGroup(c.GruppiAnd, {10, 11, 12}, {0}); }, ControllaAnd, true},
    {"AndSecondGroupFails", {1, 2, 3},
     [](Condizioni& c) {
       addGroup(c.GruppiAnd, {1, 2, 30}, {2});
       addGroup(c.GruppiAnd, {3, 40}, {0});
     },
     ControllaAnd, false},
    {"OrEitherGroup", {1, 2, 3},
     [](Condizioni& c) {
       addGroup(c.GruppiOr, {10, 11}, {1, 2});
       addGroup(c.GruppiOr, {3, 40}, {1});
     },
     ControllaOr, true},
    {"OrNeitherGroup", {1, 2, 3},
     [](Condizioni& c) {
       addGroup(c.GruppiOr, {10, 11}, {1, 2});
       addGroup(c.GruppiOr, {3, 40}, {0});
     },
     ControllaOr, false},
    {"FixedAllPresent", {4, 9, 17}, [](Condizioni& c) { addValue(c.NumeriFissi, 9); },
     ControllaFissi, true},
    {"FixedOneMissing", {4, 9, 17},
     [](Condizioni& c) {
       addValue(c.NumeriFissi, 9);
       addValue(c.NumeriFissi, 10);
     },
     ControllaFissi, false},
    {"FixedWithNoNumberHoldsForAll", {4, 9, 17}, [](Condizioni&) {}, ControllaFissi, true},
    // A table restored with no rows while its kind is on: no row can match.
    {"SumsWithNoRows", {4, 9, 17}, [](Condizioni& c) { c.CondSomme.Flag = Vero; }, ControllaSomme,
     false},
    {"Formula6WithNoRows", {4, 9, 17}, [](Condizioni&) {}, ControllaFormulaPasso6, false},
    {"AndWithNoGroups", {4, 9, 17}, [](Condizioni&) {}, ControllaAnd, true},
    {"OrWithNoGroups", {4, 9, 17}, [](Condizioni&) {}, ControllaOr, false},
};

INSTANTIATE_TEST_SUITE_P(Filters, FilterExamples, ::testing::ValuesIn(kFilterCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AggiornaFlag, OnlyCheckedBoxesCountAndBreaksComeBeforeDistance) {
  resetAll();
  OnBoxes on{};
  on[static_cast<size_t>(TipoCondizione::Fixed)] = OnBox::Checked;
  on[static_cast<size_t>(TipoCondizione::Distance)] = OnBox::Checked;
  on[static_cast<size_t>(TipoCondizione::OrGroups)] = OnBox::Checked;
  on[static_cast<size_t>(TipoCondizione::Sums)] = OnBox::Grayed;
  condizioni().CondSomme.Flag = Vero;  // an earlier Add; the box decides
  AggiornaFlag(on);
  const Condizioni& c = condizioni();
  EXPECT_EQ(c.NumeriFissi.Flag, Vero);
  EXPECT_EQ(c.CondDistanza.Flag, Vero);
  EXPECT_EQ(c.GruppiOr.Flag, Vero);
  EXPECT_EQ(c.CondSomme.Flag, Falso);
  EXPECT_EQ(c.NumeroCondizioniAttive, 2);  // Fixed is not counted
  const int16_t expected[14] = {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  for (int i = 0; i < 14; ++i) EXPECT_EQ(c.CondizioniAttive[i], expected[i]) << i;

  on = {};
  on[static_cast<size_t>(TipoCondizione::Breaks)] = OnBox::Checked;
  AggiornaFlag(on);
  EXPECT_EQ(c.CondizioniAttive[PosInterruzioni], 1);
  EXPECT_EQ(c.CondizioniAttive[PosDistanza], 0);
  EXPECT_EQ(c.CondizioniAttive[PosFissi], 0);
  EXPECT_EQ(c.NumeroCondizioniAttive, 1);
}

TEST(RecuperaFissi, ListsThePickedNumbersAscending) {
  resetAll();
  Condizioni& c = condizioni();
  c.SceltaFissi[30] = c.SceltaFissi[2] = c.SceltaFissi[17] = 1;
  c.NumeriFissi.Numero = 5;  // stale
  RecuperaFissi();
  ASSERT_EQ(c.NumeriFissi.Numero, 3);
  EXPECT_EQ(c.NumeriFissi.Righe[1][0], 2);
  EXPECT_EQ(c.NumeriFissi.Righe[2][0], 17);
  EXPECT_EQ(c.NumeriFissi.Righe[3][0], 30);
}

TEST(AzzeraCondizioni, ClearsFlagsCountsAndPicksButKeepsRows) {
  resetAll();
  Condizioni& c = condizioni();
  addRow(c.CondSomme, {100, 120});
  addGroup(c.GruppiAnd, {1, 2}, {1});
  c.NumeriScelti[5] = c.SceltaFissi[6] = c.SceltaAnd[7] = c.SceltaOr[8] = 1;
  c.SceltaPresenzeAnd[0] = c.SceltaPresenzeOr[6] = 1;
  c.NumeroSceltaAnd = c.NumeroSceltaOr = c.NumeroSceltaPresenzeAnd = 2;
  AzzeraCondizioni();
  EXPECT_EQ(c.CondSomme.Flag, 0);
  EXPECT_EQ(c.CondSomme.Numero, 0);
  EXPECT_EQ(c.CondSomme.Righe[1][1], 120);
  EXPECT_EQ(c.GruppiAnd.Numero, 0);
  EXPECT_EQ(c.GruppiAnd.NumeroNumeri[1], 0);
  EXPECT_EQ(c.GruppiAnd.NumeroPresenze[1], 0);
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
  int evenOn;
  int fixed;  // 0 off, 1 satisfied, 2 not satisfied
  bool accepted;
};

class RelationCases : public ::testing::TestWithParam<RelationCase> {};

TEST_P(RelationCases, AcceptAsTheRelationSays) {
  const RelationCase& rc = GetParam();
  resetAll();
  setColumn({2, 4, 6});
  Condizioni& c = condizioni();
  OnBoxes on{};
  if (rc.sumsOn) {
    addRow(c.CondSomme, rc.sumsOn == 1 ? std::initializer_list<int>{10, 12}
                                       : std::initializer_list<int>{13, 20});
    on[static_cast<size_t>(TipoCondizione::Sums)] = OnBox::Checked;
  }
  if (rc.evenOn) {
    addRow(c.CondPariDispari, rc.evenOn == 1 ? std::initializer_list<int>{3, 0}
                                             : std::initializer_list<int>{1, 2});
    on[static_cast<size_t>(TipoCondizione::EvenOdd)] = OnBox::Checked;
  }
  if (rc.fixed) {
    addValue(c.NumeriFissi, rc.fixed == 1 ? 4 : 5);
    on[static_cast<size_t>(TipoCondizione::Fixed)] = OnBox::Checked;
  }
  AggiornaFlag(on);
  c.RelazioneCondizioni = static_cast<int16_t>(rc.relation);
  EXPECT_EQ(columnAccepted(), rc.accepted);
}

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
