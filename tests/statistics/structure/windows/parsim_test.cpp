/*
 * Checks the window with two grids over the same sets: Griglia counts pairs of numbers 21 apart,
 * Griglia2 pairs that add up to 43. The first test pins the frames, captions and starting rows;
 * the second follows small archives through several set sizes and compares the counts with
 * hand-worked ones.
 */
#include "statistics/structure/windows/parsim.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "platform/widgets/units.h"
#include "structure_windows.h"

namespace kp::test {
namespace {

using ParallelWindow = StructureWindows;

TEST_F(ParallelWindow, FramesGridsAndCaptions) {
  useArchive(sampleDrawings(3));
  auto* w = open<PARSIM>("PARSIM");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Parallelism and Simmetry");
  EXPECT_EQ(in<QGroupBox>(w, "Frame1")->title(), "Parallelism");
  EXPECT_EQ(in<QGroupBox>(w, "Frame2")->title(), "Simmetry");
  EXPECT_EQ(textColour(in<QGroupBox>(w, "Frame2")), vbColor(0x000000C0));
  EXPECT_EQ(w->Griglia->parentWidget()->objectName(), "Frame1");
  EXPECT_EQ(w->Griglia2->parentWidget()->objectName(), "Frame2");
  EXPECT_EQ(in<QLabel>(w, "Label10")->text(), "Set:");
  EXPECT_EQ(in<QPushButton>(w, "Command1")->text(), "Close");
  for (const FlexGrid* g : {w->Griglia, w->Griglia2}) {
    EXPECT_EQ(headerOf(*g), (std::vector<QString>{"Amount", "Skips", "Hits"}));
    EXPECT_EQ(g->ColWidth(0), 1100);
    EXPECT_EQ(columnOf(*g, 0), (std::vector<QString>{"0", "1", "2", "3"}));
  }
}

TEST_F(ParallelWindow, ParallelAndSymmetricPairs) {
  // The newest drawing has three pairs of both kinds: 11-32, 12-33 and 10-31 are 21 apart, while
  // 11+32, 10+33 and 12+31 make 43. The older one has three sums of 43 and no difference of 21,
  // hence the two hits in Griglia2 and the skip of 1 for no parallel pair.
  useArchive(newestFirst({{11, 32, 10, 33, 12, 31}, {1, 42, 2, 41, 3, 40}}));
  auto* w = open<PARSIM>("PARSIM");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(cellsOf(*w->Griglia), (Cells{{"0", "1", "1"},
                                         {"1", "Never", "0"},
                                         {"2", "Never", "0"},
                                         {"3", "0", "1"}}));
  EXPECT_EQ(cellsOf(*w->Griglia2), (Cells{{"0", "Never", "0"},
                                          {"1", "Never", "0"},
                                          {"2", "Never", "0"},
                                          {"3", "0", "2"}}));
  // Sets of two to five show the number for a value never met.
  choose(*w, 5);
  // Five numbers hold at most two separate pairs, so the rows are 0, 1 and 2.
  EXPECT_EQ(cellsOf(*w->Griglia).size(), 3u);
  choose(*w, 2);
  // Two drawings give 2 x 15 = 30 sets of two; three in each add up to 43, leaving 24.
  EXPECT_EQ(cellsOf(*w->Griglia2), (Cells{{"0", "0", "24"}, {"1", "0", "6"}}));
  useArchive(newestFirst({{1, 22, 2, 23, 3, 24}}));
  w = open<PARSIM>("PARSIM");
  ASSERT_NE(w, nullptr);
  choose(*w, 4);
  // No two of these numbers make 43, so one symmetric pair is never met. Row 0 is the header, so
  // row 3 below is the amount 2, met by sets such as 1, 22, 2, 23.
  EXPECT_EQ(w->Griglia2->TextMatrix(2, 1), "-1");
  EXPECT_EQ(w->Griglia->TextMatrix(3, 1), "0");
}

}  // namespace
}  // namespace kp::test
