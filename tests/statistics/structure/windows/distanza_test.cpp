/*
 * Checks the window that counts sets by the smallest gap between two of their numbers, and its
 * three sort buttons. Each archive is chosen so that the smallest gaps can be worked out by hand.
 * The window is opened after the archive is installed, and a changed archive needs a new open.
 * Sorting moves whole rows and leaves the sorted column current, which the tests read back through
 * Col().
 */
#include "statistics/structure/windows/distanza.h"

#include <QLabel>
#include <QPushButton>

#include "platform/widgets/units.h"
#include "structure_windows.h"

namespace kp::test {
namespace {

using DistanceWindow = StructureWindows;

TEST_F(DistanceWindow, CaptionsControlsAndGrid) {
  useArchive(sampleDrawings(3));
  auto* w = open<Distanza>("Distanza");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Minimum distance");
  const std::pair<const char*, const char*> buttons[] = {{"Command2", "Sort by Distance"},
                                                         {"Command3", "Sort by Skips"},
                                                         {"Command4", "Sort by Hits"},
                                                         {"Command5", "Close"}};
  for (auto [name, text] : buttons) EXPECT_EQ(in<QPushButton>(w, name)->text(), text) << name;
  EXPECT_EQ(in<QLabel>(w, "Label10")->text(), "Set:");
  EXPECT_EQ(textColour(in<QLabel>(w, "Label10")), vbColor(0x000000C0));
  const FlexGrid& g = *w->Griglia;
  EXPECT_EQ(headerOf(g), (std::vector<QString>{"Distance", "Skips", "Hits"}));
  EXPECT_EQ(g.ColWidth(0), 1100);
  EXPECT_EQ(g.ColWidth(1), 1000);
}

TEST_F(DistanceWindow, SetsOfSixShowSevenRowsAndTheEighthOnceMet) {
  // In rising order this is 2, 5, 11, 20, 30, 40, whose smallest gap is 3, so only row 3 is hit.
  useArchive(newestFirst({{2, 40, 11, 30, 20, 5}}));
  auto* w = open<Distanza>("Distanza");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(cellsOf(*w->Griglia), (Cells{{"1", "-1", "0"},
                                         {"2", "-1", "0"},
                                         {"3", "0", "1"},
                                         {"4", "-1", "0"},
                                         {"5", "-1", "0"},
                                         {"6", "-1", "0"},
                                         {"7", "-1", "0"}}));
  choose(*w, 2);  // below the largest distance met, "Never"
  // For pairs the rows run up to the largest distance met, 40 - 2 = 38. No two of these numbers
  // are neighbours, so row 1 stays unmet.
  EXPECT_EQ(w->Griglia->Rows() - 1, 38);
  EXPECT_EQ(w->Griglia->TextMatrix(1, 1), "Never");

  useArchive(newestFirst({{41, 1, 9, 33, 17, 25}, {1, 2, 3, 4, 5, 6}}));
  w = open<Distanza>("Distanza");
  ASSERT_NE(w, nullptr);
  const Cells rows = cellsOf(*w->Griglia);
  // The newest drawing has gaps of 8 throughout, which adds the eighth row. Six numbers up to 42
  // cannot be further apart: gaps of 9 would need 5 * 9 = 45.
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[0], (std::vector<QString>{"1", "1", "1"}));
  EXPECT_EQ(rows[7], (std::vector<QString>{"8", "0", "1"}));
}

TEST_F(DistanceWindow, SortsReorderWholeRowsAndSortByDistanceRestoresThem) {
  // The smallest gaps, newest first, are 1, 3, 3 and 2. So distance 1 has skip 0, distance 3 has
  // skip 1 and two hits, and distance 2 has skip 3.
  useArchive(newestFirst({{1, 2, 10, 20, 30, 40}, {1, 4, 10, 20, 30, 40}, {1, 4, 8, 20, 30, 40},
                          {1, 3, 10, 20, 30, 40}}));
  auto* w = open<Distanza>("Distanza");
  ASSERT_NE(w, nullptr);
  const Cells ascending = cellsOf(*w->Griglia);
  auto sortedBy = [&](const char* button) {
    in<QPushButton>(w, button)->click();
    return cellsOf(*w->Griglia);
  };
  const Cells bySkips = sortedBy("Command3");
  EXPECT_EQ(w->Griglia->Col(), 1);
  // Largest skip first, rows never met last.
  EXPECT_EQ(bySkips[0], (std::vector<QString>{"2", "3", "1"}));
  EXPECT_EQ(bySkips[1], (std::vector<QString>{"3", "1", "2"}));
  EXPECT_EQ(bySkips[2], (std::vector<QString>{"1", "0", "1"}));
  // The unmet rows hold the number -1, which is why a descending sort puts them below a skip of 0.
  EXPECT_EQ(bySkips[3][1], "-1");

  const Cells byHits = sortedBy("Command4");
  EXPECT_EQ(w->Griglia->Col(), 2);
  // Only the first row is compared, since distances 1 and 2 tie at one hit each.
  EXPECT_EQ(byHits[0], (std::vector<QString>{"3", "1", "2"}));

  // Comparing with the rows saved at the start proves that the ascending order is fully restored,
  // unmet rows included.
  EXPECT_EQ(sortedBy("Command2"), ascending);
  EXPECT_EQ(w->Griglia->Col(), 0);
  EXPECT_EQ(headerOf(*w->Griglia), (std::vector<QString>{"Distance", "Skips", "Hits"}));
}

}  // namespace
}  // namespace kp::test
