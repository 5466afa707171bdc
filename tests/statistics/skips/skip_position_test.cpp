/*
 * Tests a table with one row per skip, from the largest down to 0, whose six cells show the
 * numbers last drawn that many drawings back, at their stored positions. calcolaTabellone builds
 * it by walking back from a date. SkipPositionReference remembers the drawing looked at and
 * whether to highlight; a move changes only that state, so compute has to follow before the table
 * shows it. followReference carries the reference over to a changed archive. Archives and their
 * days are parallel, oldest first.
 */
#include "statistics/skips/skip_position.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "skips_support.h"

namespace kp::skips {
namespace {

using test::Archive;
using Cells = std::array<std::string, 6>;
using Marks = std::array<bool, 6>;

// Five drawings on days 1..5; 28..42 never drawn.
const Archive kArchive = {
    {1, 2, 3, 4, 5, 6},     {7, 8, 9, 10, 11, 12},   {13, 14, 15, 16, 17, 18},
    {3, 19, 20, 21, 22, 1}, {23, 24, 25, 26, 27, 7},
};
// Holds one day per drawing of kArchive, at the same index and in ascending order.
const std::vector<int64_t> kDays = {1, 2, 3, 4, 5};

// Rows start at the largest skip, so a row's place is not its skip and it has to be searched for.
// The skip must be in the table.
const SkipPositionRow& rowOfSkip(const SkipPositionTable& t, int skip) {
  return *std::find_if(t.rows.begin(), t.rows.end(), [&](auto& r) { return r.skip == skip; });
}

std::vector<std::string> labels(const SkipPositionTable& t) {
  std::vector<std::string> out;
  for (const auto& r : t.rows) out.push_back(r.label);
  return out;
}

TEST(SkipPosition, OpensAtTheNewestDrawingWithARowPerSkipDownToZero) {
  MemoryProgress bar;
  SkipPositionReference ref(kArchive.size());
  // The reference is an index into the archive: 4 is the last of five drawings.
  ASSERT_EQ(ref.reference(), 4u);
  const auto t = ref.compute(kArchive, kDays, bar);
  EXPECT_EQ(labels(t), (std::vector<std::string>{"4", "3", "2", "1", "0"}));
  // Cells keep the stored order, so 7 stays in the sixth place after 27.
  EXPECT_EQ(t.rows.back().cells, (Cells{"23", "24", "25", "26", "27", "7"}));
  EXPECT_EQ(rowOfSkip(t, 1).cells, (Cells{"3", "19", "20", "21", "22", "1"}));
  EXPECT_EQ(rowOfSkip(t, 3).cells, (Cells{"", "8", "9", "10", "11", "12"}));  // 7 came out later
  // 1 and 3 came out again in the fourth drawing and appear under skip 1, which leaves their cells
  // here blank.
  EXPECT_EQ(rowOfSkip(t, 4).cells, (Cells{"", "2", "", "4", "5", "6"}));
  for (const auto& r : t.rows) EXPECT_EQ(r.highlighted, Marks{}) << r.label;
  for (const auto& r : t.rows)  // never drawn: no cell
    EXPECT_TRUE(std::none_of(r.cells.begin(), r.cells.end(), [](auto& c) { return c == "30"; }));
}

TEST(SkipPosition, OlderHighlightsWhereTheDrawingLeftStoodAndNewerClearsIt) {
  MemoryProgress bar;
  SkipPositionReference ref(kArchive.size());
  auto t = ref.compute(kArchive, kDays, bar);

  // The numbers to highlight are those of the drawing being left, so the move is given the table
  // just computed for it.
  ASSERT_TRUE(ref.moveOlder(t));
  t = ref.compute(kArchive, kDays, bar);
  EXPECT_EQ(labels(t), (std::vector<std::string>{"3", "2", "1", "0"}));
  // Of 23..27 and 7, only 7 had come out by then: skip 2, position 1.
  EXPECT_EQ(rowOfSkip(t, 2).highlighted, (Marks{true, false, false, false, false, false}));
  // The numbers 23 to 27 were first drawn in the drawing just left, so at this reference they have
  // no cell to light.
  for (int s : {0, 1, 3}) EXPECT_EQ(rowOfSkip(t, s).highlighted, Marks{}) << s;

  ASSERT_TRUE(ref.moveOlder(t));  // the highlight moves to the numbers of drawing 4
  t = ref.compute(kArchive, kDays, bar);
  EXPECT_EQ(rowOfSkip(t, 2).cells, (Cells{"1", "2", "3", "4", "5", "6"}));
  // The drawing left was 3, 19, 20, 21, 22, 1. From the third drawing, 3 and 1 were last seen two
  // drawings back, at positions 3 and 1; the others had not come out yet.
  EXPECT_EQ(rowOfSkip(t, 2).highlighted, (Marks{true, false, true, false, false, false}));

  // This returns to the same reference as the first moveOlder, but reached by a newer move it has
  // no highlight.
  ASSERT_TRUE(ref.moveNewer());
  t = ref.compute(kArchive, kDays, bar);
  EXPECT_EQ(t.rows.back().cells, (Cells{"3", "19", "20", "21", "22", "1"}));
  for (const auto& r : t.rows) EXPECT_EQ(r.highlighted, Marks{}) << r.label;
}

TEST(SkipPosition, MovesStopAtBothEnds) {
  MemoryProgress bar;
  SkipPositionReference ref(kArchive.size());
  auto t = ref.compute(kArchive, kDays, bar);
  EXPECT_FALSE(ref.moveNewer());
  EXPECT_EQ(ref.reference(), 4u);
  // Four moves lead from index 4 to index 0, and the table is computed again after each because
  // the next move needs it.
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(ref.moveOlder(t));
    t = ref.compute(kArchive, kDays, bar);
  }
  EXPECT_EQ(ref.reference(), 0u);
  EXPECT_EQ(labels(t), std::vector<std::string>{"0"});
  EXPECT_FALSE(ref.moveOlder(t));
  // After a refused move the highlight is off, although the reference stays at 0.
  EXPECT_FALSE(ref.highlightOn());
  EXPECT_EQ(ref.reference(), 0u);
  EXPECT_TRUE(ref.moveNewer());
  EXPECT_EQ(ref.reference(), 1u);
}

TEST(SkipPosition, ASharedDateStartsTheWalkAtTheLastOfItsDrawings) {
  const Archive a = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {13, 14, 15, 16, 17, 18}};
  const std::vector<int64_t> days = {1, 2, 2};
  MemoryProgress bar;
  SkipPositionReference ref(a.size());
  auto t = ref.compute(a, days, bar);
  ASSERT_TRUE(ref.moveOlder(t));  // reference: the first of the two drawings of day 2
  t = ref.compute(a, days, bar);
  // The reference is index 1, but the table is built from its date. Day 2 also belongs to index 2,
  // so the walk starts there and skip 0 shows 13 to 18.
  EXPECT_EQ(t.rows.back().cells, (Cells{"13", "14", "15", "16", "17", "18"}));
  EXPECT_EQ(labels(t), (std::vector<std::string>{"2", "1", "0"}));
}

TEST(SkipPosition, WalkStopsOnceAllNumbersArePlaced) {
  // Seven drawings cover all 42 numbers; three older ones are never read.
  Archive a = test::randomArchive(3, 11);
  // The first numbers are 1, 7, 13 and so on to 37: seven drawings of six consecutive numbers
  // without overlap.
  for (int16_t first = 1; first <= 42; first += 6)
    a.push_back({first, int16_t(first + 1), int16_t(first + 2), int16_t(first + 3),
                 int16_t(first + 4), int16_t(first + 5)});
  std::vector<int64_t> days(a.size());
  for (size_t i = 0; i < days.size(); ++i) days[i] = int64_t(i);
  test::RecordingProgress bar;
  const auto t = calcolaTabellone(a, days, days.back(), nullptr, bar);
  EXPECT_EQ(t.rows.size(), 7u);
  // The maximum is the full archive of 10 drawings, yet the bar gets no further than 7 because the
  // walk ends there, and it is then set back to 0.
  EXPECT_EQ(bar.maxima(), std::vector<float>{10});
  EXPECT_EQ(bar.peakUnder(10), 7);
  EXPECT_EQ(bar.value(), 0);
}

TEST(SkipPosition, TheReferenceFollowsTheArchiveAsItChanges) {
  // The days before a change with the reference index into them, then the days after it with the
  // index expected. For {2, 4, 4, 6} at 2, the second drawing of day 4 moves to index 3 once day 1
  // is added. If the reference is removed, the drawing before it takes over, or the new oldest if
  // there is none.
  struct Case {
    const char* what;
    std::vector<int64_t> was;
    std::optional<size_t> at;
    std::vector<int64_t> now;
    std::optional<size_t> expected;
  };
  const Case cases[] = {
      {"an older drawing entered", {2, 4, 6}, 1, {1, 2, 4, 6}, 2},
      {"a newer drawing entered", {2, 4, 6}, 2, {2, 4, 6, 8}, 2},
      {"the drawing before removed", {2, 4, 6}, 1, {4, 6}, 0},
      {"the reference removed", {2, 4, 6}, 1, {2, 6}, 0},
      {"the oldest, removed", {2, 4, 6}, 0, {4, 6}, 0},
      {"second of its date", {2, 4, 4, 6}, 2, {1, 2, 4, 4, 6}, 3},
      {"its date's only one left", {2, 4, 4, 6}, 2, {2, 4, 6}, 1},
      {"the archive emptied", {2, 4}, 1, {}, std::nullopt},
      {"drawings in an empty archive", {}, std::nullopt, {3, 5}, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(followReference(c.was, c.at, c.now), c.expected) << c.what;
}

TEST(SkipPosition, EmptyArchiveGivesTheOneRowOfSkipZero) {
  test::RecordingProgress bar;
  SkipPositionReference ref(0);
  EXPECT_FALSE(ref.reference());
  // Even without drawings there is a row for skip 0, with all its cells blank.
  const auto t = ref.compute({}, {}, bar);
  ASSERT_EQ(t.rows.size(), 1u);
  EXPECT_EQ(t.rows[0].label, "0");
  EXPECT_EQ(t.rows[0].cells, Cells{});
  EXPECT_FALSE(ref.moveOlder(t));
  EXPECT_FALSE(ref.moveNewer());
  EXPECT_TRUE(bar.calls.empty());
}

// Reference: each number's skip and stored position by a direct scan back from the reference.
TEST(SkipPosition, MatchesADirectScanOnRandomArchives) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    const Archive a = test::randomArchive(90, seed);
    std::vector<int64_t> days(a.size());
    // Days run 0, 0, 1, 1, 2, 2, so reference 6 falls on day 3 together with index 7, and the scan
    // below has to start from 7.
    for (size_t i = 0; i < a.size(); ++i) days[i] = int64_t(i / 2);  // two drawings a day
    for (size_t r : {a.size() - 1, a.size() / 2, size_t(6), size_t(0)}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " reference " + std::to_string(r));
      size_t last = r;
      while (last + 1 < a.size() && days[last + 1] == days[r]) ++last;
      // pos is set only together with skip. A number never drawn keeps skip -1, which matches no
      // row, so its pos is not read. Slot 0 is unused.
      std::array<int, 43> skip, pos;
      skip.fill(-1);
      // Starting at 0 guarantees at least one row in the expected table.
      int largest = 0;
      for (int n = 1; n <= 42; ++n) {
        // The condition on skip[n] ends the scan at the first match, which is the latest drawing
        // of that number.
        for (size_t i = 0; i <= last && skip[n] < 0; ++i) {
          const auto& d = a[last - i];
          const auto at = std::find(d.begin(), d.end(), n);
          if (at == d.end()) continue;
          skip[n] = int(i);
          pos[n] = int(at - d.begin());
        }
        largest = std::max(largest, skip[n]);
      }
      // The zeros only fill up the six places and match no number, so just 5, 17 and 29 can light
      // up.
      std::array<int16_t, 6> highlight = {5, 17, 29, 0, 0, 0};
      MemoryProgress bar;
      const auto t = calcolaTabellone(a, days, days[r], &highlight, bar);
      ASSERT_EQ(t.rows.size(), size_t(largest) + 1);
      for (size_t row = 0; row < t.rows.size(); ++row) {
        const int s = largest - int(row);
        ASSERT_EQ(t.rows[row].label, std::to_string(s));
        for (int c = 0; c < 6; ++c) {
          std::string expected;
          bool lit = false;
          // One drawing has one number at each position, so at most one n fits a cell; if none
          // does, the cell is expected blank and unlit.
          for (int n = 1; n <= 42; ++n)
            if (skip[n] == s && pos[n] == c) {
              expected = std::to_string(n);
              lit = n == 5 || n == 17 || n == 29;
            }
          ASSERT_EQ(t.rows[row].cells[size_t(c)], expected) << "skip " << s << " column " << c + 1;
          ASSERT_EQ(t.rows[row].highlighted[size_t(c)], lit) << "skip " << s << " column " << c + 1;
        }
      }
    }
  }
}

}  // namespace
}  // namespace kp::skips
