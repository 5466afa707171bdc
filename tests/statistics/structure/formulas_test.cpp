// `Formule`: every formula of the size in the window's order, with its skip and hits.
#include "statistics/structure/formulas.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "structure_fixtures.h"

namespace kp {
namespace {

using test::Archive;
using test::newestFirst;

// Larger than any archive built here, so with this span the hits count the whole archive.
constexpr int32_t kWhole = 30000;

// The block columns of the first `n` rows (all when n is 0), rows joined by ";".
std::string blocks(const FormulaGrid& g, size_t n = 0) {
  std::string s;
  if (n == 0) n = g.rows.size();
  for (size_t r = 0; r < n && r < g.rows.size(); ++r) {
    if (r) s += "; ";
    // Reads only the first `blocchi` cells of a row; the two after them hold the skip and the
    // hits.
    for (int b = 0; b < g.blocchi; ++b) s += (b ? " " : "") + g.rows[r].cells[b];
  }
  return s;
}

// The reference points into `g`, so a caller that passes a temporary must copy the row within the
// same expression. A missing row throws, so a wrong layout fails the test instead of comparing
// some other row.
const FormulaRow& rowOf(const FormulaGrid& g, const std::string& counts) {
  for (const auto& r : g.rows) {
    std::string s;
    for (int b = 0; b < g.blocchi; ++b) s += (b ? " " : "") + r.cells[b];
    if (s == counts) return r;
  }
  throw std::runtime_error("no row " + counts);
}

TEST(Formulas, RowOrderLastBlockSlowest) {
  MemoryProgress bar;
  const Archive a = test::randomArchive(3, 1);
  EXPECT_EQ(blocks(formulaRows(a, 2, kWhole, bar).Griglia14),
            "2 0 0; 1 1 0; 0 2 0; 1 0 1; 0 1 1; 0 0 2");
  const FormulaGrid six14 = formulaRows(a, 6, kWhole, bar).Griglia14;
  EXPECT_EQ(blocks(six14, 9), "6 0 0; 5 1 0; 4 2 0; 3 3 0; 2 4 0; 1 5 0; 0 6 0; 5 0 1; 4 1 1");
  // The last row puts all six numbers in the last block. Comparing with `back()` fixes its place,
  // not just its existence.
  EXPECT_EQ(rowOf(six14, "0 0 6").cells[0], six14.rows.back().cells[0]);
  EXPECT_EQ(six14.rows.back().cells[2], "6");
  const FormulaGrid two6 = formulaRows(a, 2, kWhole, bar).Griglia6;
  EXPECT_EQ(blocks(two6, 7),
            "2 0 0 0 0 0 0; 1 1 0 0 0 0 0; 0 2 0 0 0 0 0; 1 0 1 0 0 0 0; 0 1 1 0 0 0 0; "
            "0 0 2 0 0 0 0; 1 0 0 1 0 0 0");
  // Wraps the last row in a grid of its own so that `blocks` can print it.
  EXPECT_EQ(blocks(FormulaGrid{6, 7, {two6.rows.back()}}), "0 0 0 0 0 0 2");
}

TEST(Formulas, RowsBySize) {
  struct Case {
    int k;
    size_t at6, at7, at14;
  };
  // The counts are the ways to spread k numbers over b blocks, C(k + b - 1, b - 1). For k = 2 that
  // is C(8, 6) = 28 with 7 blocks, C(7, 5) = 21 with 6 and C(4, 2) = 6 with 3.
  const Case cases[] = {{2, 28, 21, 6}, {3, 84, 56, 10}, {4, 210, 126, 15},
                        {5, 462, 252, 21}, {6, 924, 462, 28}};
  MemoryProgress bar;
  for (const auto& c : cases) {
    // An empty archive is enough, because the rows depend on the size and not on what was drawn.
    const FormulaGrids g = formulaRows(Archive{}, c.k, kWhole, bar);
    EXPECT_EQ(g.Griglia6.rows.size(), c.at6) << c.k;
    EXPECT_EQ(g.Griglia7.rows.size(), c.at7) << c.k;
    EXPECT_EQ(g.Griglia14.rows.size(), c.at14) << c.k;
    EXPECT_EQ(g.Griglia6.blocchi, 7);
    EXPECT_EQ(g.Griglia7.blocchi, 6);
    EXPECT_EQ(g.Griglia14.blocchi, 3);
  }
}

TEST(Formulas, NewestDrawingAsSetOfSix) {
  const Archive a = newestFirst({{3, 9, 15, 21, 27, 33}, {1, 2, 3, 4, 5, 6}});
  MemoryProgress bar;
  const FormulaGrids g = formulaRows(a, 6, kWhole, bar);
  // At step 14 the numbers 3 and 9 fall in the first block, 15, 21 and 27 in the second and 33 in
  // the third, hence 2 3 1.
  for (const auto& [grid, counts] :
       {std::pair{&g.Griglia6, "1 1 1 1 1 1 0"}, {&g.Griglia7, "1 1 2 1 1 0"},
        {&g.Griglia14, "2 3 1"}}) {
    const FormulaRow& r = rowOf(*grid, counts);
    EXPECT_EQ(r.cells[grid->blocchi], "0") << counts;
    EXPECT_EQ(r.cells[grid->blocchi + 1], "1") << counts;
  }
  // 1 to 6 all lie in the first block and were drawn one drawing before the newest, so the skip is
  // 1.
  EXPECT_EQ(rowOf(g.Griglia14, "6 0 0").cells[3], "1");
  EXPECT_EQ(rowOf(g.Griglia14, "0 0 6").cells[3], "Never");
  EXPECT_EQ(rowOf(g.Griglia14, "0 0 6").cells[4], "0");
}

TEST(Formulas, SubsetsOfOneDrawingWithOneFormulaAddTheirHits) {
  MemoryProgress bar;
  const FormulaGrids g = formulaRows(Archive{{1, 2, 3, 4, 5, 6}}, 2, kWhole, bar);
  // All C(6, 2) = 15 pairs of 1 to 6 share the first block.
  EXPECT_EQ(rowOf(g.Griglia14, "2 0 0").hits, 15);
  EXPECT_EQ(rowOf(g.Griglia6, "2 0 0 0 0 0 0").skip, 0);
}

TEST(Formulas, MetOnlyBeyondTheSpanShowsItsSkipAndNoHits) {
  const Archive a = newestFirst({{1, 2, 3, 4, 5, 6}, {37, 38, 39, 40, 41, 42}});
  MemoryProgress bar;
  // With span 1 only the newest drawing adds hits, yet the older one at index 1 still sets the
  // skip.
  const FormulaRow r = rowOf(formulaRows(a, 6, 1, bar).Griglia6, "0 0 0 0 0 0 6");
  EXPECT_EQ(r.cells[7], "1");
  EXPECT_EQ(r.cells[8], "0");
}

TEST(Formulas, StoredOrderChangesNothing) {
  Archive a = test::randomArchive(40, 6), b = a;
  for (auto& d : b) std::reverse(d.begin(), d.end());
  MemoryProgress bar;
  for (int k = 2; k <= 6; ++k) {
    // A span of 10 in 40 drawings makes both grids hold skips that reach further than the hits.
    EXPECT_EQ(test::cellsOf(formulaRows(a, k, 10, bar).Griglia7),
              test::cellsOf(formulaRows(b, k, 10, bar).Griglia7))
        << k;
  }
}

TEST(Formulas, BarIsLeftFullForTheGridsToFill) {
  MemoryProgress bar;
  formulaRows(test::randomArchive(5, 2), 3, kWhole, bar);
  EXPECT_EQ(bar.max(), 5);
  EXPECT_EQ(bar.value(), 5);
}

TEST(Formulas, SortComboNamesAColumn) {
  struct Case {
    int item, blocchi;
    std::optional<int> column;
  };
  // Item 0 is the skip, in column `blocchi`, and item 1 the hits, one further. Items from 2 on are
  // the blocks, so item 8 of 7 blocks gives column 6, while 9 and -1 give no column.
  const Case cases[] = {
      {0, 7, 7}, {1, 7, 8}, {2, 7, 0}, {8, 7, 6}, {9, 7, {}}, {-1, 7, {}},
      {0, 6, 6}, {1, 6, 7}, {7, 6, 5}, {8, 6, {}},
      {0, 3, 3}, {1, 3, 4}, {4, 3, 2}, {5, 3, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(formulaSortColumn(c.item, c.blocchi), c.column) << c.item << " of " << c.blocchi;
}

}  // namespace
}  // namespace kp
