// Groups, removal, "Deselect All" and the pickers' resets of the conditioned systems window.
#include "systems/windows/condition_editing.h"
#include "systems_windows.h"

namespace kp::test {
namespace {

using T = TipoCondizione;

// The colour bytes run blue, green, red from the top, so 0x00C0FFFF below is red FF, green FF,
// blue C0, a pale yellow. Grey marks a number label that is not picked, pale yellow a presence
// label that is not picked.
const QColor kGrey = vbColor(0x00E0E0E0);
const QColor kPaleYellow = vbColor(0x00C0FFFF);

// Drives both group tabs through one helper, so the AND and the OR pickers can be put through the
// same cases.
class SistemiGroups : public SystemsWindows {
 protected:
  // Picks `numbers` and `presences` on a group tab and adds the group.
  void addGroup(sistemi* w, T kind, std::vector<int> numbers, std::vector<int> presences) {
    // Any kind but OrGroups is taken as the AND tab, so pass one of the two group kinds.
    const bool orGroup = kind == T::OrGroups;
    // Reset has to come first. Add leaves the presence picks in place and a click on a picked
    // presence unpicks it, so without the reset the picks of the group before would mix with the
    // new ones.
    press(w, orGroup ? "Command31" : "Command30");
    for (int n : numbers) clickOn(in<QLabel>(w, QString(orGroup ? "NOr%1" : "NAnd%1").arg(n)));
    for (int p : presences) clickOn(in<QLabel>(w, QString(orGroup ? "QOr%1" : "QAnd%1").arg(p)));
    press(w, names(kind).add);
  }
};

// The first text line holds 8 numbers and the later ones 9, and the dot stays before the break.
// The row height doubles with each break: 9 numbers have one break and height 2, 18 have two and
// height 4, all 42 have four and height 16.
TEST_F(SistemiGroups, GroupRowsListNumbersAndPresencesWithLineBreaksAndTallerRows) {
  struct Case {
    const char* name;
    std::vector<int> numbers;
    std::vector<int> presences;
    std::string numbersText;
    // Expected height as a multiple of the header row's height.
    int heightTimes;
  };
  std::vector<int> all(42);
  for (int n = 1; n <= 42; ++n) all[size_t(n - 1)] = n;
  // The order counts: the checks on the table below take "none" as group 2 and "all" as group 6.
  const Case cases[] = {
      {"three", {3, 7, 12}, {0, 2}, "3.7.12", 1},
      {"none", {}, {0}, "", 1},
      {"eight", {1, 2, 3, 4, 5, 6, 7, 8}, {1}, "1.2.3.4.5.6.7.8", 1},
      {"nine", {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1}, "1.2.3.4.5.6.7.8.\r9", 2},
      {"eighteen",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
       {2},
       "1.2.3.4.5.6.7.8.\r9.10.11.12.13.14.15.16.17.\r18",
       4},
      {"all",
       all,
       {0, 1, 2, 3, 4, 5},
       "1.2.3.4.5.6.7.8.\r9.10.11.12.13.14.15.16.17.\r18.19.20.21.22.23.24.25.26.\r"
       "27.28.29.30.31.32.33.34.35.\r36.37.38.39.40.41.42",
       16},
  };
  sistemi* w = openSistemi();
  // Select All marks the 42 numbers in the prognostic; until then the number labels are disabled
  // and cannot be picked.
  press(w, "Command1");
  for (T kind : {T::AndGroups, T::OrGroups}) {
    chooseTab(w, kind);
    FlexGrid* g = in<FlexGrid>(w, names(kind).grid);
    const int normal = g->RowHeight(0);
    int row = 0;
    for (const Case& c : cases) {
      addGroup(w, kind, c.numbers, c.presences);
      ++row;
      // Groups pile up over the cases, so there is the header plus one row for each group so far.
      // The assert stops the reads below from going to a row that is not there.
      ASSERT_EQ(g->Rows(), row + 1) << c.name;
      EXPECT_EQ(g->TextMatrix(row, 0).toStdString(), c.numbersText) << c.name;
      std::string presences;
      for (int p : c.presences) presences += (presences.empty() ? "" : ", ") + std::to_string(p);
      EXPECT_EQ(g->TextMatrix(row, 1).toStdString(), presences) << c.name;
      EXPECT_EQ(g->RowHeight(row), normal * c.heightTimes) << c.name;
      EXPECT_EQ(g->RowSel(), row) << c.name;
    }
    // The streamed text is evaluated only when the check fails, that is when there is a first
    // message to read.
    EXPECT_TRUE(msgs.shown.empty()) << msgs.shown.front().text;
    EXPECT_TRUE(in<QCheckBox>(w, names(kind).on)->isChecked());
    // The table holds the same groups, in the same order.
    const systems::GroupTable& t =
        kind == T::OrGroups ? state->conditions().GruppiOr : state->conditions().GruppiAnd;
    ASSERT_EQ(t.count, int(std::size(cases)));
    EXPECT_EQ(t.numberCount[6], 42);
    EXPECT_EQ(t.numbers[6][42], 42);
    // Group 2 has no numbers and the single presence 0, which is accepted. Groups and their
    // entries are both counted from 1.
    EXPECT_EQ(t.presenceCount[2], 1);
    EXPECT_EQ(t.presences[2][1], 0);
    EXPECT_EQ(t.numberCount[2], 0);
    // Adding a group leaves the group kinds' flags to "Compute".
    EXPECT_EQ(t.active, 0);
  }
}

TEST_F(SistemiGroups, AGroupNeedsPresencesAndNeverHoldsASeventh) {
  sistemi* w = openSistemi();
  press(w, "Command1");
  chooseTab(w, T::OrGroups);
  pick(w, "NOr", {1, 2, 3, 4, 5, 6});
  press(w, "Command32");
  EXPECT_EQ(texts(), std::vector<std::string>{"Presences of the set of numbers were not selected"});
  EXPECT_EQ(in<FlexGrid>(w, "GrOr")->Rows(), 1);
  pick(w, "QOr", {0, 1, 2, 3, 4, 5});
  EXPECT_TRUE(msgs.shown.empty());
  // With six numbers picked and sets of six, 6 presences would be possible, so the limit on how
  // many presences a group holds is what refuses this pick.
  pick(w, "QOr", {6});
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_NE(msgs.shown[0].text.find("at most 6 presences"), std::string::npos)
      << msgs.shown[0].text;
  msgs.shown.clear();
  // A refused pick leaves no trace: the label keeps its unpicked colour and the counter stays at
  // 6.
  EXPECT_EQ(back(in<QLabel>(w, "QOr6")), kPaleYellow);
  EXPECT_EQ(state->conditions().NumeroSceltaPresenzeOr, 6);
  press(w, "Command32");
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(state->conditions().GruppiOr.presenceCount[1], 6);
  EXPECT_EQ(in<FlexGrid>(w, "GrOr")->TextMatrix(1, 1), "0, 1, 2, 3, 4, 5");
}

TEST_F(SistemiGroups, RemovingTheMiddleOfThreeMovesTheLastUpInGridAndTable) {
  sistemi* w = openSistemi();
  chooseTab(w, T::Sums);
  // Only the lower limit is typed. The upper one keeps the default for sets of six, 237, which is
  // 37+38+39+40+41+42.
  for (const char* from : {"30", "40", "50"}) {
    type(w, "Lim1", from);
    press(w, "Command20");
  }
  FlexGrid* g = in<FlexGrid>(w, "GrS");
  g->setRow(2);
  press(w, "Command15");
  ASSERT_EQ(g->Rows(), 3);
  EXPECT_EQ(g->TextMatrix(1, 0), "30");
  EXPECT_EQ(g->TextMatrix(2, 0), "50");
  const auto& t = state->conditions().CondSomme;
  ASSERT_EQ(t.count, 2);
  EXPECT_EQ(t.rows[1][0], 30);
  EXPECT_EQ(t.rows[2][0], 50);
  // The upper limit moves along with the lower one, so the whole row is shifted and not just its
  // first column.
  EXPECT_EQ(t.rows[2][1], 237);
  EXPECT_TRUE(in<QCheckBox>(w, "ChSomme")->isChecked());
}

TEST_F(SistemiGroups, GroupRowsKeepTheirHeightsWithTheirTextsWhenOneAboveGoes) {
  sistemi* w = openSistemi();
  press(w, "Command1");
  chooseTab(w, T::AndGroups);
  addGroup(w, T::AndGroups, {1, 2}, {1});
  std::vector<int> ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  addGroup(w, T::AndGroups, ten, {2});
  addGroup(w, T::AndGroups, {5}, {0});
  FlexGrid* g = in<FlexGrid>(w, "GrAnd");
  const int normal = g->RowHeight(0);
  ASSERT_EQ(g->RowHeight(2), 2 * normal);
  // The tall row of ten numbers is now the second and moves up to the first. Heights kept by
  // position would leave it cut to one line and make the row of "5" too tall.
  g->setRow(1);
  press(w, "Command28");
  ASSERT_EQ(g->Rows(), 3);
  EXPECT_EQ(g->TextMatrix(1, 0), "1.2.3.4.5.6.7.8.\r9.10");
  EXPECT_EQ(g->RowHeight(1), 2 * normal);
  EXPECT_EQ(g->TextMatrix(2, 0), "5");
  EXPECT_EQ(g->RowHeight(2), normal);
  const systems::GroupTable& t = state->conditions().GruppiAnd;
  ASSERT_EQ(t.count, 2);
  EXPECT_EQ(t.numberCount[1], 10);
  EXPECT_EQ(t.presences[1][1], 2);
  EXPECT_EQ(t.numberCount[2], 1);
  EXPECT_EQ(t.numbers[2][1], 5);
}

TEST_F(SistemiGroups, RemoveTakesTheSelectedRowAndTheLastOneUnticksOn) {
  sistemi* w = openSistemi();
  chooseTab(w, T::Parallelism);
  FlexGrid* g = in<FlexGrid>(w, "GrPar");
  press(w, "Command25");  // nothing listed: nothing happens
  EXPECT_EQ(g->Rows(), 1);
  // Nothing is typed, so the default of the list is added.
  press(w, "Command24");
  press(w, "Command25");  // right after Add the new row is the selected one
  EXPECT_EQ(g->Rows(), 1);
  EXPECT_EQ(state->conditions().CondParalleli.count, 0);
  EXPECT_EQ(state->conditions().CondParalleli.active, 0);
  EXPECT_FALSE(in<QCheckBox>(w, "ChPar")->isChecked());

  type(w, "CbPar", "1");
  press(w, "Command24");
  type(w, "CbPar", "2");
  press(w, "Command24");
  // The row of "2" was added last and is the selected one, so "1" is left and "On" stays ticked.
  press(w, "Command25");
  ASSERT_EQ(g->Rows(), 2);
  EXPECT_EQ(g->TextMatrix(1, 0), "1");
  EXPECT_TRUE(in<QCheckBox>(w, "ChPar")->isChecked());
  EXPECT_EQ(state->conditions().CondParalleli.active, systems::Vero);
  EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(SistemiGroups, DeselectAllClearsMarksAndPicksButKeepsConditions) {
  sistemi* w = openSistemi();
  press(w, "Command1");
  pick(w, "LabFisso", {4});
  chooseTab(w, T::AndGroups);
  addGroup(w, T::AndGroups, {1, 2}, {1, 2});
  // One more presence is picked after Add, so picks are pending on the AND tab too when Deselect
  // All is pressed.
  pick(w, "QAnd", {0});
  chooseTab(w, T::OrGroups);
  pick(w, "NOr", {5, 6, 7});
  pick(w, "QOr", {1, 3});
  press(w, "Command2");

  const systems::Condizioni& c = state->conditions();
  for (int n = 1; n <= 42; ++n) {
    EXPECT_EQ(c.NumeriScelti[n], 0);
    EXPECT_EQ(c.SceltaFissi[n] + c.SceltaAnd[n] + c.SceltaOr[n], 0) << n;
    // With no number left in the prognostic the labels are disabled again, not just unpicked.
    EXPECT_FALSE(in<QLabel>(w, QString("NOr%1").arg(n))->isEnabled());
    EXPECT_EQ(back(in<QLabel>(w, QString("NOr%1").arg(n))), kGrey);
  }
  for (int p = 0; p <= 6; ++p) {
    EXPECT_EQ(back(in<QLabel>(w, QString("QAnd%1").arg(p))), kPaleYellow) << p;
    EXPECT_EQ(back(in<QLabel>(w, QString("QOr%1").arg(p))), kPaleYellow) << p;
    EXPECT_EQ(c.SceltaPresenzeAnd[p] + c.SceltaPresenzeOr[p], 0) << p;
  }
  EXPECT_EQ(c.NumeriFissi.count, 0);
  EXPECT_EQ(c.NumeroSceltaAnd + c.NumeroSceltaOr, 0);
  EXPECT_EQ(c.NumeroSceltaPresenzeAnd + c.NumeroSceltaPresenzeOr, 0);
  // Both boxes stay ticked, even that of the fixed numbers, whose count is now 0. The Reset of the
  // fixed numbers, in contrast, unticks its box.
  EXPECT_TRUE(in<QCheckBox>(w, "ChFissi")->isChecked());
  EXPECT_TRUE(in<QCheckBox>(w, "ChAnd")->isChecked());
  EXPECT_EQ(in<FlexGrid>(w, "GrAnd")->Rows(), 2);
  EXPECT_EQ(c.GruppiAnd.count, 1);
}

TEST_F(SistemiGroups, ResetsClearTheirPickersOnly) {
  sistemi* w = openSistemi();
  press(w, "Command1");
  pick(w, "LabFisso", {1, 2});
  press(w, "Command6");
  const systems::Condizioni& c = state->conditions();
  EXPECT_EQ(c.NumeriFissi.count, 0);
  EXPECT_EQ(c.SceltaFissi[1] + c.SceltaFissi[2], 0);
  EXPECT_FALSE(in<QCheckBox>(w, "ChFissi")->isChecked());
  // The number is still marked in the prognostic, so its label can be picked again.
  EXPECT_TRUE(in<QLabel>(w, "LabFisso1")->isEnabled());
  EXPECT_EQ(back(in<QLabel>(w, "LabFisso1")), kGrey);

  addGroup(w, T::AndGroups, {1, 2}, {1});
  pick(w, "NOr", {3});
  pick(w, "QOr", {0});
  pick(w, "NAnd", {9});
  // Resets the AND pickers. The group already added is no longer a pick, so its row, its table
  // entry and the "On" box remain.
  press(w, "Command30");
  EXPECT_EQ(c.NumeroSceltaAnd, 0);
  EXPECT_EQ(c.NumeroSceltaPresenzeAnd, 0);
  EXPECT_EQ(back(in<QLabel>(w, "NAnd9")), kGrey);
  EXPECT_EQ(c.NumeroSceltaOr, 1);  // the other tab's pickers stay
  EXPECT_EQ(c.NumeroSceltaPresenzeOr, 1);
  EXPECT_EQ(c.GruppiAnd.count, 1);
  EXPECT_EQ(in<FlexGrid>(w, "GrAnd")->Rows(), 2);
  EXPECT_TRUE(in<QCheckBox>(w, "ChAnd")->isChecked());
}

}  // namespace
}  // namespace kp::test
