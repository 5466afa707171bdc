#pragma once
// The check for wins: every final column of the current system against six drawn numbers, what
// each column wins and the totals over the system.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/progress.h"
#include "systems/sistema_corrente.h"

namespace kp::systems {

// The six boxes estr(0)..estr(5) read as numbers: leading digits, rounded half to even, 0 when
// there are none. Nothing else is checked.
std::array<int16_t, NumeriPerEstrazione> readDrawnNumbers(
    const std::array<std::string, NumeriPerEstrazione>& boxes);

// The result of one Compute. The grid has one row per final column, in store order; its cells
// are made on demand (a large system has over a million rows) from the result's own copy of the
// columns, so they stay as computed when a build or an Open replaces the system meanwhile.
struct WinsResult {
  int k = 0;                    // numbers per column
  std::vector<int16_t> numbers; // row f (0-based): its numbers at [f * k, f * k + k)
  std::vector<uint8_t> hits;    // hits of that column
  std::array<int64_t, 6> totals{};  // [1..5]: singles, doubles, trebles, 4-folds, 5-folds
  // The totals as the boxes TEstratti, TAmbi, TTerni, TQuaterne, TCinquine show them.
  std::string TEstratti, TAmbi, TTerni, TQuaterne, TCinquine;

  size_t rows() const { return hits.size(); }
};

WinsResult checkWins(const std::array<int16_t, NumeriPerEstrazione>& drawn,
                     const SistemaCorrente& system, Progress& bar);

// The three cells of grid row f (0-based): "Num.", "Column", "Wins".
struct WinsRow {
  std::string Num, Column, Wins;
};
WinsRow winsRow(const WinsResult& result, size_t f);

// "3.7.12.25.33.40": the column's numbers in position order.
std::string columnText(const Colonna& c, int k);
// "1 4F.+4 T.+6 D.+4 S." for four hits; empty for none.
std::string winsText(int hits);

}  // namespace kp::systems
