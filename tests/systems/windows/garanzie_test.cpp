/*
 * Tests the Garanzie window: which of its two combos it shows for a conditioned or an orthogonal
 * system, which entry it starts on, and what a compute puts in the grid. A test builds a system
 * into the shared state first and opens the window after, because the opening selection follows
 * the current system. Expected shares mostly come from calling the engine directly with the same
 * combo index and the same state, so those checks prove agreement between window and engine. One
 * test instead pins shares that can be worked out by hand.
 */
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <functional>

#include "platform/data/locale.h"
#include "systems/garanzie.h"
#include "systems/windows/garanzie.h"
#include "views_support.h"

namespace kp::test {
namespace {

// Keeps the combo's order, so a position in the returned list is also the index that
// setCurrentIndex and the engine calls take.
QStringList entries(const QComboBox& box) {
  QStringList out;
  for (int i = 0; i < box.count(); ++i) out << box.itemText(i);
  return out;
}

class GaranzieTest : public SystemViews {
 protected:
  Garanzie* openWindow() { return open<Garanzie>(windows::Garanzie); }
  static void compute(Garanzie& w) { in<QPushButton>(&w, "Command1")->click(); }
  // What the grid must show: the engine's rows, each share in the user's number format.
  static std::vector<std::vector<QString>> expected(const GuaranteeGrid& g) {
    // The header row comes first, so engine row i is expected at grid row i + 1, and an engine
    // result without rows leaves the header alone.
    std::vector<std::vector<QString>> rows{{"Amount", "% win"}};
    for (const GuaranteeRow& r : g.rows)
      rows.push_back({QString::number(r.amount), formatAmount(r.percent) + " %"});
    return rows;
  }
};

TEST_F(GaranzieTest, ShowsItsControls) {
  conditioned({1, 2, 3, 4, 5}, 3, 0);
  Garanzie* w = openWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->objectName(), "Garanzie");
  EXPECT_EQ(w->windowTitle(), "Computing guarantees");
  EXPECT_EQ(w->Label1_0->text(), "Combination bet:");
  EXPECT_EQ(entries(*w->Sorte), QStringList({"Single", "Double", "Treble", "4-fold", "5-fold"}));
  // The comparison is exact, including the two spaces after "Treble" and "4-fold". This list stops
  // at four entries, one fewer than Sorte.
  EXPECT_EQ(entries(*w->sorort), QStringList({"Single with 1 drawn", "Double with 2 drawn",
                                              "Treble  with 3 drawn", "4-fold  with 4 drawn"}));
  EXPECT_EQ(w->etic[1]->text(), "Orthogonal system winning percentages");
  EXPECT_EQ(in<QPushButton>(w, "Command1")->text(), "Compute");
  EXPECT_EQ(in<QPushButton>(w, "Command2")->text(), "Close");
  const FlexGrid& g = *w->Griglia;
  // Before any compute the grid holds just its header row.
  EXPECT_EQ(g.Rows(), 1);
  EXPECT_EQ(g.Cols(), 2);
  EXPECT_EQ(g.FixedCols(), 0);
  EXPECT_EQ(g.TextMatrix(0, 0), "Amount");
  EXPECT_EQ(g.TextMatrix(0, 1), "% win");
  EXPECT_EQ(g.ColWidth(0), 1200);
  EXPECT_EQ(g.ColWidth(1), 1200);
  for (const char* name : {"FrameWinning", "Command1", "Command2", "Sorte"})
    EXPECT_TRUE(w->rect().contains(in(w, name)->geometry())) << name;
}

// For conditioned systems the selected kind is the column size minus the reduction, capped at 5:
// sixes reduced N-2 give 6 - 2 = 4, "4-fold", while complete sixes give 6 and stay on "5-fold". In
// the orthogonal cases it is the column size minus one: size 4 selects "Treble  with 3 drawn".
TEST_F(GaranzieTest, OpensWithTheKindOfTheSystemsGuaranteeSelected) {
  struct Case {
    const char* name;
    std::function<void()> build;
    bool orthogonal;
    const char* selected;
  };
  const Case cases[] = {
      {"complete fives", [&] { conditioned({1, 2, 3, 4, 5, 6}, 5, 0); }, false, "5-fold"},
      {"reduced N-1 sixes", [&] { conditioned({1, 2, 3, 4, 5, 6, 7, 8}, 6, 1); }, false, "5-fold"},
      {"reduced N-2 sixes", [&] { conditioned({1, 2, 3, 4, 5, 6, 7, 8}, 6, 2); }, false, "4-fold"},
      {"complete pairs", [&] { conditioned({1, 2, 3, 4}, 2, 0); }, false, "Double"},
      {"complete sixes", [&] { conditioned({1, 2, 3, 4, 5, 6, 7}, 6, 0); }, false, "5-fold"},
      {"reduced N-3 fours", [&] { conditioned({1, 2, 3, 4, 5, 6, 7}, 4, 3); }, false, "Single"},
      {"orthogonal, double", [&] { orthogonal({1, 2, 3, 4, 5, 6}, 3, 0); }, true,
       "Double with 2 drawn"},
      {"orthogonal, treble", [&] { orthogonal({1, 2, 3, 4, 5, 6, 7}, 4, 1); }, true,
       "Treble  with 3 drawn"},
      {"orthogonal, 4-fold", [&] { orthogonal({1, 2, 3, 4, 5, 6, 7}, 5, 2); }, true,
       "4-fold  with 4 drawn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.build();
    Garanzie* w = openWindow();
    ASSERT_NE(w, nullptr);
    const QComboBox* shown = c.orthogonal ? w->sorort : w->Sorte;
    const QComboBox* hidden = c.orthogonal ? w->Sorte : w->sorort;
    // isHidden reads the widget's own hidden state, so these checks do not depend on the window
    // itself being on screen.
    EXPECT_FALSE(shown->isHidden());
    EXPECT_TRUE(hidden->isHidden());
    EXPECT_EQ(shown->currentText(), c.selected);
    EXPECT_EQ(w->etic[1]->isHidden(), !c.orthogonal);
    EXPECT_EQ(w->etic[0]->isHidden(), c.orthogonal);
    EXPECT_FALSE(w->Label1_0->isHidden());
    if (!c.orthogonal) {
      const SistemaCorrente& s = state->current();
      EXPECT_EQ(w->etic[0]->text(),
                QString("Winning percentages you get matching %1 of the %2 prognosticated numbers "
                        "(any possible filters are considered verified).")
                    .arg(s.DimensioneColonne)
                    .arg(s.NumeroPronostici));
    }
    // Closing here makes the next case check a selection made on opening, not one left from this
    // system.
    close(windows::Garanzie);
  }
}

TEST_F(GaranzieTest, ComputeShowsTheEnginesSharesForTheKindChosen) {
  struct Case {
    const char* name;
    std::function<void()> build;
    int choice;  // the visible combo's entry
  };
  const Case cases[] = {
      {"reduced N-1 sixes, 5-fold", [&] { conditioned({1, 2, 3, 4, 5, 6, 7, 8, 9}, 6, 1); }, 4},
      {"reduced N-2 fives, single", [&] { conditioned({1, 2, 3, 4, 5, 6, 7, 8, 9}, 5, 2); }, 0},
      {"orthogonal trebles, double", [&] { orthogonal({1, 2, 3, 4, 5, 6, 7, 8}, 3, 0); }, 1},
      {"orthogonal fours, single", [&] { orthogonal({1, 2, 3, 4, 5, 6, 7, 8}, 4, 1); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.build();
    Garanzie* w = openWindow();
    ASSERT_NE(w, nullptr);
    const bool ortho = state->current().isOrthogonal();
    (ortho ? w->sorort : w->Sorte)->setCurrentIndex(c.choice);
    // The direct engine call gets its own progress object, so the fixture's bar is moved by the
    // window's compute alone.
    MemoryProgress engineBar;
    // The choice is a zero-based combo index handed unchanged to the engine: 4 in Sorte is
    // "5-fold", 1 in sorort is "Double with 2 drawn".
    const GuaranteeGrid want = ortho ? ElaboraOrtogonale(c.choice, state->current(), engineBar)
                                     : ElaboraCondizionato(c.choice, state->current(), engineBar);
    ASSERT_TRUE(want.computed);
    compute(*w);
    EXPECT_EQ(gridTexts(*w->Griglia), expected(want));
    // A second click must replace the rows; appended rows or counts carried over would break the
    // comparison below.
    compute(*w);  // all working data starts afresh
    EXPECT_EQ(gridTexts(*w->Griglia), expected(want));
    EXPECT_EQ(bar.value(), 0);
    close(windows::Garanzie);
  }
}

// Three numbers out of six can fall in 20 ways, and the complete system holds those same 20
// trebles, so each outcome wins exactly one column: amount 1 at 100%, amount 0 at 0%.
TEST_F(GaranzieTest, GuaranteedKindsGiveTheirKnownShares) {
  // Complete trebles, matching three: each outcome is one final column exactly.
  conditioned({1, 2, 3, 4, 5, 6}, 3, 0);
  Garanzie* w = openWindow();
  ASSERT_NE(w, nullptr);
  w->Sorte->setCurrentIndex(2);
  compute(*w);
  EXPECT_EQ(gridTexts(*w->Griglia),
            (std::vector<std::vector<QString>>{{"Amount", "% win"}, {"0", "0.00 %"},
                                               {"1", "100.00 %"}}));
  close(windows::Garanzie);

  // An orthogonal system covers every treble of its prognostic: no treble brings nothing.
  orthogonal({1, 2, 3, 4, 5, 6, 7}, 4, 1);
  w = openWindow();
  ASSERT_NE(w, nullptr);
  compute(*w);
  // Header, amount 0 and at least one winning amount; the reads of row 1 below rely on it.
  ASSERT_GE(w->Griglia->Rows(), 3);
  EXPECT_EQ(w->Griglia->TextMatrix(1, 0), "0");
  EXPECT_EQ(w->Griglia->TextMatrix(1, 1), "0.00 %");
}

// The window stays open while the system under it changes, so the compute itself has to swap the
// combos and choose the entry again before it calculates.
TEST_F(GaranzieTest, AComputeAfterTheKindOfSystemChangedLaysTheWindowOutAgainFirst) {
  conditioned({1, 2, 3, 4, 5, 6}, 3, 0);
  Garanzie* w = openWindow();
  ASSERT_NE(w, nullptr);
  ASSERT_FALSE(w->Sorte->isHidden());

  orthogonal({1, 2, 3, 4, 5, 6, 7}, 4, 1);
  compute(*w);
  EXPECT_TRUE(w->Sorte->isHidden());
  EXPECT_FALSE(w->sorort->isHidden());
  EXPECT_FALSE(w->etic[1]->isHidden());
  EXPECT_EQ(w->sorort->currentText(), "Treble  with 3 drawn");
  MemoryProgress engineBar;
  EXPECT_EQ(gridTexts(*w->Griglia), expected(ElaboraOrtogonale(2, state->current(), engineBar)));

  // Pairs are used for the way back because Sorte last stood on "Treble": a selection that was not
  // renewed would show up as the wrong entry.
  conditioned({1, 2, 3, 4, 5, 6}, 2, 0);
  compute(*w);
  EXPECT_FALSE(w->Sorte->isHidden());
  EXPECT_EQ(w->Sorte->currentText(), "Double");
  EXPECT_EQ(gridTexts(*w->Griglia), expected(ElaboraCondizionato(1, state->current(), engineBar)));
}

TEST_F(GaranzieTest, NoStoredRecordLeavesTheHeaderRowAndTheBarAlone) {
  // The conditions must be in place before the system is built, since they decide which columns
  // are stored. The highest treble sum here is 4 + 5 + 6 = 15, far below 400, so no record
  // remains.
  AzzeraCondizioni(state->conditions());
  addRow(state->conditions().CondSomme, {400, 400});  // no treble sums that much
  conditioned({1, 2, 3, 4, 5, 6}, 3, 0, boxes({TipoCondizione::Sums}));
  ASSERT_EQ(state->current().NumeroRecordColonne, 0);
  Garanzie* w = openWindow();
  ASSERT_NE(w, nullptr);
  // Reset after opening, so the check below covers the compute alone.
  bar.maxSets = 0;
  compute(*w);
  EXPECT_EQ(w->Griglia->Rows(), 1);
  EXPECT_EQ(bar.maxSets, 0);
  EXPECT_TRUE(msgs.shown.empty());
}

}  // namespace
}  // namespace kp::test
