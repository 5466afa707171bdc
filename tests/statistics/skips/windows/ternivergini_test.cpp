#include "statistics/skips/windows/ternivergini.h"

#include <QPushButton>

#include <algorithm>

#include "skips_windows.h"

namespace kp::test {
namespace {

// Every call on the bar, to follow the walk and then the filling.
class BarLog : public Progress {
 public:
  void setMax(float m) override {
    max_ = m;
    log.push_back("max " + std::to_string(int(m)));
  }
  void setValue(float v) override {
    value_ = v;
    if (log.empty() || log.back().rfind("max", 0) == 0 || v == 0 || v == max_)
      log.push_back("value " + std::to_string(int(v)));
  }
  float max() const override { return max_; }
  float value() const override { return value_; }
  std::vector<std::string> log;

 private:
  float max_ = 100, value_ = 0;
};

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
  EXPECT_EQ(g.Rows(), 1 + 11480);
  const char* headers[] = {"Treble", "Skips", "Hits", ""};
  const int widths[] = {1290, 1050, 1050, 0};  // wide enough for "40 - 41 - 42"
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(g.TextMatrix(0, c), headers[c]);
    EXPECT_EQ(g.ColWidth(c), widths[c]);
  }
  const auto rows = gridRows(g);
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
  BarLog log;
  setProgress(&log);
  const int R = 90;
  TerniVergini* w = openOn(sampleDrawings(R));
  int total = 0;
  for (const auto& row : gridRows(*w->Griglia)) total += row[2].toInt();
  EXPECT_EQ(total, 20 * R);
  // The walk over the drawings, then the rows over their first numbers 1..40.
  const std::vector<std::string> expected = {"max 90", "value 0", "value 90", "value 0",
                                             "max 40", "value 1", "value 40", "value 0"};
  EXPECT_EQ(log.log, expected);
  setProgress(&bar);
}

TEST_F(TerniVergini_, SortByTrebleRestoresTheOrderAfterTheOtherSorts) {
  TerniVergini* w = openOn(sampleDrawings(40));
  const auto initial = gridRows(*w->Griglia);
  in<QPushButton>(w, "Command2")->click();
  // Never drawn trebles, the longest skipped, lead the sort by skips.
  EXPECT_EQ(w->Griglia->TextMatrix(1, 1), "Never");
  EXPECT_NE(gridRows(*w->Griglia), initial);
  in<QPushButton>(w, "Command3")->click();
  EXPECT_EQ(w->Griglia->TextMatrix(1, 2), "2");
  in<QPushButton>(w, "Command1")->click();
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
