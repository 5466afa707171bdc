/*
 * Checks the window that lists the 11480 trebles of the numbers 1 to 42 with their skips and hits,
 * and its three sorts. It opens through the host of SkipsWindows on a fixture archive, and most
 * checks read the grid as rows of text. Loading has two phases, a walk over the drawings and then
 * the filling of the rows, and one test follows the progress bar through both.
 */
#include "statistics/skips/windows/ternivergini.h"

#include <QPushButton>

#include <algorithm>

#include "skips_windows.h"
#include "statistics/recording_progress.h"

namespace kp::test {
namespace {

class TerniVergini_ : public SkipsWindows {
 protected:
  TerniVergini* openOn(const std::vector<Drawing>& drawings) {
    auto* w = open<TerniVergini>(drawings, "TerniVergini",
                                 [](Drawings& d) { return new TerniVergini(d); });
    EXPECT_NE(w, nullptr);
    return w;
  }
};

const std::vector<Drawing> kArchive = {
    {QDate(2002, 3, 2), {1, 2, 3, 4, 5, 6}},
    {QDate(2002, 3, 9), {40, 17, 3, 8, 9, 10}},
};

TEST_F(TerniVergini_, WindowGridAndButtons) {
  TerniVergini* w = openOn(kArchive);
  EXPECT_EQ(w->objectName(), "TerniVergini");
  EXPECT_EQ(w->windowTitle(), "Skip and Hits of trebles");
  const char* captions[][2] = {{"Command1", "Sort by Treble"}, {"Command2", "Sort by Skips"},
                               {"Command3", "Sort by Hits"}, {"Command4", "Close"}};
  for (auto& [name, caption] : captions) EXPECT_EQ(in<QPushButton>(w, name)->text(), caption);
  const FlexGrid& g = *w->Griglia;
  EXPECT_EQ(g.Cols(), 4);
  // 42 * 41 * 40 / 6 = 11480 trebles, plus the header.
  EXPECT_EQ(g.Rows(), 1 + 11480);
  const char* headers[] = {"Treble", "Skips", "Hits", ""};
  // The last column has width 0: it holds each treble's place in the original order, 1 to 11480,
  // out of the user's sight.
  const int widths[] = {1290, 1050, 1050, 0};  // wide enough for "40 - 41 - 42"
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(g.TextMatrix(0, c), headers[c]);
    EXPECT_EQ(g.ColWidth(c), widths[c]);
  }
  const auto rows = gridRows(g);
  // This treble is in the older of the two drawings, hence skip 1 and one hit.
  EXPECT_EQ(rows.front(), (std::vector<QString>{"1 - 2 - 3", "1", "1", "1"}));
  EXPECT_EQ(rows.back(), (std::vector<QString>{"40 - 41 - 42", "Never", "0", "11480"}));
  // Stored as 40, 17, 3: counted as 3 - 17 - 40.
  const auto treble = std::find_if(rows.begin(), rows.end(), [](auto& r) { return r[0] == "3 - 17 - 40"; });
  ASSERT_NE(treble, rows.end());
  EXPECT_EQ((*treble)[1], "0");
  EXPECT_EQ((*treble)[2], "1");
  expectAllInside(w);
}

TEST_F(TerniVergini_, HitsAddUpToTwentyPerDrawingAndTheBarFollowsWalkThenFilling) {
  RecordingProgress rec;
  TerniVergini* made = nullptr;
  // Each bar call is logged with the number of rows below the header at that moment. The lambda
  // holds `made` by reference because the factory fills it in later, when the host builds the
  // window.
  rec.watch = [&made] { return made ? made->Griglia->Rows() - 1 : -1; };
  setProgress(&rec);
  const int R = 90;
  TerniVergini* w = open<TerniVergini>(sampleDrawings(R), "TerniVergini", [&made](Drawings& d) {
    return made = new TerniVergini(d);
  });
  ASSERT_NE(w, nullptr);
  int total = 0;
  for (const auto& row : gridRows(*w->Griglia)) total += row[2].toInt();
  // Six drawn numbers contain 6 * 5 * 4 / 6 = 20 trebles.
  EXPECT_EQ(total, 20 * R);
  // The walk over the drawings before any row, then the rows, the bar set to each first
  // number 1..40 before its rows are written, then 0 under the whole grid.
  std::vector<std::string> expected = {"max 90"};
  for (int d = 0; d <= R; ++d) expected.push_back("value " + std::to_string(d) + " @ 0");
  expected.insert(expected.end(), {"value 0 @ 0", "max 40"});
  int written = 0;
  for (int a = 1; a <= 40; ++a) {
    expected.push_back("value " + std::to_string(a) + " @ " + std::to_string(written));
    // Counts the trebles whose lowest number is a, which are the pairs among the 42 - a higher
    // ones: 41 * 40 / 2 = 820 for a = 1, and 1 for a = 40. Added after the log line, since the bar
    // moves before the rows are written.
    written += (42 - a) * (41 - a) / 2;
  }
  expected.push_back("value 0 @ 11480");
  EXPECT_EQ(rec.log(), expected);
  // rec is local while the window stays open until TearDown, so the global pointer goes back to
  // the fixture's bar.
  setProgress(&bar);
}

TEST_F(TerniVergini_, SortByTrebleRestoresTheOrderAfterTheOtherSorts) {
  // 40 drawings hold at most 40 * 20 = 800 different trebles, so there are sure to be some never
  // drawn.
  TerniVergini* w = openOn(sampleDrawings(40));
  const auto initial = gridRows(*w->Griglia);
  in<QPushButton>(w, "Command2")->click();
  // Never drawn trebles, the longest skipped, lead the sort by skips.
  EXPECT_EQ(w->Griglia->TextMatrix(1, 1), "Never");
  // Without this, a sort that did nothing would also pass the final comparison.
  EXPECT_NE(gridRows(*w->Griglia), initial);
  in<QPushButton>(w, "Command3")->click();
  EXPECT_EQ(w->Griglia->TextMatrix(1, 2), "2");
  in<QPushButton>(w, "Command1")->click();
  // The comparison covers the hidden column too, so each row must return whole and to its own
  // place.
  EXPECT_EQ(gridRows(*w->Griglia), initial);
}

TEST_F(TerniVergini_, AnEmptyArchiveShowsEveryTrebleNeverDrawn) {
  TerniVergini* w = openOn({});
  const auto rows = gridRows(*w->Griglia);
  ASSERT_EQ(rows.size(), 11480u);
  EXPECT_TRUE(std::all_of(rows.begin(), rows.end(),
                          [](auto& r) { return r[1] == "Never" && r[2] == "0"; }));
  EXPECT_EQ(bar.value(), 0);
}

}  // namespace
}  // namespace kp::test
