/*
 * Tests the grid that lists the 861 pairs of the 42 numbers with their skips and hits. The grid is
 * filled while the window opens, so a test sets the frequency limit or the progress recorder
 * beforehand and then reads the rows. Sort buttons reorder rows that are already there. A hidden
 * fourth column keeps the original position of each row, and the tests use it to show that sorting
 * moves rows whole.
 */
#include "statistics/skips/windows/ritambi.h"

#include <QPushButton>

#include <algorithm>

#include "skips_windows.h"
#include "statistics/recording_progress.h"

namespace kp::test {
namespace {

class RitAmbi_ : public SkipsWindows {
 protected:
  RitAmbi* openOn(const std::vector<Drawing>& drawings) {
    auto* w = open<RitAmbi>(drawings, "RitAmbi", [](Drawings& d) { return new RitAmbi(d); });
    EXPECT_NE(w, nullptr);
    return w;
  }
};

// Newest first: {30 5 ...} on 9 Mar, then 6 Mar, then the oldest on 2 Mar.
const std::vector<Drawing> kArchive = {
    {QDate(2002, 3, 2), {1, 2, 3, 4, 5, 6}},
    {QDate(2002, 3, 6), {7, 1, 13, 14, 15, 16}},
    {QDate(2002, 3, 9), {30, 5, 41, 8, 2, 40}},
};

TEST_F(RitAmbi_, WindowGridAndButtons) {
  RitAmbi* w = openOn(kArchive);
  EXPECT_EQ(w->objectName(), "RitAmbi");
  EXPECT_EQ(w->windowTitle(), "Skips and Hits of doubles");
  const char* captions[][2] = {{"Command1", "Sort by Double"}, {"Command2", "Sort by Skips"},
                               {"Command3", "Sort by Hits"}, {"Command4", "Close"}};
  for (auto& [name, caption] : captions) EXPECT_EQ(in<QPushButton>(w, name)->text(), caption);
  const FlexGrid& g = *w->Griglia;
  EXPECT_EQ(g.Cols(), 4);
  EXPECT_EQ(g.FixedRows(), 1);
  EXPECT_EQ(g.FixedCols(), 1);
  EXPECT_EQ(g.Rows(), 1 + 861);
  const char* headers[] = {"Double", "Skips", "Hits", ""};
  // The fourth column has width 0: it is there for the row's position, from 1 to 861, and not for
  // the user.
  const int widths[] = {1100, 1100, 1100, 0};
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(g.TextMatrix(0, c), headers[c]);
    EXPECT_EQ(g.ColWidth(c), widths[c]);
  }
  EXPECT_EQ(gridRows(g).front(), (std::vector<QString>{"1 - 2", "2", "1", "1"}));
  EXPECT_EQ(gridRows(g).back(), (std::vector<QString>{"41 - 42", "-1", "0", "861"}));
  expectAllInside(w);
}

TEST_F(RitAmbi_, APairCountsUnderItsNumbersInAscendingOrder) {
  struct Case {
    const char* pair;
    const char* skip;
    const char* hits;
  };
  // For 2 - 5, the newest drawing holds both numbers, which gives skip 0, and the oldest holds
  // them as well, which makes 2 hits. 41 - 42 never came out together, hence -1 and 0.
  const Case cases[] = {
      {"5 - 30", "0", "1"},   // stored as 30, 5
      {"2 - 40", "0", "1"},   // stored as 40 after 2
      {"1 - 7", "1", "1"},    // stored as 7, 1
      {"2 - 5", "0", "2"},    // in the newest and the oldest drawing
      {"1 - 2", "2", "1"},
      {"41 - 42", "-1", "0"},
  };
  RitAmbi* w = openOn(kArchive);
  const auto rows = gridRows(*w->Griglia);
  for (const Case& c : cases) {
    const auto row = std::find_if(rows.begin(), rows.end(), [&](auto& r) { return r[0] == c.pair; });
    ASSERT_NE(row, rows.end()) << c.pair;
    EXPECT_EQ((*row)[1], c.skip) << c.pair;
    EXPECT_EQ((*row)[2], c.hits) << c.pair;
  }

  // The same drawings stored with their numbers sorted give the same grid.
  std::vector<Drawing> sorted = kArchive;
  for (Drawing& d : sorted) std::sort(d.numbers.begin(), d.numbers.end());
  close(w);
  EXPECT_EQ(gridRows(*openOn(sorted)->Griglia), rows);
}

// Six numbers form 6 x 5 / 2 = 15 pairs, so the sum of all hits tells how many drawings were
// counted: a limit of 10 gives 150 and the whole archive of 150 gives 2250. The bar runs over all
// drawings whatever the limit.
TEST_F(RitAmbi_, HitsAddUpToFifteenPerDrawingCounted) {
  struct Case {
    int16_t limite;
    int expected;
  };
  const int R = 150;
  for (const Case& c : {Case{LimiteTuttoArchivio, 15 * R}, Case{1, 15}, Case{10, 150}}) {
    impostazioni().LimiteFrequenza = c.limite;
    RitAmbi* w = openOn(sampleDrawings(R));
    int total = 0;
    for (const auto& row : gridRows(*w->Griglia)) total += row[2].toInt();
    EXPECT_EQ(total, c.expected) << "limite " << c.limite;
    EXPECT_EQ(bar.max(), R);
    EXPECT_EQ(bar.peak, R);
    EXPECT_EQ(bar.value(), 0);
    close(w);
  }
}

TEST_F(RitAmbi_, TheBarFollowsTheWalkAndReturnsToZeroOnceTheRowsAreWritten) {
  RecordingProgress rec;
  RitAmbi* made = nullptr;
  // Each recorded value carries the number of data rows in the grid at that moment, or -1 while
  // the window is not made yet. `made` is assigned once the constructor has returned, so the
  // expected "@ 0" also requires that the walk starts after construction.
  rec.watch = [&made] { return made ? made->Griglia->Rows() - 1 : -1; };
  setProgress(&rec);
  RitAmbi* w = open<RitAmbi>(sampleDrawings(40), "RitAmbi",
                             [&made](Drawings& d) { return made = new RitAmbi(d); });
  ASSERT_NE(w, nullptr);
  std::vector<std::string> expected = {"max 40"};
  // Values 0 to 40 must come while the grid has no data rows; the final 0 may follow only when all
  // 861 are written.
  for (int d = 0; d <= 40; ++d) expected.push_back("value " + std::to_string(d) + " @ 0");
  expected.push_back("value 0 @ 861");
  EXPECT_EQ(rec.log(), expected);
  // The recorder is a local object, so the fixture's bar takes its place again before it is
  // destroyed.
  setProgress(&bar);
}

TEST_F(RitAmbi_, SortsMoveWholeRowsAndSortByDoubleRestoresTheOrder) {
  RitAmbi* w = openOn(sampleDrawings(60));
  const auto initial = gridRows(*w->Griglia);
  for (const char* sort : {"Command2", "Command3"}) {
    // The second sort starts from the result of the first, not from the initial order.
    in<QPushButton>(w, sort)->click();
    const int col = sort == std::string("Command2") ? 1 : 2;
    auto rows = gridRows(*w->Griglia);
    for (size_t i = 1; i < rows.size(); ++i)
      ASSERT_GE(rows[i - 1][size_t(col)].toInt(), rows[i][size_t(col)].toInt()) << sort << " " << i;
    // Ordering by the hidden position must give back the initial rows. If a sort had moved a skip
    // or a hit without its pair, some row would differ here.
    std::sort(rows.begin(), rows.end(), [](auto& x, auto& y) { return x[3].toInt() < y[3].toInt(); });
    EXPECT_EQ(rows, initial) << "rows broken up by " << sort;
    EXPECT_EQ(w->Griglia->TextMatrix(0, 0), "Double");
  }
  in<QPushButton>(w, "Command1")->click();
  EXPECT_EQ(gridRows(*w->Griglia), initial);
}

// All pairs are listed even without drawings, each with skip -1 and no hits.
TEST_F(RitAmbi_, AnEmptyArchiveShowsEveryDoubleNeverDrawn) {
  RitAmbi* w = openOn({});
  const auto rows = gridRows(*w->Griglia);
  ASSERT_EQ(rows.size(), 861u);
  for (const auto& row : rows) {
    EXPECT_EQ(row[1], "-1");
    EXPECT_EQ(row[2], "0");
  }
  EXPECT_EQ(bar.maxSets, 0);
}

TEST_F(RitAmbi_, CloseEndsTheWindow) {
  RitAmbi* w = openOn(kArchive);
  in<QPushButton>(w, "Command4")->click();
  // The deletion that closing leaves pending is carried out here, so that the host can be asked
  // whether the window is gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(host_.find("RitAmbi"), nullptr);
}

}  // namespace
}  // namespace kp::test
