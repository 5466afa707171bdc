/*
 * Checks the window that counts runs of neighbouring numbers in one grid and neighbouring pairs in
 * another. Each test installs an archive first and then opens the window, because the grids are
 * read straight after opening; choosing another set size refills them. The suite name is an alias
 * of the shared fixture, which keeps these tests apart from the other windows' suites without
 * adding any state.
 */
#include "statistics/structure/windows/consecutivi.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "platform/widgets/units.h"
#include "structure_windows.h"

namespace kp::test {
namespace {

using ConsecutiveWindow = StructureWindows;

TEST_F(ConsecutiveWindow, FramesGridsAndCaptions) {
  useArchive(sampleDrawings(3));
  auto* w = open<consecutivi>("consecutivi");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Consecutive numbers and pairs");
  const std::pair<const char*, const char*> frames[] = {{"Frame1", "Consecutive numbers"},
                                                        {"Frame2", "Consecutive pairs"}};
  for (auto [name, title] : frames) {
    EXPECT_EQ(in<QGroupBox>(w, name)->title(), title);
    EXPECT_EQ(textColour(in<QGroupBox>(w, name)), vbColor(0x000000C0));
  }
  EXPECT_EQ(w->Griglia->parentWidget()->objectName(), "Frame1");
  EXPECT_EQ(w->Griglia2->parentWidget()->objectName(), "Frame2");
  EXPECT_EQ(textColour(in<QLabel>(w, "Label10")), vbColor(0x000000C0));
  EXPECT_EQ(in<QPushButton>(w, "Command1")->text(), "Close");
  for (const FlexGrid* g : {w->Griglia, w->Griglia2}) {
    EXPECT_EQ(headerOf(*g), (std::vector<QString>{"Consec.", "Skips", "Hits"}));
    EXPECT_EQ(g->ColWidth(0), 1100);
    EXPECT_EQ(g->ColWidth(1), 1000);
  }
  // The two grids count from different starts: a set's longest chain is at least 1, while it may
  // hold no pair at all. With the header in row 0, grid row n is a chain of n but n - 1 pairs.
  EXPECT_EQ(columnOf(*w->Griglia, 0), (std::vector<QString>{"1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(columnOf(*w->Griglia2, 0), (std::vector<QString>{"0", "1", "2", "3", "4", "5"}));
}

TEST_F(ConsecutiveWindow, ChainsAndPairsOfTheStoredOrder) {
  useArchive(newestFirst({{7, 8, 20, 9, 30, 31}, {12, 11, 10, 25, 3, 40}}));
  auto* w = open<consecutivi>("consecutivi");
  ASSERT_NE(w, nullptr);
  // Chains 7-8, 20, 9, 30-31 and two pairs; the older one falls 12, 11, 10: a chain of 3.
  EXPECT_EQ(cellsOf(*w->Griglia), (Cells{{"1", "Never", "0"},
                                         {"2", "0", "1"},
                                         {"3", "1", "1"},
                                         {"4", "Never", "0"},
                                         {"5", "Never", "0"},
                                         {"6", "Never", "0"}}));
  // The falling run 12, 11, 10 also makes two pairs, 12-11 and 11-10, so both drawings land in row
  // 2 and the newer gives the skip of 0.
  EXPECT_EQ(cellsOf(*w->Griglia2), (Cells{{"0", "Never", "0"},
                                          {"1", "Never", "0"},
                                          {"2", "0", "2"},
                                          {"3", "Never", "0"},
                                          {"4", "Never", "0"},
                                          {"5", "Never", "0"}}));
  // The never-text of sets of two and three is the number.
  choose(*w, 3);
  EXPECT_EQ(w->Griglia->TextMatrix(3, 0), "3");
  EXPECT_EQ(w->Griglia->TextMatrix(3, 1), "0");  // 7, 8, 9 from the positions 1, 2 and 4
  choose(*w, 2);
  // A pair can only be a chain of 1 or 2, so the grid shrinks to two rows.
  EXPECT_EQ(cellsOf(*w->Griglia).size(), 2u);
  choose(*w, 4);
  EXPECT_EQ(w->Griglia->TextMatrix(4, 1), "Never");
}

TEST_F(ConsecutiveWindow, NeverTextsBySize) {
  useArchive(newestFirst({{1, 5, 9, 13, 17, 21}}));
  auto* w = open<consecutivi>("consecutivi");
  ASSERT_NE(w, nullptr);
  // The numbers lie 4 apart, so no subset of any size has neighbours and both cells must show the
  // never-text. Only the first entry names std::pair; the braced ones after it take their type
  // from it.
  for (auto [k, never] : {std::pair{2, "-1"}, {3, "-1"}, {4, "Never"}, {5, "Never"}, {6, "Never"}}) {
    choose(*w, k);
    EXPECT_EQ(w->Griglia->TextMatrix(2, 1), never) << "set of " << k;   // a chain of 2
    EXPECT_EQ(w->Griglia2->TextMatrix(2, 1), never) << "set of " << k;  // one pair
  }
}

}  // namespace
}  // namespace kp::test
