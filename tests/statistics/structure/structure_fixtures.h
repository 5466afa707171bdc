#pragma once
// Small archives for the structure tests and the rows as plain cells.
#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "platform/core/lottery.h"
#include "support/random_archive.h"
#include "statistics/structure/formulas.h"
#include "statistics/structure/set_statistics.h"

namespace kp::test {


// Newest first is how the Parts' examples read; the archive holds them oldest first.
inline Archive newestFirst(std::vector<NumeriEstrazione> drawings) {
  std::reverse(drawings.begin(), drawings.end());
  return drawings;
}

inline std::vector<std::vector<std::string>> cellsOf(const SkipHitRows& rows) {
  std::vector<std::vector<std::string>> g;
  for (const auto& r : rows) g.push_back({r.label, r.skipText, r.hitsText});
  return g;
}

inline std::vector<std::vector<std::string>> cellsOf(const FormulaGrid& grid) {
  std::vector<std::vector<std::string>> g;
  for (const auto& r : grid.rows)
    g.emplace_back(r.cells.begin(), r.cells.begin() + grid.blocchi + 2);
  return g;
}

inline std::string sizeName(int k) {
  static const char* const names[] = {"", "", "Two", "Three", "Four", "Five", "Six"};
  return names[k];
}

}  // namespace kp::test
