/*
 * Checks the window that counts how often parity changes between neighbouring numbers of a set.
 * One test covers the fixed texts, widths and row labels; the other opens a one-drawing archive
 * for each case, chooses a set size and compares whole rows. Because neighbours are taken as
 * stored, the same six numbers can land in different rows.
 */
#include "statistics/structure/windows/interruzioni.h"

#include <QLabel>
#include <QPushButton>

#include "platform/widgets/units.h"
#include "structure_windows.h"

namespace kp::test {
namespace {

using BreaksWindow = StructureWindows;

TEST_F(BreaksWindow, CaptionsControlsAndGrid) {
  useArchive(sampleDrawings(3));
  auto* w = open<interruzioni>("interruzioni");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Even - Odd breaks");
  EXPECT_EQ(in<QLabel>(w, "Label10")->text(), "Set:");
  EXPECT_EQ(textColour(in<QLabel>(w, "Label10")), vbColor(0x000000C0));
  EXPECT_EQ(in<QPushButton>(w, "Command1")->text(), "Close");
  EXPECT_EQ(w->findChildren<QPushButton*>().size(), 1);
  const FlexGrid& g = *w->Griglia;
  EXPECT_EQ(headerOf(g), (std::vector<QString>{"Breaks", "Skips", "Hits"}));
  EXPECT_EQ(g.ColWidth(0), 1100);
  EXPECT_EQ(g.ColWidth(2), 1000);
  // Six numbers have five neighbouring pairs, so 0 to 5 breaks are possible.
  EXPECT_EQ(columnOf(g, 0), (std::vector<QString>{"0", "1", "2", "3", "4", "5"}));
}

TEST_F(BreaksWindow, TheStoredOrderOfADrawingCounts) {
  struct Case {
    const char* name;
    NumeriEstrazione numbers;
    int k;
    Cells rows;
  };
  // 1 to 6 changes parity at all five steps and lands in row 5; 2, 4, 6, 1, 3, 5 changes once,
  // between 6 and 1, and lands in row 1. A skip of -1 marks a row that no set reached.
  const Case cases[] = {
      {"rising", {1, 2, 3, 4, 5, 6}, 6,
       {{"0", "-1", "0"}, {"1", "-1", "0"}, {"2", "-1", "0"}, {"3", "-1", "0"}, {"4", "-1", "0"},
        {"5", "0", "1"}}},
      {"evens first", {2, 4, 6, 1, 3, 5}, 6,
       {{"0", "-1", "0"}, {"1", "0", "1"}, {"2", "-1", "0"}, {"3", "-1", "0"}, {"4", "-1", "0"},
        {"5", "-1", "0"}}},
      // Sets of two do not see the order: nine mixed pairs, six of one parity.
      {"rising pairs", {1, 2, 3, 4, 5, 6}, 2, {{"0", "0", "6"}, {"1", "0", "9"}}},
      {"evens first pairs", {2, 4, 6, 1, 3, 5}, 2, {{"0", "0", "6"}, {"1", "0", "9"}}},
  };
  for (const Case& c : cases) {
    // This closes the previous case's window, so w must be opened again.
    useArchive(newestFirst({c.numbers}));
    auto* w = open<interruzioni>("interruzioni");
    ASSERT_NE(w, nullptr);
    choose(*w, c.k);
    EXPECT_EQ(cellsOf(*w->Griglia), c.rows) << c.name;
  }
}

}  // namespace
}  // namespace kp::test
