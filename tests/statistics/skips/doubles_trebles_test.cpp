/*
 * Checks RitardiAmbi and RitardiTerni, which turn an archive of six-number drawings into one row
 * for each pair or triple of the numbers 1 to 42, with its skip, hits and index as text. Archives
 * are stored oldest first, so distance 0 is the last element. On random archives the rows are
 * compared, place by place, with a slow direct scan; the other tests use small archives or totals
 * that can be worked out by hand. Progress reporting is checked as well, including its silence on
 * an empty archive.
 */
#include "statistics/skips/doubles_trebles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "skips_support.h"

namespace kp::skips {
namespace {

using test::Archive;
using test::RecordingProgress;

// Straightforward reference: for each item, scan the archive from the newest drawing.
struct Expected {
  // Numbers ascending and joined by " - ", since it is compared with the row's text character for
  // character.
  std::string set;
  // Distance from the newest drawing to the latest one holding the set; -1 means never drawn,
  // which expectRows turns into the table's own text.
  int skip;
  // Limited to the span, whereas the skip looks at the whole archive.
  int hits;
};

bool holds(const NumeriEstrazione& d, std::initializer_list<int> numbers) {
  for (int n : numbers)
    if (std::find(d.begin(), d.end(), n) == d.end()) return false;
  return true;
}

std::vector<Expected> referenceDoubles(const Archive& a, int limite) {
  // Rows are compared by position, so the loops have to run in the table's order: 1 - 2, 1 - 3, up
  // to 1 - 42, then 2 - 3.
  std::vector<Expected> out;
  for (int x = 1; x <= 42; ++x)
    for (int y = x + 1; y <= 42; ++y) {
      Expected e{std::to_string(x) + " - " + std::to_string(y), -1, 0};
      for (int d = 0; d < int(a.size()); ++d) {
        // Distance d counts back from the end: with 40 drawings, d = 0 reads a[39] and d = 39
        // reads a[0].
        if (!holds(a[a.size() - 1 - size_t(d)], {x, y})) continue;
        // The walk starts at the newest drawing, so the first match is the skip and later matches
        // must not replace it.
        if (e.skip < 0) e.skip = d;
        if (d < limite) ++e.hits;
      }
      out.push_back(e);
    }
  return out;
}

std::vector<Expected> referenceTrebles(const Archive& a, int limite) {
  std::vector<Expected> out;
  for (int x = 1; x <= 42; ++x)
    for (int y = x + 1; y <= 42; ++y)
      for (int z = y + 1; z <= 42; ++z) {
        Expected e{std::to_string(x) + " - " + std::to_string(y) + " - " + std::to_string(z), -1,
                   0};
        for (int d = 0; d < int(a.size()); ++d) {
          if (!holds(a[a.size() - 1 - size_t(d)], {x, y, z})) continue;
          if (e.skip < 0) e.skip = d;
          if (d < limite) ++e.hits;
        }
        out.push_back(e);
      }
  return out;
}

// The text for a set never drawn is a parameter because the two tables differ: "-1" for pairs,
// "Never" for triples.
void expectRows(const std::vector<SetSkipRow>& rows, const std::vector<Expected>& expected,
                const char* never) {
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& e = expected[i];
    ASSERT_EQ(rows[i].set, e.set) << i;
    ASSERT_EQ(rows[i].skips, e.skip < 0 ? std::string(never) : std::to_string(e.skip)) << e.set;
    ASSERT_EQ(rows[i].hits, std::to_string(e.hits)) << e.set;
    ASSERT_EQ(rows[i].index, std::to_string(i + 1)) << e.set;
  }
}

TEST(DoublesTrebles, MatchTheReferenceOnRandomArchives) {
  struct Case {
    int drawings;
    unsigned seed;
    int limite;
  };
  // The spans cover a limit beyond the archive (30000), one inside it (10 of 40), the newest
  // drawing alone (1) and none (0), where hits are all zero but skips are still filled in.
  for (const Case c : {Case{40, 1, 30000}, Case{40, 2, 10}, Case{120, 3, 1}, Case{7, 4, 0}}) {
    SCOPED_TRACE(std::to_string(c.drawings) + " drawings, span " + std::to_string(c.limite));
    const Archive a = test::randomArchive(c.drawings, c.seed);
    MemoryProgress bar;
    expectRows(RitardiAmbi(a, c.limite, bar), referenceDoubles(a, c.limite), "-1");
    expectRows(RitardiTerni(a, c.limite, bar), referenceTrebles(a, c.limite), "Never");
  }
}

// The set must be one of the rows, written with its numbers ascending. The reference points into
// the caller's vector, which has to outlive it.
const SetSkipRow& rowOf(const std::vector<SetSkipRow>& rows, const std::string& set) {
  return *std::find_if(rows.begin(), rows.end(), [&](const SetSkipRow& r) { return r.set == set; });
}

TEST(DoublesTrebles, ItemKeyIsTheAscendingOrderOfTheStoredNumbers) {
  // The same drawing stored in two orders gives the same rows.
  const Archive stored = {{30, 5, 41, 2, 17, 9}, {1, 3, 4, 6, 7, 8}};
  const Archive sorted = {{2, 5, 9, 17, 30, 41}, {1, 3, 4, 6, 7, 8}};
  MemoryProgress bar;
  const auto doubles = RitardiAmbi(stored, 30000, bar);
  // The drawing holds 30 before 5, yet the key is "5 - 30". It is the older of the two drawings,
  // hence skip 1.
  EXPECT_EQ(rowOf(doubles, "5 - 30").skips, "1");
  EXPECT_EQ(rowOf(doubles, "5 - 30").hits, "1");
  const auto trebles = RitardiTerni(stored, 30000, bar);
  EXPECT_EQ(rowOf(trebles, "5 - 17 - 30").skips, "1");
  const auto sortedDoubles = RitardiAmbi(sorted, 30000, bar);
  for (size_t i = 0; i < doubles.size(); ++i) ASSERT_EQ(doubles[i].skips, sortedDoubles[i].skips);
  const auto sortedTrebles = RitardiTerni(sorted, 30000, bar);
  for (size_t i = 0; i < trebles.size(); ++i) ASSERT_EQ(trebles[i].skips, sortedTrebles[i].skips);
}

TEST(DoublesTrebles, NewestDrawingHasSkipZeroAndNeverDrawnShowsItsText) {
  const Archive a = {{10, 20, 30, 40, 41, 42}, {6, 1, 5, 2, 4, 3}};
  MemoryProgress bar;
  const auto doubles = RitardiAmbi(a, 30000, bar);
  const auto trebles = RitardiTerni(a, 30000, bar);
  // Six numbers form 6*5/2 = 15 pairs and 6*5*4/6 = 20 triples, so exactly that many rows can have
  // skip 0.
  EXPECT_EQ(std::count_if(doubles.begin(), doubles.end(), [](auto& r) { return r.skips == "0"; }),
            15);
  EXPECT_EQ(std::count_if(trebles.begin(), trebles.end(), [](auto& r) { return r.skips == "0"; }),
            20);
  EXPECT_EQ(rowOf(doubles, "1 - 6").skips, "0");
  EXPECT_EQ(rowOf(doubles, "40 - 42").skips, "1");
  // Both 1 and 42 were drawn, but in different drawings, so the pair as such never came out.
  EXPECT_EQ(rowOf(doubles, "1 - 42").skips, "-1");
  EXPECT_EQ(rowOf(doubles, "1 - 42").hits, "0");
  EXPECT_EQ(rowOf(trebles, "1 - 2 - 42").skips, "Never");
  EXPECT_EQ(rowOf(trebles, "1 - 2 - 42").hits, "0");
}

TEST(DoublesTrebles, WholeArchiveHitsAddUpToFifteenAndTwentyPerDrawing) {
  const Archive a = test::randomArchive(250, 9);
  // A span of 250 is the exact edge: the oldest drawing lies at distance 249, which is still below
  // it.
  for (int limite : {250, 30000}) {
    MemoryProgress bar;
    long doubles = 0, trebles = 0;
    for (const auto& r : RitardiAmbi(a, limite, bar)) doubles += r.hitCount;
    for (const auto& r : RitardiTerni(a, limite, bar)) trebles += r.hitCount;
    EXPECT_EQ(doubles, 15 * 250) << limite;
    EXPECT_EQ(trebles, 20 * 250) << limite;
  }
}

TEST(DoublesTrebles, IndexColumnBringsBackTheItemOrderAfterOtherSorts) {
  const Archive a = test::randomArchive(60, 5);
  MemoryProgress bar;
  for (auto rows : {RitardiAmbi(a, 20, bar), RitardiTerni(a, 20, bar)}) {
    const auto initial = rows;
    // std::stoi would throw on "Never", so that text gets a value below every real skip.
    auto number = [](const std::string& s) { return s == "Never" ? -2 : std::stoi(s); };
    std::stable_sort(rows.begin(), rows.end(),
                     [&](auto& x, auto& y) { return number(x.skips) > number(y.skips); });
    std::stable_sort(rows.begin(), rows.end(),
                     [&](auto& x, auto& y) { return number(x.hits) > number(y.hits); });
    // The index is compared as a number, because as text "10" would come before "2".
    std::sort(rows.begin(), rows.end(),
              [&](auto& x, auto& y) { return std::stoi(x.index) < std::stoi(y.index); });
    for (size_t i = 0; i < rows.size(); ++i) ASSERT_EQ(rows[i].set, initial[i].set);
  }
}

TEST(DoublesTrebles, ProgressFollowsTheWalkAndIsLeftFullForTheRows) {
  const Archive a = test::randomArchive(25, 3);
  RecordingProgress doubles;
  RitardiAmbi(a, 30000, doubles);
  // The maximum is set once, to the number of drawings, and the bar then stays at 25 instead of
  // returning to zero.
  EXPECT_EQ(doubles.maxima(), std::vector<float>{25});
  EXPECT_EQ(doubles.peakUnder(25), 25);
  EXPECT_EQ(doubles.value(), 25);

  RecordingProgress trebles;
  RitardiTerni(a, 30000, trebles);
  EXPECT_EQ(trebles.maxima(), std::vector<float>{25});
  EXPECT_EQ(trebles.value(), 25);
}

TEST(DoublesTrebles, EmptyArchiveGivesEveryRowItsNeverTextWithoutAMaximumOfZero) {
  RecordingProgress bar;
  const auto doubles = RitardiAmbi({}, 30000, bar);
  EXPECT_TRUE(bar.calls.empty());
  // There are 42*41/2 = 861 pairs, and further down 42*41*40/6 = 11480 triples, whether or not
  // anything was drawn.
  ASSERT_EQ(doubles.size(), 861u);
  EXPECT_TRUE(std::all_of(doubles.begin(), doubles.end(),
                          [](auto& r) { return r.skips == "-1" && r.hits == "0"; }));
  const auto trebles = RitardiTerni({}, 30000, bar);
  ASSERT_EQ(trebles.size(), 11480u);
  EXPECT_EQ(trebles.front().set, "1 - 2 - 3");
  EXPECT_EQ(trebles.back().set, "40 - 41 - 42");
  EXPECT_TRUE(std::all_of(trebles.begin(), trebles.end(),
                          [](auto& r) { return r.skips == "Never" && r.hits == "0"; }));
  EXPECT_TRUE(bar.calls.empty());
}

TEST(DoublesTrebles, DamagedRowsNeitherCrashNorCountTwice) {
  // A number out of range is left out; a repeated number counts once.
  const Archive a = {{0, 43, 5, 5, 7, -3}};
  MemoryProgress bar;
  const auto doubles = RitardiAmbi(a, 30000, bar);
  EXPECT_EQ(rowOf(doubles, "5 - 7").hits, "1");
  long total = 0;
  for (const auto& r : doubles) total += r.hitCount;
  // Only 5 and 7 remain of the six stored values, so the drawing yields a single pair, and two
  // numbers cannot form a triple.
  EXPECT_EQ(total, 1);
  const auto trebles = RitardiTerni(a, 30000, bar);
  EXPECT_TRUE(std::all_of(trebles.begin(), trebles.end(), [](auto& r) { return r.hits == "0"; }));
}

}  // namespace
}  // namespace kp::skips
