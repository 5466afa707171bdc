#include "statistics/skips/skip_hits.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace kp {
namespace {

using Drawing = std::array<int16_t, 6>;

// Walks `newestFirst` as the window does: index 0 for the first (newest) drawing.
SkipHitsAccumulator walk(const std::vector<Drawing>& newestFirst, int32_t limite) {
  SkipHitsAccumulator acc(limite);
  for (size_t d = 0; d < newestFirst.size(); ++d) acc.addDrawing(int32_t(d), newestFirst[d]);
  return acc;
}

// Four drawings, newest first. 42 is never drawn; 40 only in the oldest; 1 in the newest and
// again in an older one; 7 in drawings 1 and 2.
const std::vector<Drawing> kArchive = {
    {1, 2, 3, 4, 5, 6},
    {7, 8, 9, 10, 11, 12},
    {1, 7, 13, 14, 15, 16},
    {40, 41, 17, 18, 19, 20},
};

TEST(SkipHits, SkipIsIndexOfNewestDrawingHoldingTheNumber) {
  const auto acc = walk(kArchive, 30000);
  EXPECT_EQ(acc.ritardo(1), 0);   // newest, and again at index 2: the newest wins
  EXPECT_EQ(acc.ritardo(6), 0);
  EXPECT_EQ(acc.ritardo(7), 1);
  EXPECT_EQ(acc.ritardo(13), 2);
  EXPECT_EQ(acc.ritardo(40), 3);  // only in the oldest: R - 1
}

TEST(SkipHits, NeverDrawnIsMinusOneWithNoHits) {
  const auto acc = walk(kArchive, 30000);
  EXPECT_EQ(acc.ritardo(42), MaiUscito);
  EXPECT_EQ(acc.frequenza(42), 0);
  const auto empty = walk({}, 30000);
  for (int n = 1; n <= NumeriTotali; ++n) {
    EXPECT_EQ(empty.ritardo(n), -1) << n;
    EXPECT_EQ(empty.frequenza(n), 0) << n;
  }
}

TEST(SkipHits, HitsCountOnlyDrawingsStrictlyBelowTheSpan) {
  struct Case {
    int32_t limite;
    int n;
    int32_t hits;
  };
  const Case cases[] = {
      {1, 1, 1},  {1, 6, 1},     {1, 7, 0},     {1, 40, 0},  // only the newest counts
      {2, 7, 1},  {2, 1, 1},                                 // index 2 is not below 2
      {3, 7, 2},  {3, 1, 2},     {3, 40, 0},                 // index 3 is not below 3
      {4, 40, 1}, {30000, 1, 2}, {30000, 7, 2}, {0, 1, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(walk(kArchive, c.limite).frequenza(c.n), c.hits)
        << "limite " << c.limite << " number " << c.n;
  }
}

TEST(SkipHits, SpanOneGivesTheNewestSixNumbersOneHitEach) {
  const auto acc = walk(kArchive, 1);
  for (int n = 1; n <= NumeriTotali; ++n) EXPECT_EQ(acc.frequenza(n), n <= 6 ? 1 : 0) << n;
}

TEST(SkipHits, WholeArchiveHitsAreFullCountsAddingToSixPerDrawing) {
  std::mt19937 rng(7);
  std::vector<Drawing> archive(300);
  std::array<int16_t, 42> pool;
  std::iota(pool.begin(), pool.end(), int16_t{1});
  for (auto& dr : archive) {
    std::shuffle(pool.begin(), pool.end(), rng);
    std::copy_n(pool.begin(), 6, dr.begin());
  }
  for (int32_t limite : {int32_t(archive.size()), int32_t(30000)}) {
    const auto acc = walk(archive, limite);
    int32_t total = 0;
    for (int n = 1; n <= NumeriTotali; ++n) {
      int32_t count = 0;
      int32_t newest = -1;
      for (size_t d = 0; d < archive.size(); ++d) {
        if (std::find(archive[d].begin(), archive[d].end(), n) == archive[d].end()) continue;
        ++count;
        if (newest < 0) newest = int32_t(d);
      }
      EXPECT_EQ(acc.frequenza(n), count) << n;
      EXPECT_EQ(acc.ritardo(n), newest) << n;
      total += acc.frequenza(n);
    }
    EXPECT_EQ(total, 6 * int32_t(archive.size()));
  }
}

TEST(SkipHits, NumbersOutsideTheRangeAreIgnored) {
  const std::vector<Drawing> archive = {{0, 43, -1, 32767, 5, 5}, {5, 9, 10, 11, 12, 13}};
  const auto acc = walk(archive, 30000);
  EXPECT_EQ(acc.ritardo(5), 0);
  EXPECT_EQ(acc.frequenza(5), 2);  // repeated within the first drawing: that drawing counts once
  EXPECT_EQ(acc.ritardo(0), MaiUscito);
  EXPECT_EQ(acc.ritardo(43), MaiUscito);
  EXPECT_EQ(acc.frequenza(43), 0);
  int32_t total = 0;
  for (int n = 1; n <= NumeriTotali; ++n) total += acc.frequenza(n);
  EXPECT_EQ(total, 7);
}

}  // namespace
}  // namespace kp
