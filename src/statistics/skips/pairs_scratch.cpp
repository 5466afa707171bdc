/*
 * Keeps the rows in a vector that grows with each append until deleteAll empties it.
 */
#include "statistics/skips/pairs_scratch.h"

#include <algorithm>

namespace kp::skips {

void MemoryPairsScratch::append(std::span<const ScratchRow> rows) {
  rows_.insert(rows_.end(), rows.begin(), rows.end());
}

std::vector<ScratchRow> MemoryPairsScratch::readBack() {
  std::vector<ScratchRow> out = rows_;
  std::stable_sort(out.begin(), out.end(),
                   [](const ScratchRow& x, const ScratchRow& y) { return x.Rit < y.Rit; });
  // Appended skips 5a, 7, 5b sort to 5a, 5b, 7 and come back as 7, 5b, 5a.
  std::reverse(out.begin(), out.end());
  return out;
}

void MemoryPairsScratch::deleteAll() { rows_.clear(); }

}  // namespace kp::skips
