/*
 * Checks the reading of the span, the table of skip rows and the table of skip classes against
 * hand-worked archives and a slow look-back. Rows run from the oldest shown drawing to the newest
 * and are labelled by their distance from the newest, so the last label is 0. Number n sits at
 * index n - 1, and its cell holds # when it was drawn, otherwise the drawings since it last was.
 * The class table counts, for the drawn numbers, how many drawings each had missed before it came
 * back.
 */
#include "statistics/skips/skip_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "skips_support.h"

namespace kp::skips {
namespace {

using test::Archive;

TEST(SkipSequence, SpanBoxIsReadAsTheLeadingNumberWithinOneTo3000) {
  struct Case {
    const char* text;
    int32_t span;  // 0: refused
  };
  // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The upper bound applies
  // before rounding: 3000.4 is refused although it would round to 3000.
  const Case cases[] = {
      {"50", 50}, {"1", 1},   {"3000", 3000}, {"3001", 0},   {"0", 0},
      {"", 0},    {"abc", 0}, {"2.5", 2},     {"3.5", 4},    {" 7x", 7},
      {"0.5", 0}, {"-4", 0},  {"1.4", 1},     {"3000.4", 0}, {"1e3", 1000},
  };
  for (const Case& c : cases) {
    const SpanReading r = leggiUltimeEstrazioni(c.text);
    if (c.span == 0) {
      EXPECT_FALSE(r.span) << '"' << c.text << '"';
      EXPECT_EQ(r.message, "Enter a correct number of drawings") << '"' << c.text << '"';
    } else {
      EXPECT_EQ(r.span, c.span) << '"' << c.text << '"';
      EXPECT_EQ(r.message, "") << '"' << c.text << '"';
    }
  }
}

TEST(SkipSequence, SpanFiftyShowsTheNewestFiftyOneDrawings) {
  const Archive a = test::randomArchive(80, 4);
  MemoryProgress bar;
  const auto rows = Calcola2(a, 50, bar);
  ASSERT_EQ(rows.size(), 51u);
  EXPECT_EQ(rows.front().label, "50");
  EXPECT_EQ(rows.back().label, "0");
  for (size_t i = 0; i < rows.size(); ++i) {
    // 51 rows because the newest drawing is row 0 and 50 more lie behind it; here they are indexes
    // 29 to 79 of the 80 drawings.
    const auto& drawing = a[a.size() - 51 + i];
    for (int n = 1; n <= 42; ++n) {
      const bool in = std::find(drawing.begin(), drawing.end(), n) != drawing.end();
      ASSERT_EQ(rows[i].drawn[size_t(n - 1)], in);
      if (in) {
        ASSERT_EQ(rows[i].cells[size_t(n - 1)], "#");
      }
    }
  }
  // Each drawn number adds one to exactly one class, so 51 drawings of six numbers must total 306.
  long total = 0;
  for (const auto& row : calcolaFrequenze(a, 50, bar))
    for (int32_t c : row.counts) total += c;
  EXPECT_EQ(total, 306);
}

TEST(SkipSequence, ASpanCoveringTheArchiveShowsEveryDrawingFromTheStart) {
  const Archive a = {{1, 2, 3, 4, 5, 6}, {1, 7, 8, 9, 10, 11}, {12, 13, 14, 15, 16, 17}};
  MemoryProgress bar;
  // One span equal to the archive's size and one far beyond it: both must stop at the first
  // drawing instead of reaching before it.
  for (int32_t span : {3, 2000}) {
    const auto rows = Calcola2(a, span, bar);
    ASSERT_EQ(rows.size(), 3u) << span;
    EXPECT_EQ(rows.front().label, "2");
    EXPECT_EQ(rows.back().label, "0");
    EXPECT_EQ(rows[0].cells[6], "1");  // 7 not in the first drawing
    EXPECT_EQ(rows[0].cells[41], "1");
    EXPECT_EQ(rows[1].cells[0], "#");  // 1 again
    EXPECT_EQ(rows[1].cells[1], "1");  // 2, one drawing since
    EXPECT_EQ(rows[2].cells[0], "1");
    EXPECT_EQ(rows[2].cells[41], "3");  // never drawn: counted from the start

    const auto freq = calcolaFrequenze(a, span, bar);
    EXPECT_EQ(freq[0].counts[0], 2);   // 1 in the oldest drawing and again in the next
    EXPECT_EQ(freq[0].counts[1], 1);   // the oldest drawing's numbers have class 0
    EXPECT_EQ(freq[1].counts[6], 1);   // 7 first drawn in drawing 2: class 1
    EXPECT_EQ(freq[2].counts[11], 1);  // 12 first drawn in drawing 3: class 2
  }
}

TEST(SkipSequence, ThirtyTwoClassesWithSkipsAboveThirtyUnderThirtyPlus) {
  // 41 drawings: 42 appears in drawing 31 (class 30) and 35 in drawing 33 (class 32 -> "30+");
  // 40 and 41 alternate, 1..6 fill every drawing.
  Archive a;
  for (int t = 1; t <= 41; ++t) {
    NumeriEstrazione d = {1, 2, 3, 4, 5, 6};
    if (t == 31) d[0] = 42;
    if (t == 33) d[0] = 35;
    // Slot 0 normally holds 1, so 1 is missing from drawings 31 and 33 only. The first appearance
    // of 42 has class 31 - 1 = 30, that of 35 has 33 - 1 = 32, which falls into the last class.
    a.push_back(d);
  }
  MemoryProgress bar;
  const auto freq = calcolaFrequenze(a, 3000, bar);
  ASSERT_EQ(freq.size(), 32u);
  EXPECT_EQ(freq[30].label, "30");
  EXPECT_EQ(freq[31].label, "30+");
  EXPECT_EQ(freq[30].counts[41], 1);
  EXPECT_EQ(freq[31].counts[34], 1);
  EXPECT_EQ(freq[31].cells[34], "1");
  EXPECT_EQ(freq[1].counts[0], 2);  // 1 back in drawings 32 and 34 after one drawing without it
}

TEST(SkipSequence, EmptyArchiveGivesNoRowsOrTheZeroClassesWithoutAMaximumOfZero) {
  test::RecordingProgress bar;
  EXPECT_TRUE(Calcola2({}, 50, bar).empty());
  const auto freq = calcolaFrequenze({}, 50, bar);
  ASSERT_EQ(freq.size(), 32u);
  for (const auto& row : freq)
    EXPECT_TRUE(std::all_of(row.cells.begin(), row.cells.end(), [](auto& c) { return c == "0"; }));
  // Not even a maximum may be set when there is nothing to count.
  EXPECT_TRUE(bar.calls.empty());
}

TEST(SkipSequence, ProgressCountsEveryDrawingWhateverTheSpan) {
  const Archive a = test::randomArchive(30, 2);
  test::RecordingProgress bar;
  Calcola2(a, 5, bar);
  calcolaFrequenze(a, 5, bar);
  // One maximum per call, both 30 despite a span of 5: skips of the shown drawings depend on the
  // older ones, so the whole archive is walked.
  EXPECT_EQ(bar.maxima(), (std::vector<float>{30, 30}));
  EXPECT_EQ(bar.peakUnder(30), 30);
  EXPECT_EQ(bar.value(), 0);
}

// Reference: for drawing t and number n, look back for the last drawing up to t holding n.
TEST(SkipSequence, MatchesADirectLookBackOnRandomArchives) {
  for (unsigned seed = 1; seed <= 5; ++seed) {
    const Archive a = test::randomArchive(150, seed);
    // With 150 drawings, 149 is the span whose first shown drawing is exactly 1; 150 and 3000 must
    // be held at 1.
    for (int32_t span : {1, 40, 149, 150, 3000}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " span " + std::to_string(span));
      const int R = int(a.size());
      auto lastUpTo = [&](int t, int n) {  // 1-based drawing, 0 when none
        for (int u = t; u >= 1; --u) {
          const auto& d = a[size_t(u - 1)];
          if (std::find(d.begin(), d.end(), n) != d.end()) return u;
        }
        return 0;
      };
      MemoryProgress bar;
      const auto rows = Calcola2(a, span, bar);
      const int firstShown = std::max(1, R - span);
      ASSERT_EQ(int(rows.size()), R - firstShown + 1);
      // Index 0 is unused so that numbers index directly; the arrays start at zero.
      std::vector<std::array<int, 32>> counts(43);
      for (int t = firstShown; t <= R; ++t) {
        const auto& row = rows[size_t(t - firstShown)];
        ASSERT_EQ(row.label, std::to_string(R - t));
        for (int n = 1; n <= 42; ++n) {
          const int last = lastUpTo(t, n);
          ASSERT_EQ(row.cells[size_t(n - 1)],
                    last == t ? std::string("#") : std::to_string(t - last))
              << "drawing " << t << " number " << n;
          // The look-back starts at t - 1, or it would find the drawing itself. Drawn in 7 and
          // again in 10 gives 10 - 1 - 7 = 2; a number with no earlier drawing gets t - 1, and 31
          // gathers whatever is larger.
          if (last == t) ++counts[size_t(n)][size_t(std::min(31, t - 1 - lastUpTo(t - 1, n)))];
        }
      }
      const auto freq = calcolaFrequenze(a, span, bar);
      for (int c = 0; c < 32; ++c)
        for (int n = 1; n <= 42; ++n)
          ASSERT_EQ(freq[size_t(c)].cells[size_t(n - 1)],
                    std::to_string(counts[size_t(n)][size_t(c)]))
              << "class " << c << " number " << n;
    }
  }
}

}  // namespace
}  // namespace kp::skips
