/*
 * Checks the window that places each number at the row of its skip and the column of the slot it
 * was last drawn in, as seen from a reference drawing. Lef moves the reference to the next older
 * drawing and Rig to the next newer one; after a move back, the numbers of the drawing just left
 * are highlighted if they have a cell. The tests turn the grid into lines of text and compare them
 * after each step. Steps share one open window, so each expectation depends on the steps before it
 * and their order matters.
 */
#include "statistics/skips/windows/tabellone.h"

#include <functional>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "platform/data/locale.h"
#include "skips_windows.h"

namespace kp::test {
namespace {

// Oldest first. Positions are the stored slots, so 1 of the newest drawing sits in column 2.
const std::vector<Drawing> kArchive = {
    {QDate(2002, 1, 1), {1, 2, 3, 4, 5, 6}},
    {QDate(2002, 1, 4), {7, 8, 9, 10, 11, 12}},
    {QDate(2002, 1, 8), {3, 13, 14, 15, 16, 17}},
    {QDate(2002, 1, 11), {20, 1, 21, 22, 23, 24}},
};

class Tabellone_ : public SkipsWindows {
 protected:
  tabellone* openOn(const std::vector<Drawing>& drawings) {
    auto* w = open<tabellone>(drawings, "tabellone", [](Drawings& d) { return new tabellone(d); });
    EXPECT_NE(w, nullptr);
    return w;
  }
  // The table as text: one line per row, "skip: cells" with highlighted cells in brackets.
  static std::vector<std::string> table(const tabellone& w) {
    // Rows run from the largest skip down to 0, so the reference drawing is the last line.
    const FlexGrid& g = *w.Griglia;
    std::vector<std::string> out;
    for (int r = 1; r < g.Rows(); ++r) {
      std::string line = g.TextMatrix(r, 0).toStdString() + ":";
      for (int c = 1; c <= 6; ++c) {
        const std::string cell = g.TextMatrix(r, c).toStdString();
        // The highlight is tested before emptiness, so a highlighted cell without text would come
        // out as "[]" and not pass for the plain "-".
        line += " " + (g.CellBackColor(r, c) == kHighlight ? "[" + cell + "]"
                       : cell.empty()                      ? std::string("-")
                                                           : cell);
      }
      out.push_back(line);
    }
    return out;
  }
  void press(tabellone* w, const char* button) { in<QPushButton>(w, button)->click(); }
  // The date goes through shortDate, so the expected label does not tie the tests to one date
  // format.
  static QString at(const QDate& d) { return "At " + shortDate(d) + " drawing"; }
};

TEST_F(Tabellone_, WindowFrameAndGrid) {
  tabellone* w = openOn(kArchive);
  EXPECT_EQ(w->objectName(), "tabellone");
  EXPECT_EQ(w->windowTitle(), "Analytical Tables");
  EXPECT_EQ(in<QGroupBox>(w, "Frame1")->title(), "Skip - Position");
  EXPECT_EQ(in<QPushButton>(w, "Lef")->text(), "<");
  EXPECT_EQ(in<QPushButton>(w, "Rig")->text(), ">");
  const FlexGrid& g = *w->Griglia;
  EXPECT_EQ(g.Cols(), 7);
  EXPECT_EQ(g.FixedRows(), 1);
  EXPECT_EQ(g.FixedCols(), 1);
  EXPECT_EQ(g.TextMatrix(0, 0), "Skips");
  EXPECT_EQ(g.ColWidth(0), 800);
  for (int c = 1; c <= 6; ++c) {
    EXPECT_EQ(g.TextMatrix(0, c), QString::number(c));
    EXPECT_EQ(g.ColWidth(c), 450);
  }
  // Colours in this notation keep red in the lowest byte, so 0x000000C0 is a dark red.
  EXPECT_EQ(w->LastEstr->palette().color(QPalette::WindowText), vbColor(0x000000C0));
  expectAllInside(w);
  expectAllInside(in<QGroupBox>(w, "Frame1"));
}

TEST_F(Tabellone_, RowsAndHighlightAsTheReferenceMoves) {
  tabellone* w = openOn(kArchive);
  struct Step {
    const char* button;  // null: the window as it opens
    QDate reference;
    std::vector<std::string> rows;
  };
  // In the opening table the top row is the drawing of 1 Jan, three drawings back. Its columns 1
  // and 3 are empty because number 1 came again on 11 Jan, in slot 2, and number 3 on 8 Jan, in
  // slot 1; each number appears at its latest place alone.
  const Step steps[] = {
      {nullptr, QDate(2002, 1, 11),
       {"3: - 2 - 4 5 6", "2: 7 8 9 10 11 12", "1: 3 13 14 15 16 17", "0: 20 1 21 22 23 24"}},
      // The numbers of the drawing just left: only 1 was drawn before it.
      {"Lef", QDate(2002, 1, 8),
       {"2: [1] 2 - 4 5 6", "1: 7 8 9 10 11 12", "0: 3 13 14 15 16 17"}},
      {"Lef", QDate(2002, 1, 4), {"1: 1 2 [3] 4 5 6", "0: 7 8 9 10 11 12"}},
      {"Rig", QDate(2002, 1, 8), {"2: 1 2 - 4 5 6", "1: 7 8 9 10 11 12", "0: 3 13 14 15 16 17"}},
      {"Lef", QDate(2002, 1, 4), {"1: 1 2 [3] 4 5 6", "0: 7 8 9 10 11 12"}},
      {"Lef", QDate(2002, 1, 1), {"0: 1 2 3 4 5 6"}},  // 7 .. 12 not drawn yet: no cell
      {"Lef", QDate(2002, 1, 1), {"0: 1 2 3 4 5 6"}},  // the oldest: nothing happens
      {"Rig", QDate(2002, 1, 4), {"1: 1 2 3 4 5 6", "0: 7 8 9 10 11 12"}},
      {"Rig", QDate(2002, 1, 8), {"2: 1 2 - 4 5 6", "1: 7 8 9 10 11 12", "0: 3 13 14 15 16 17"}},
      {"Rig", QDate(2002, 1, 11),
       {"3: - 2 - 4 5 6", "2: 7 8 9 10 11 12", "1: 3 13 14 15 16 17", "0: 20 1 21 22 23 24"}},
      {"Rig", QDate(2002, 1, 11),  // the newest: nothing happens
       {"3: - 2 - 4 5 6", "2: 7 8 9 10 11 12", "1: 3 13 14 15 16 17", "0: 20 1 21 22 23 24"}},
  };
  int n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE("step " + std::to_string(n++) + (s.button ? std::string(" ") + s.button : ""));
    // The first step has no button and checks the table as loaded.
    if (s.button) press(w, s.button);
    EXPECT_EQ(table(*w), s.rows);
    EXPECT_EQ(w->LastEstr->text(), at(s.reference));
    // The bar must be back at 0 after each move, and also after a press that changes nothing.
    EXPECT_EQ(bar.value(), 0);
  }
}

// Drawings removed and entered while the window is open: each move walks the archive as it is
// then, and the reference moves over the drawings it now holds.
TEST_F(Tabellone_, EachMoveReadsTheArchiveAsItIsThen) {
  tabellone* w = openOn(kArchive);
  // The same object the window was built on, so changes made here are what its next move reads.
  Drawings& archive = fixture_->drawings();
  struct Step {
    const char* what;
    // The actions capture local variables by reference and run one at a time in the loop below,
    // not while the array is built.
    std::function<void()> act;
    QDate reference;
    std::vector<std::string> rows;
  };
  // With 8 Jan removed, the first "<" goes from 11 Jan straight to 4 Jan. Number 3 then belongs to
  // 1 Jan again, so after the following ">" it is back in the row of skip 2, where only column 1
  // is empty.
  const Step steps[] = {
      {"remove 8 Jan, enter 28 Dec 2001",
       [&] {
         archive.removeDate(QDate(2002, 1, 8));
         archive.insert({QDate(2001, 12, 28), {30, 31, 32, 33, 34, 35}});
       },
       // Nothing is computed until a move.
       QDate(2002, 1, 11),
       {"3: - 2 - 4 5 6", "2: 7 8 9 10 11 12", "1: 3 13 14 15 16 17", "0: 20 1 21 22 23 24"}},
      {"<", [&] { press(w, "Lef"); }, QDate(2002, 1, 4),
       {"2: 30 31 32 33 34 35", "1: [1] 2 3 4 5 6", "0: 7 8 9 10 11 12"}},
      {">", [&] { press(w, "Rig"); }, QDate(2002, 1, 11),
       {"3: 30 31 32 33 34 35", "2: - 2 3 4 5 6", "1: 7 8 9 10 11 12", "0: 20 1 21 22 23 24"}},
      {"<", [&] { press(w, "Lef"); }, QDate(2002, 1, 4),
       {"2: 30 31 32 33 34 35", "1: [1] 2 3 4 5 6", "0: 7 8 9 10 11 12"}},
      // The reference itself removed: it stands on the newest drawing before it.
      {"remove 4 Jan", [&] { archive.removeDate(QDate(2002, 1, 4)); }, QDate(2002, 1, 4),
       {"2: 30 31 32 33 34 35", "1: [1] 2 3 4 5 6", "0: 7 8 9 10 11 12"}},
      {">", [&] { press(w, "Rig"); }, QDate(2002, 1, 11),
       {"2: 30 31 32 33 34 35", "1: - 2 3 4 5 6", "0: 20 1 21 22 23 24"}},
      {"<", [&] { press(w, "Lef"); }, QDate(2002, 1, 1),
       {"1: 30 31 32 33 34 35", "0: [1] 2 3 4 5 6"}},
      {"<", [&] { press(w, "Lef"); }, QDate(2001, 12, 28), {"0: 30 31 32 33 34 35"}},
      {"<", [&] { press(w, "Lef"); }, QDate(2001, 12, 28), {"0: 30 31 32 33 34 35"}},  // the oldest
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // Runs before the checks, so each row of the array describes the window after its action.
    // Changing the archive alone must leave table and label as they were.
    s.act();
    EXPECT_EQ(table(*w), s.rows);
    EXPECT_EQ(w->LastEstr->text(), at(s.reference));
    EXPECT_EQ(bar.value(), 0);
  }
  EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(Tabellone_, TheWalkStopsOnceAllNumbersArePlaced) {
  tabellone* w = openOn(sampleDrawings(400));
  // The largest skip is the table's first row; the walk read that far back and one more.
  const int largest = w->Griglia->TextMatrix(1, 0).toInt();
  // The header plus the skips 0 to the largest, without gaps: a largest skip of 30 would give 32
  // rows and a peak of 31.
  EXPECT_EQ(w->Griglia->Rows(), 1 + largest + 1);
  EXPECT_EQ(bar.peak, largest + 1);
  // The maximum is the archive's size even though the walk may end well before it, so the peak
  // above is what shows the early stop.
  EXPECT_EQ(bar.max(), 400);
  int placed = 0;
  for (int r = 1; r < w->Griglia->Rows(); ++r)
    for (int c = 1; c <= 6; ++c) placed += !w->Griglia->TextMatrix(r, c).isEmpty();
  // Each of the 42 numbers fills one cell. Fewer would mean that the walk stopped too soon, more
  // that a number was placed twice.
  EXPECT_EQ(placed, 42);
}

TEST_F(Tabellone_, AnEmptyArchiveShowsOneEmptyRowAndTheButtonsDoNothing) {
  tabellone* w = openOn({});
  EXPECT_EQ(table(*w), std::vector<std::string>{"0: - - - - - -"});
  // Without a drawing there is no reference to name, so the label stays empty.
  EXPECT_TRUE(w->LastEstr->text().isEmpty());
  press(w, "Lef");
  press(w, "Rig");
  EXPECT_EQ(table(*w), std::vector<std::string>{"0: - - - - - -"});
  EXPECT_TRUE(msgs.shown.empty());
  // Neither loading nor the two presses set the bar's maximum.
  EXPECT_EQ(bar.maxSets, 0);
}

}  // namespace
}  // namespace kp::test
