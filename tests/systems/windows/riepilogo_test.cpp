/*
 * Checks the window that sums up the current system in labels and in a grid with one column per
 * active kind of condition. A test fills the shared condition tables, builds a conditioned or
 * orthogonal system from them, opens the window and compares its texts with expected ones or with
 * `state->current()`. That order matters, because the window is filled when it opens and does not
 * follow later changes. For the same reason the loops close it after each case, and clear the
 * tables before filling them again.
 */
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <functional>

#include "platform/widgets/units.h"
#include "systems/windows/riepilogo.h"
#include "summary_texts.h"
#include "views_support.h"

namespace kp::test {
namespace {

using T = TipoCondizione;

// Reads row 0, the header row. A grid without columns gives an empty list, which is what the
// "none" case below expects.
std::vector<QString> headers(const FlexGrid& g) {
  std::vector<QString> out;
  for (int c = 0; c < g.Cols(); ++c) out.push_back(g.TextMatrix(0, c));
  return out;
}

class RiepilogoTest : public SystemViews {
 protected:
  // A reference, so what a test writes here is what the build reads. It is bound while the fixture
  // is constructed, which means the base constructor, and not SetUp, must have made `state` ready.
  Condizioni& c = state->conditions();
  Riepilogo* openSummary() { return open<Riepilogo>(windows::Riepilogo); }
  // Sixes from 1..8 with the given kinds switched on (whatever the conditions keep).
  void build(std::initializer_list<TipoCondizione> on, int type = 0) {
    conditioned({1, 2, 3, 4, 5, 6, 7, 8}, 6, type, boxes(on));
  }
};

TEST_F(RiepilogoTest, ShowsItsFramesCaptionsAndButton) {
  build({});
  Riepilogo* w = openSummary();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->objectName(), "Riepilogo");
  EXPECT_EQ(w->windowTitle(), "Riepilogo sistema");
  const std::pair<const char*, const char*> captions[] = {
      {"Label1", "Numbers:"}, {"Label2", "Developed in:"}, {"Label3", "Kind:"},
      {"Label4", "Initial columns:"}, {"Label5", "Final columns"}};
  for (const auto& [name, text] : captions) EXPECT_EQ(in<QLabel>(w, name)->text(), text);
  EXPECT_EQ(in<QPushButton>(w, "Command1")->text(), "Close");
  // geometry() is expressed in the parent's coordinates, so comparing it with the window's rect()
  // is meaningful for direct children of the window.
  for (const char* name : {"FramePrognostic", "FrameFilters", "FrameDevelopment", "Command1"})
    EXPECT_TRUE(w->rect().contains(in(w, name)->geometry())) << name;
  // Here frame captions and values are dark blue, the captions of the values dark red.
  for (const char* name : {"FramePrognostic", "FrameFilters", "FrameDevelopment", "numeri",
                           "labTpSvl", "Pronostico"})
    EXPECT_EQ(ChildForm::captionColour(in(w, name)), vbColor(0x00C00000u)) << name;
  for (const char* name : {"Label1", "Label5"})
    EXPECT_EQ(ChildForm::captionColour(in(w, name)), vbColor(0x000000C0u)) << name;
}

// One kind at a time is filled and switched on, so the grid must have exactly one column and its
// texts can be checked from row 1 down.
TEST_F(RiepilogoTest, EachKindOfConditionHasItsHeaderWidthAndCells) {
  struct Case {
    TipoCondizione kind;
    // The parameter `c` hides the fixture member of the same name; both refer to the same tables
    // when the loop passes `c` in.
    std::function<void(Condizioni&)> add;
    const char* header;
    int width;
    std::vector<QString> cells;
  };
  // In formula rows -1 stands for an empty place and prints as "-", while 0 is a real value: {2,
  // -1, -1, -1, -1, -1, 0} reads "2, -, -, -, -, -, 0". Fixed numbers are flags indexed by the
  // number itself, so setting 17 before 3 still lists 3 first. Groups print their numbers, an
  // arrow and the admitted quantities in brackets.
  const Case cases[] = {
      {T::Fixed, [](Condizioni& c) { c.SceltaFissi[17] = c.SceltaFissi[3] = 1; }, "Fixed", 500,
       {"3", "17"}},
      {T::Sums,
       [](Condizioni& c) {
         addRow(c.CondSomme, {100, 120});
         addRow(c.CondSomme, {60, 60});
       },
       "Sums", 800, {"100-120", "60-60"}},
      {T::EvenOdd,
       [](Condizioni& c) {
         addRow(c.CondPariDispari, {3, 3});
         addRow(c.CondPariDispari, {2, 4});
       },
       "E/O", 500, {"3-3", "2-4"}},
      {T::Breaks,
       [](Condizioni& c) {
         addValue(c.CondInterruzioni, 2);
         addValue(c.CondInterruzioni, 5);
       },
       "Brk.", 500, {"2", "5"}},
      {T::Distance, [](Condizioni& c) { addValue(c.CondDistanza, 19); }, "Dist.", 500, {"19"}},
      {T::FormulasS6, [](Condizioni& c) { addRow(c.CondFormula6, {2, -1, -1, -1, -1, -1, 0}); },
       "F. Step 6", 1500, {"2, -, -, -, -, -, 0"}},
      {T::FormulasS7, [](Condizioni& c) { addRow(c.CondFormula7, {1, 1, 1, 1, 1, 1}); },
       "F. Step 7", 1500, {"1, 1, 1, 1, 1, 1"}},
      {T::FormulasS14, [](Condizioni& c) { addRow(c.CondFormula14, {2, -1, 1}); }, "F. Step 14",
       1000, {"2, -, 1"}},
      {T::ConsecutiveNum, [](Condizioni& c) { addValue(c.CondNumCons, 3); }, "Cons. N.", 850,
       {"3"}},
      {T::ConsecutivePairs,
       [](Condizioni& c) {
         addValue(c.CondConsecutivi, 0);
         addValue(c.CondConsecutivi, 1);
       },
       "2 Cons.", 850, {"0", "1"}},
      {T::Parallelism, [](Condizioni& c) { addValue(c.CondParalleli, 1); }, "Par.", 500, {"1"}},
      {T::Simmetries, [](Condizioni& c) { addValue(c.CondSimmetrie, 2); }, "Sim.", 500, {"2"}},
      {T::AndGroups, [](Condizioni& c) { addGroup(c.GruppiAnd, {1, 5, 9}, {0, 2}); }, "AND Groups",
       3000, {"1, 5, 9 -> (0, 2)"}},
      {T::OrGroups,
       [](Condizioni& c) {
         addGroup(c.GruppiOr, {4}, {1});
         addGroup(c.GruppiOr, {2, 40}, {0, 1, 2});
       },
       "OR Groups", 3000, {"4 -> (1)", "2, 40 -> (0, 1, 2)"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.header);
    // Clears what the previous case added; without it, rows of earlier kinds would stay in the
    // tables.
    AzzeraCondizioni(c);
    k.add(c);
    build({k.kind});
    Riepilogo* w = openSummary();
    ASSERT_NE(w, nullptr);
    const FlexGrid& g = *w->Griglia;
    // Fatal because everything below reads column 0.
    ASSERT_EQ(g.Cols(), 1);
    // One header row and 30 rows below it, even when a single value is shown. The grid gets longer
    // only when the values do not fit, as the test with 42 fixed numbers shows.
    EXPECT_EQ(g.Rows(), 31);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 0);
    EXPECT_EQ(g.TextMatrix(0, 0), k.header);
    // As wide as designed, wider where the grid's font needs it to show every text whole.
    EXPECT_GE(g.ColWidth(0), k.width);
    const QFontMetrics metrics(g.font());
    // Column widths are in twips and font metrics in pixels, hence the conversion. The comparison
    // is strict, so a text exactly as wide as its column fails.
    EXPECT_LT(metrics.horizontalAdvance(k.header), twipsToPixelsX(g.ColWidth(0)));
    for (size_t r = 0; r < k.cells.size(); ++r) {
      // `r` counts from 0, but grid row 0 is the header, so cell r sits in row r + 1.
      EXPECT_EQ(g.TextMatrix(static_cast<int>(r) + 1, 0), k.cells[r]);
      EXPECT_LT(metrics.horizontalAdvance(k.cells[r]), twipsToPixelsX(g.ColWidth(0)));
    }
    // The row after the last expected cell must be empty, which catches surplus rows.
    EXPECT_EQ(g.TextMatrix(static_cast<int>(k.cells.size()) + 1, 0), "");
    close(windows::Riepilogo);
  }
}

// The column order belongs to the summary and not to the caller: AND groups and distance, listed
// in that order, come out as "Dist." and then "AND Groups". With "none" the grid has no column at
// all, although every table holds a row.
TEST_F(RiepilogoTest, ActiveKindsTakeTheirColumnsInTheSummarysOrder) {
  struct Case {
    const char* name;
    std::vector<TipoCondizione> on;
    std::vector<QString> headers;
  };
  const Case cases[] = {
      {"none", {}, {}},
      {"distance and AND groups", {T::AndGroups, T::Distance}, {"Dist.", "AND Groups"}},
      {"every kind",
       {T::Fixed, T::Sums, T::EvenOdd, T::Distance, T::Breaks, T::FormulasS6, T::FormulasS7,
        T::FormulasS14, T::ConsecutivePairs, T::Simmetries, T::Parallelism, T::ConsecutiveNum,
        T::AndGroups, T::OrGroups},
       {"Fixed", "Sums", "E/O", "Brk.", "Dist.", "F. Step 6", "F. Step 7", "F. Step 14",
        "Cons. N.", "2 Cons.", "Par.", "Sim.", "AND Groups", "OR Groups"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    AzzeraCondizioni(c);
    // One row in every kind, so that a kind switched on has something to show.
    c.SceltaFissi[1] = 1;
    addRow(c.CondSomme, {20, 200});
    addRow(c.CondPariDispari, {3, 3});
    addValue(c.CondInterruzioni, 1);
    addValue(c.CondDistanza, 1);
    addRow(c.CondFormula6, {1, -1, -1, -1, -1, -1, -1});
    addRow(c.CondFormula7, {1, -1, -1, -1, -1, -1});
    addRow(c.CondFormula14, {1, -1, -1});
    addValue(c.CondConsecutivi, 1);
    addValue(c.CondSimmetrie, 0);
    addValue(c.CondParalleli, 0);
    addValue(c.CondNumCons, 2);
    addGroup(c.GruppiAnd, {1, 2}, {1});
    addGroup(c.GruppiOr, {3}, {0});
    OnBoxes on{};
    // The boxes are an array indexed by kind, so the order in which a case lists its kinds is lost
    // here and cannot influence the columns.
    for (TipoCondizione t : k.on) on[static_cast<size_t>(t)] = OnBox::Checked;
    conditioned({1, 2, 3, 4, 5, 6, 7, 8}, 6, 0, on);
    Riepilogo* w = openSummary();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(headers(*w->Griglia), k.headers);
    close(windows::Riepilogo);
  }
}

TEST_F(RiepilogoTest, DevelopmentLinesForEachKindOfSystem) {
  struct Case {
    const char* name;
    std::function<void()> build;
    const char* labFrSvl;
    const char* labTpSvl;
    bool complete;
  };
  // Sums 20..30 keep some of the trebles of 1..10.
  auto sums = [&] {
    AzzeraCondizioni(c);
    addRow(c.CondSomme, {20, 30});
  };
  // The order of the cases matters. The orthogonal ones come last because they expect the sums
  // table still to be active from a conditioned build before them.
  const Case cases[] = {
      {"reduced N-1 pairs", [&] { conditioned({1, 2, 3, 4}, 2, 1); }, "Set of two", "Reduced N-1",
       false},
      {"complete",
       [&] {
         sums();
         conditioned({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 3, 0, boxes({T::Sums}));
       },
       "Set of three", "Complete", true},
      {"reduced N-2",
       [&] {
         sums();
         conditioned({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 5, 2, boxes({T::Sums}));
       },
       "Set of five", "Reduced N-2", false},
      {"orthogonal, treble guarantee", [&] { orthogonal({1, 2, 3, 4, 5, 6, 7}, 4, 1); },
       "Set of four", "Orthogonal with guarantee of treble with 3 drawn numbers", false},
      {"orthogonal, double guarantee", [&] { orthogonal({1, 2, 3, 4, 5, 6, 7, 8}, 6, 0); },
       "Set of six", "Orthogonal with guarantee of double with 2 drawn numbers", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    k.build();
    const SistemaCorrente& s = state->current();
    Riepilogo* w = openSummary();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->numeri->text(), QString::number(s.NumeroPronostici));
    EXPECT_EQ(w->labFrSvl->text(), k.labFrSvl);
    EXPECT_EQ(w->labTpSvl->text(), k.labTpSvl);
    // The two count labels change their source with the kind of system. A complete one shows all
    // combinations and those that satisfy the conditions; a reduced or orthogonal one shows the
    // stored records and the columns left as final.
    EXPECT_EQ(w->condizionate->text(),
              QString::number(k.complete ? s.ColonneTotali : s.NumeroRecordColonne));
    EXPECT_EQ(w->ridotte->text(),
              QString::number(k.complete ? s.ColonneCondizionate : s.ColonneFinali));
    if (k.complete) {
      // Ten numbers in trebles give 10*9*8/6 = 120 combinations; the sums must have removed at
      // least one of them.
      EXPECT_EQ(s.ColonneTotali, 120);
      EXPECT_LT(s.ColonneCondizionate, 120);
    }
    // An orthogonal system shows no filter, whatever the last conditioned build left in the
    // tables.
    if (s.isOrthogonal()) {
      EXPECT_TRUE(c.CondSomme.active);
      // An orthogonal system keeps 14 blank columns, as many as there are kinds, whereas a
      // conditioned system with nothing switched on has 0.
      EXPECT_EQ(w->Griglia->Cols(), 14);
      for (const auto& row : gridTexts(*w->Griglia))
        for (const QString& cell : row) EXPECT_EQ(cell, "");
    }
    close(windows::Riepilogo);
  }
}

TEST_F(RiepilogoTest, PrognosticIsJoinedByDashes) {
  conditioned({3, 7, 12, 25}, 2, 0);
  Riepilogo* w = openSummary();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->pronostico->text(), "3 - 7 - 12 - 25");
}

// The break follows every eighth number even when none comes after it, so a group of exactly eight
// reads "8\r -> (0)". Twenty numbers break after 8 and after 16, which makes three lines, and the
// comma stays in front of the break.
TEST_F(RiepilogoTest, GroupsBreakAfterEveryEighthNumberAndTheirRowGrowsToShowThem) {
  AzzeraCondizioni(c);
  addGroup(c.GruppiAnd, {1, 2, 3, 4, 5, 6, 7, 8}, {0});
  addGroup(c.GruppiAnd, {9}, {1});
  addGroup(c.GruppiOr, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                        19, 20}, {1, 2});
  build({T::AndGroups, T::OrGroups});
  Riepilogo* w = openSummary();
  ASSERT_NE(w, nullptr);
  const FlexGrid& g = *w->Griglia;
  EXPECT_EQ(g.TextMatrix(1, 0), "1, 2, 3, 4, 5, 6, 7, 8\r -> (0)");
  EXPECT_EQ(g.TextMatrix(2, 0), "9 -> (1)");
  EXPECT_EQ(g.TextMatrix(1, 1),
            "1, 2, 3, 4, 5, 6, 7, 8, \r9, 10, 11, 12, 13, 14, 15, 16, \r17, 18, 19, 20 -> (1, 2)");
  // Row 3 holds no group, so its height serves as the measure of a single line.
  const int standard = g.RowHeight(3);
  // Column 0 needs two lines here and column 1 needs three, so the row is three lines high.
  EXPECT_EQ(g.RowHeight(1), 3 * standard);  // the taller of the row's two cells
  EXPECT_EQ(g.RowHeight(2), standard);
}

// All 42 numbers are fixed, which needs 42 rows and the header, 43 in place of the usual 31.
TEST_F(RiepilogoTest, MoreFixedNumbersThanTheGridWasDrawnWithGetRowsOfTheirOwn) {
  AzzeraCondizioni(c);
  for (int n = 1; n <= 42; ++n) c.SceltaFissi[n] = 1;
  conditioned({1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
               22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42},
              2, 0, boxes({T::Fixed}));
  Riepilogo* w = openSummary();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Griglia->Rows(), 43);
  // Rows 0 to 30 exist anyway, so row 31 is the first added one. With every number chosen, row n
  // shows n.
  EXPECT_EQ(w->Griglia->TextMatrix(31, 0), "31");
  EXPECT_EQ(w->Griglia->TextMatrix(42, 0), "42");
}

// Four kinds with different cell formats are switched on, among them a group of nine that needs a
// line break, so that the comparison covers more than plain numbers.
TEST_F(RiepilogoTest, AnOpenedFileShowsAsSavedAndAnOpenSummaryStaysAsItWasFilled) {
  AzzeraCondizioni(c);
  c.SceltaFissi[2] = 1;
  addRow(c.CondSomme, {20, 40});
  addRow(c.CondFormula14, {-1, 2, -1});
  addGroup(c.GruppiOr, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2});
  conditioned({1, 2, 3, 4, 5, 6, 7, 8, 9}, 4, 1,
              boxes({T::Fixed, T::Sums, T::FormulasS14, T::OrGroups}));
  Riepilogo* w = openSummary();
  ASSERT_NE(w, nullptr);
  // Holds the texts themselves, taken before the state changes, and serves both comparisons below.
  const SummaryTexts saved = summaryTexts(*w);
  EXPECT_EQ(w->Griglia->Cols(), 4);

  // The callback builds a different, orthogonal system. The texts of the still open window must
  // not follow it, nor the reopening.
  saveAndReopen([&] { orthogonal({1, 2, 3, 4, 5, 6}, 3, 0); });
  EXPECT_EQ(summaryTexts(*w), saved) << "an open summary keeps what it showed";
  close(windows::Riepilogo);
  // This window is filled afresh, so equal texts mean that the current system and its conditions
  // are again those that were saved.
  EXPECT_EQ(summaryTexts(*openSummary()), saved);
}

}  // namespace
}  // namespace kp::test
