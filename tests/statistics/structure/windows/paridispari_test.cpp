/*
 * Checks the window that sorts sets by how many of their numbers are even and how many odd. The
 * first test pins texts, fonts, colours and grid layout; the second works an example by hand for
 * sets of three and of six. The example narrows the span of counted hits to one drawing, which
 * separates the hits column from the skips column, since skips still look further back.
 */
#include "statistics/structure/windows/paridispari.h"

#include <QLabel>
#include <QPushButton>

#include "platform/widgets/units.h"
#include "structure_windows.h"

namespace kp::test {
namespace {

using EvenOddWindow = StructureWindows;

TEST_F(EvenOddWindow, CaptionsControlsAndGrid) {
  useArchive(sampleDrawings(3));
  auto* w = open<paridispari>("paridispari");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Even - Odd numbers");
  EXPECT_EQ(in<QLabel>(w, "Label10")->text(), "Set:");
  EXPECT_EQ(textColour(in<QLabel>(w, "Label10")), vbColor(0x000000C0));
  EXPECT_EQ(w->Gruppo->palette().color(QPalette::Text), vbColor(0x00C00000));
  EXPECT_EQ(w->Gruppo->font().family(), "Verdana");
  EXPECT_DOUBLE_EQ(w->Gruppo->font().pointSizeF(), 9.75);
  // Close is the one button: no sorts.
  const auto buttons = w->findChildren<QPushButton*>();
  // Stops here on a wrong count, since buttons[0] is read next.
  ASSERT_EQ(buttons.size(), 1);
  EXPECT_EQ(buttons[0]->objectName(), "Command1");
  EXPECT_EQ(buttons[0]->text(), "Close");

  const FlexGrid& g = *w->Griglia;
  EXPECT_EQ(g.Cols(), 3);
  EXPECT_EQ(g.FixedRows(), 1);
  EXPECT_EQ(g.FixedCols(), 1);
  EXPECT_EQ(headerOf(g), (std::vector<QString>{"Even / Odd", "Skips", "Hits"}));
  EXPECT_EQ(g.ColWidth(0), 1300);
  EXPECT_EQ(g.ColWidth(1), 1000);
  EXPECT_EQ(g.ColWidth(2), 1000);
  // The even count comes first, so the rows run from all even to all odd.
  EXPECT_EQ(columnOf(g, 0),
            (std::vector<QString>{"6 - 0", "5 - 1", "4 - 2", "3 - 3", "2 - 4", "1 - 5", "0 - 6"}));
}

TEST_F(EvenOddWindow, TheWorkedExampleForSetsOfThree) {
  // The newest drawing's 20 subsets alone are counted with a span of 1.
  impostazioni().LimiteFrequenza = 1;
  // The evens are 12, 30 and 2, the odds 7, 41 and 19. Two evens and one odd can be picked in 3 x
  // 3 = 9 ways.
  useArchive(newestFirst({{7, 12, 30, 41, 2, 19}, {1, 3, 5, 7, 9, 11}}));
  auto* w = open<paridispari>("paridispari");
  ASSERT_NE(w, nullptr);
  choose(*w, 3);
  // Three even and three odd numbers: 1 + 9 + 9 + 1 of the 20 subsets; all odd came one before.
  EXPECT_EQ(cellsOf(*w->Griglia), (Cells{{"3 - 0", "0", "1"},
                                         {"2 - 1", "0", "9"},
                                         {"1 - 2", "0", "9"},
                                         {"0 - 3", "0", "1"}}));
  // A set of six is the whole drawing. The newest is 3 - 3; the all-odd one before it gives 0 - 6
  // a skip of 1 but no hit, as it lies outside the span.
  choose(*w, 6);
  EXPECT_EQ(cellsOf(*w->Griglia), (Cells{{"6 - 0", "-1", "0"},
                                         {"5 - 1", "-1", "0"},
                                         {"4 - 2", "-1", "0"},
                                         {"3 - 3", "0", "1"},
                                         {"2 - 4", "-1", "0"},
                                         {"1 - 5", "-1", "0"},
                                         {"0 - 6", "1", "0"}}));
}

}  // namespace
}  // namespace kp::test
