#pragma once
// `Formule`: every formula of k numbers at the steps 6, 7 and 14, with its skip and hits over
// the k-subsets of the archive. One walk fills the three grids.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/lottery.h"
#include "platform/core/progress.h"
#include "statistics/structure/properties.h"

namespace kp {

struct FormulaRow {
  std::array<int8_t, MaxBlocchi> conteggi{};  // c1..cB
  int32_t skip = MaiUscito;
  int32_t hits = 0;
  // Grid columns in order: the B counts, then "Skips" ("Never" when never met), then "Hits".
  std::array<std::string, MaxBlocchi + 2> cells;
};

struct FormulaGrid {
  int passo = 0;
  int blocchi = 0;  // B; the grid has B + 2 columns
  std::vector<FormulaRow> rows;
};

struct FormulaGrids {
  FormulaGrid Griglia6;
  FormulaGrid Griglia7;
  FormulaGrid Griglia14;
};

// The three grids for size k (2..6), every formula in the window's order: cB the slowest key
// and c1 the fastest, each rising from 0. A k outside 2..6 gives empty grids, bar untouched.
FormulaGrids formulaRows(std::span<const NumeriEstrazione> estrazioni, int k,
                         int32_t limiteFrequenza, Progress& barra);

// The grid column a sort combo names: item 0 "Skips", 1 "Hits", 2.. the blocks; nullopt when
// the combo names no item (typed text), so "Sort" does nothing.
std::optional<int> formulaSortColumn(int comboIndex, int blocchi);

}  // namespace kp
