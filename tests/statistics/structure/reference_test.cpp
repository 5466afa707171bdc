// Every fast computation against the plain one of structure_oracle.h, on seeded random archives.
#include <gtest/gtest.h>

#include <random>

#include "platform/core/progress.h"
#include "statistics/structure/drawing_details.h"
#include "statistics/structure/formulas.h"
#include "statistics/structure/set_statistics.h"
#include "statistics/structure/sums.h"
#include "structure_fixtures.h"
#include "structure_oracle.h"

namespace kp {
namespace {

using test::Archive;
using test::cellsOf;

struct ArchiveCase {
  const char* name;
  int drawings;
  unsigned seed;
  // Only the newest `span` drawings add hits; skips are looked for in the whole archive.
  int32_t span;
  bool rareDrawings;  // drawings that reach the rare rows mixed in
  // GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw
  // bytes of the struct.
  friend void PrintTo(const ArchiveCase& c, std::ostream* os) { *os << c.name; }
};

Archive makeArchive(const ArchiveCase& c) {
  Archive a = test::randomArchive(c.drawings, c.seed);
  if (c.rareDrawings) {
    const std::vector<NumeriEstrazione> rare = {
        {1, 9, 17, 25, 33, 41},  {14, 15, 16, 17, 18, 19}, {19, 18, 17, 16, 15, 14},
        {1, 42, 2, 41, 3, 40},   {11, 32, 10, 33, 12, 31}, {1, 22, 2, 23, 3, 24},
        {2, 10, 18, 26, 34, 42}, {1, 2, 3, 4, 5, 6}};
    std::mt19937 rng(c.seed);
    // The upper bound is read again for each insertion, as the archive grows, and it is inclusive,
    // so a rare drawing may also land at the end as the newest. The archive ends up eight drawings
    // longer than `drawings`.
    for (const auto& d : rare)
      a.insert(a.begin() + std::uniform_int_distribution<size_t>(0, a.size())(rng), d);
  }
  return a;
}

// GoogleTest builds a new fixture for each test and parameter, so the archive is made again from
// its seed and the bar starts unused.
class Reference : public ::testing::TestWithParam<std::tuple<ArchiveCase, int>> {
 protected:
  Archive archive = makeArchive(std::get<0>(GetParam()));
  int32_t span = std::get<0>(GetParam()).span;
  int k = std::get<1>(GetParam());
  MemoryProgress bar;
  std::vector<oracle::Drawing> plain() const { return {archive.begin(), archive.end()}; }
};

TEST_P(Reference, EvenOdd) {
  EXPECT_EQ(cellsOf(evenOddRows(archive, k, span, bar)), oracle::evenOdd(plain(), k, span));
}

TEST_P(Reference, MinimumDistance) {
  EXPECT_EQ(cellsOf(minDistanceRows(archive, k, span, bar)), oracle::distance(plain(), k, span));
}

TEST_P(Reference, Breaks) {
  EXPECT_EQ(cellsOf(breaksRows(archive, k, span, bar)), oracle::breaks(plain(), k, span));
}

TEST_P(Reference, ConsecutiveChainsAndPairs) {
  const TwoGridRows rows = consecutiveRows(archive, k, span, bar);
  const auto [chains, pairs] = oracle::consecutive(plain(), k, span);
  EXPECT_EQ(cellsOf(rows.Griglia), chains);
  EXPECT_EQ(cellsOf(rows.Griglia2), pairs);
}

TEST_P(Reference, ParallelAndSymmetricPairs) {
  const TwoGridRows rows = parallelSymmetricRows(archive, k, span, bar);
  const auto [par, sim] = oracle::parallelSymmetric(plain(), k, span);
  EXPECT_EQ(cellsOf(rows.Griglia), par);
  EXPECT_EQ(cellsOf(rows.Griglia2), sim);
}

TEST_P(Reference, Formulas) {
  const FormulaGrids g = formulaRows(archive, k, span, bar);
  EXPECT_EQ(cellsOf(g.Griglia6), oracle::formulas(plain(), k, span, 6));
  EXPECT_EQ(cellsOf(g.Griglia7), oracle::formulas(plain(), k, span, 7));
  EXPECT_EQ(cellsOf(g.Griglia14), oracle::formulas(plain(), k, span, 14));
}

TEST_P(Reference, SumsAtSeveralWidths) {
  // The archive is walked once and the same tables are then cut into intervals of each width.
  const SumsTables t = sumsWalk(archive, k, span, bar);
  const int S = sommaMassima(k);
  // The rows start at 21, so S - 20 is the widest interval that still fits. With S = 83, width 62
  // gives the one row 21 - 82, width 63 gives 21 - 83, and width 64 gives no row, as does 237.
  for (int w : {ampiezzaPredefinita(k), 1, 2, 3, 7, 13, S - 21, S - 20, S - 19, 237})
    EXPECT_EQ(cellsOf(Visualizza(t, w)), oracle::sums(plain(), k, span, w)) << "width " << w;
}

// A span of 0 must leave all hits at 0 while the skips are still found, and a span of 3 leaves
// most of the archive to the skips alone.
const ArchiveCase kArchives[] = {
    {"OneDrawing", 1, 11, 30000, false},
    {"ShortWithRareDrawings", 12, 5, 30000, true},
    {"SpanOfThree", 150, 21, 3, true},
    {"SpanZero", 40, 8, 0, false},
    {"WholeArchive", 400, 99, 30000, true},
};

// `Range` leaves out its end, so the sizes are 2 to 6.
INSTANTIATE_TEST_SUITE_P(
    Archives, Reference, ::testing::Combine(::testing::ValuesIn(kArchives), ::testing::Range(2, 7)),
    [](const auto& info) {
      // Test names must be unique and free of spaces and punctuation, as in
      // `WholeArchive_SetOfSix`.
      return std::string(std::get<0>(info.param).name) + "_SetOf" +
             test::sizeName(std::get<1>(info.param));
    });

TEST(ReferenceDetails, EveryRowOfRandomArchivesWithRareDrawings) {
  for (unsigned seed : {3u, 4u}) {
    const Archive a = makeArchive({"", 300, seed, 0, true});
    const auto rows = detailRows(a, 30000);
    ASSERT_EQ(rows.size(), a.size());
    for (size_t t = 0; t < rows.size(); ++t) {
      // Row 0 is the newest drawing, which the archive holds last.
      const auto& d = a[a.size() - 1 - t];
      EXPECT_EQ(rows[t].archiveIndex, a.size() - 1 - t);
      // The oracle gives the cells from 1 on, so cell 0 is left out of the comparison.
      EXPECT_EQ(oracle::Cells(rows[t].cells.begin() + 1, rows[t].cells.end()),
                oracle::details({d[0], d[1], d[2], d[3], d[4], d[5]}))
          << "row " << t;
    }
  }
}

}  // namespace
}  // namespace kp
