/*
 * Checks the window that counts how sets spread over number blocks of 6, 7 and 14, with one grid,
 * sort combo and sort button for each step. A formula is a row of counts per block, followed by
 * its skips and hits. Choosing a set size refills the three grids in their natural order; a sort
 * then reorders only the grid of its own frame, on the column the combo's text names. The tests
 * therefore pick the size first and sort afterwards.
 */
#include "statistics/structure/windows/formule.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/widgets/units.h"
#include "structure_windows.h"

namespace kp::test {
namespace {

// Opens the window on a given archive and sorts as a user would. sortBy lets a test pass either
// kind of text: findText matches whole items with their case, so "Hits" is selected while "hits"
// is put in the edit field as typed text.
class FormulasWindow : public StructureWindows {
 protected:
  Formule* openOn(const std::vector<Drawing>& drawings) {
    useArchive(drawings);
    return open<Formule>("Formule");
  }
  // Picks an item of a sort combo, or types a text over it, and presses its "Sort".
  static void sortBy(Formule& w, QComboBox* combo, const char* button, const QString& item) {
    const int i = combo->findText(item);
    if (i >= 0)
      combo->setCurrentIndex(i);
    else
      combo->setEditText(item);
    in<QPushButton>(&w, button)->click();
  }
};

TEST_F(FormulasWindow, FramesCombosButtonsAndGrids) {
  Formule* w = openOn(sampleDrawings(3));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Formulas");
  // One record per frame, so that a single loop holds the three to the same layout and only the
  // blocks differ.
  struct Step {
    const char* frame;
    const char* title;
    FlexGrid* grid;
    QComboBox* combo;
    const char* label;
    const char* button;
    std::vector<QString> blocks;
  };
  const Step steps[] = {
      {"Frame1", "Step 6", w->Griglia6, w->Colonna6, "Label12", "Command1",
       {"1-6", "7-12", "13-18", "19-24", "25-30", "31-36", "37-42"}},
      {"Frame2", "Step 7", w->Griglia7, w->Colonna7, "Label10", "Command2",
       {"1-7", "8-14", "15-21", "22-28", "29-35", "36-42"}},
      {"Frame3", "Step 14", w->Griglia14, w->Colonna14, "Label11", "Command3",
       {"1-14", "15-28", "29-42"}},
  };
  for (const Step& s : steps) {
    auto* frame = in<QGroupBox>(w, s.frame);
    EXPECT_EQ(frame->title(), s.title);
    EXPECT_EQ(textColour(frame), vbColor(0x000000C0));
    for (QWidget* c : std::initializer_list<QWidget*>{s.grid, s.combo, in(w, s.label), in(w, s.button)})
      EXPECT_EQ(c->parentWidget(), frame) << s.title << " " << c->objectName().toStdString();
    auto* label = in<QLabel>(w, s.label);
    EXPECT_EQ(label->text(), "Sort by column:");
    EXPECT_EQ(textColour(label), vbColor(0x000000C0));
    EXPECT_EQ(in<QPushButton>(w, s.button)->text(), "Sort");

    // The combo lists Skips and Hits ahead of the blocks, while the grid has them after the
    // blocks. An item's index is therefore not its column: Skips is item 0 but column 7 for step
    // 6.
    QStringList items = {"Skips", "Hits"};
    for (const QString& b : s.blocks) items << b;
    ASSERT_EQ(s.combo->count(), items.size());
    for (int i = 0; i < items.size(); ++i) EXPECT_EQ(s.combo->itemText(i), items[i]);
    EXPECT_EQ(s.combo->currentText(), "Skips");
    EXPECT_TRUE(s.combo->isEditable());
    EXPECT_EQ(s.combo->palette().color(QPalette::Text), vbColor(0x00C00000));
    EXPECT_EQ(s.combo->font().family(), "Verdana");

    std::vector<QString> header = s.blocks;
    header.push_back("Skips");
    header.push_back("Hits");
    EXPECT_EQ(headerOf(*s.grid), header) << s.title;
    EXPECT_EQ(s.grid->FixedRows(), 1);
    EXPECT_EQ(s.grid->FixedCols(), 0);
    const int b = int(s.blocks.size());
    for (int c = 0; c < b; ++c) EXPECT_EQ(s.grid->ColWidth(c), 650) << s.title << " " << c;
    EXPECT_EQ(s.grid->ColWidth(b), 950);
    EXPECT_EQ(s.grid->ColWidth(b + 1), 950);
  }
  EXPECT_EQ(in<QLabel>(w, "Label13")->text(), "Set:");
  EXPECT_EQ(in<QPushButton>(w, "Command4")->text(), "Close");
  // The buttons keep the toolkit's font; the labels and combos are in Verdana.
  for (const char* b : {"Command1", "Command2", "Command3", "Command4"})
    EXPECT_EQ(in<QPushButton>(w, b)->font(), QApplication::font()) << b;
  EXPECT_EQ(in<QLabel>(w, "Label13")->font().family(), "Verdana");
  // Every formula of six numbers, drawn or not.
  EXPECT_EQ(w->Griglia6->Rows() - 1, 924);
  // The row counts are the ways to spread six numbers over the blocks: 12 over 6 = 924 for seven
  // blocks, 11 over 5 = 462 for six and 8 over 2 = 28 for three.
  EXPECT_EQ(w->Griglia7->Rows() - 1, 462);
  EXPECT_EQ(w->Griglia14->Rows() - 1, 28);
}

TEST_F(FormulasWindow, RowsInTheirOrderWithNeverForFormulasNotMet) {
  Formule* w = openOn(newestFirst({{3, 9, 15, 21, 27, 33}}));
  ASSERT_NE(w, nullptr);
  choose(*w, 2);
  // The blocks hold 3 9 | 15 21 27 | 33: fifteen pairs spread 1, 6, 3, 2, 3 and 0.
  EXPECT_EQ(cellsOf(*w->Griglia14), (Cells{{"2", "0", "0", "0", "1"},
                                           {"1", "1", "0", "0", "6"},
                                           {"0", "2", "0", "0", "3"},
                                           {"1", "0", "1", "0", "2"},
                                           {"0", "1", "1", "0", "3"},
                                           {"0", "0", "2", "Never", "0"}}));
  choose(*w, 6);
  const Cells step6 = cellsOf(*w->Griglia6);
  // Column 7 is Skips, after the seven blocks. A single drawing has one set of six, so the first
  // row that is not "Never" is the only one met: 3, 9, 15, 21, 27 and 33 take one block each and
  // 37-42 stays empty.
  const auto met = std::find_if(step6.begin(), step6.end(), [](const auto& r) { return r[7] != "Never"; });
  ASSERT_NE(met, step6.end());
  EXPECT_EQ(*met, (std::vector<QString>{"1", "1", "1", "1", "1", "1", "0", "0", "1"}));
}

TEST_F(FormulasWindow, EachSortIsDescendingOnTheChosenColumn) {
  Formule* w = openOn(sampleDrawings(150, 5));
  ASSERT_NE(w, nullptr);
  choose(*w, 3);
  // Compares each row with the one above it. Two numbers must not rise, and a number must not be
  // followed by "Never"; equal keys may stand in any order. The i + 1 in the messages is the grid
  // row, since the header takes row 0.
  auto expectDescending = [](const FlexGrid& g, int col) {
    const auto keys = columnOf(g, col);
    for (size_t i = 1; i < keys.size(); ++i) {
      bool a = false, b = false;
      const int x = keys[i - 1].toInt(&a), y = keys[i].toInt(&b);
      // "Never" is text and comes before every number.
      if (a && b) EXPECT_GE(x, y) << "column " << col << " row " << i + 1;
      else EXPECT_FALSE(a && !b) << "column " << col << " row " << i + 1;
    }
  };
  struct Case {
    const char* item;
    int col6, col7, col14;
  };
  // Skips follows the last block, so its column equals the number of blocks, 7, 6 or 3, and Hits
  // is the next one.
  for (const Case& c : {Case{"Skips", 7, 6, 3}, Case{"Hits", 8, 7, 4}}) {
    sortBy(*w, w->Colonna6, "Command1", c.item);
    sortBy(*w, w->Colonna7, "Command2", c.item);
    sortBy(*w, w->Colonna14, "Command3", c.item);
    EXPECT_EQ(w->Griglia6->Col(), c.col6);
    EXPECT_EQ(w->Griglia7->Col(), c.col7);
    EXPECT_EQ(w->Griglia14->Col(), c.col14);
    expectDescending(*w->Griglia6, c.col6);
    expectDescending(*w->Griglia7, c.col7);
    expectDescending(*w->Griglia14, c.col14);
  }
  sortBy(*w, w->Colonna6, "Command1", "1-6");
  EXPECT_EQ(w->Griglia6->TextMatrix(1, 0), "3");  // the largest count first
  expectDescending(*w->Griglia6, 0);
  sortBy(*w, w->Colonna14, "Command3", "29-42");
  expectDescending(*w->Griglia14, 2);
  // With sets of three the largest count a block can hold is 3, so the formula with the whole set
  // in 29-42 must come first.
  EXPECT_EQ(w->Griglia14->TextMatrix(1, 2), "3");
}

TEST_F(FormulasWindow, TypedTextThatNamesNoColumnSortsNothing) {
  Formule* w = openOn(sampleDrawings(150, 5));
  ASSERT_NE(w, nullptr);
  sortBy(*w, w->Colonna14, "Command3", "Hits");
  const Cells byHits = cellsOf(*w->Griglia14);
  // Near misses: two cut-off names, one in the wrong case and an empty text. The grid must keep
  // the order of the earlier sort by Hits, not fall back to its natural one.
  for (const char* typed : {"Hit", "hits", "", "29-4"}) {
    sortBy(*w, w->Colonna14, "Command3", typed);
    EXPECT_EQ(cellsOf(*w->Griglia14), byHits) << '"' << typed << '"';
    EXPECT_EQ(w->Colonna14->count(), 5) << "the text became an item";
  }
  // Typed in full, an item's text names its column.
  w->Colonna14->setEditText("1-14");
  // The text is set directly because sortBy would find the item and select it, and the typed path
  // would go untested. The window still shows sets of six, so the largest count is 6.
  in<QPushButton>(w, "Command3")->click();
  EXPECT_EQ(w->Griglia14->Col(), 0);
  EXPECT_EQ(w->Griglia14->TextMatrix(1, 0), "6");
}

TEST_F(FormulasWindow, ChoosingASizeAgainDiscardsTheSortAndKeepsTheCombos) {
  Formule* w = openOn(sampleDrawings(60, 2));
  ASSERT_NE(w, nullptr);
  const Cells inOrder = cellsOf(*w->Griglia6);
  sortBy(*w, w->Colonna6, "Command1", "Hits");
  sortBy(*w, w->Colonna7, "Command2", "8-14");
  // Makes sure the sort did change the order; otherwise the comparison after the refill would
  // prove nothing.
  ASSERT_NE(cellsOf(*w->Griglia6), inOrder);
  choose(*w, 6);  // the size already shown
  EXPECT_EQ(cellsOf(*w->Griglia6), inOrder);
  // The combos keep their texts although the refilled grids are no longer sorted by them; a sort
  // needs its button pressed again.
  EXPECT_EQ(w->Colonna6->currentText(), "Hits");
  EXPECT_EQ(w->Colonna7->currentText(), "8-14");
}

TEST_F(FormulasWindow, EnterWalksTheCombosOnToClose) {
  Formule* w = openOn(sampleDrawings(3));
  ASSERT_NE(w, nullptr);
  w->Colonna6->setFocus(Qt::OtherFocusReason);
  // Each Enter goes to whichever widget has the focus by then. The fourth is pressed in Gruppo and
  // lands on Command4, so the close button is reached but not pressed and the window must still be
  // open.
  for (const char* next : {"Colonna7", "Colonna14", "Gruppo", "Command4"}) {
    pressEnter(QApplication::focusWidget());
    EXPECT_EQ(focusName(), next);
  }
  EXPECT_TRUE(isOpen("Formule"));
}

}  // namespace
}  // namespace kp::test
