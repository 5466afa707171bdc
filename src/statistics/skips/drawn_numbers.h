#pragma once
// How the skip computations read one drawing: the numbers it holds, as a set.
#include <bit>
#include <cstdint>

#include "platform/core/lottery.h"

namespace kp::skips {

// Bit n set for each number 1..42 the drawing holds. A number outside 1..42 is left out and a
// repeated number counts once, so a damaged row can neither index past a table nor count twice.
inline uint64_t numbersMask(const NumeriEstrazione& drawing) {
  uint64_t mask = 0;
  for (int16_t n : drawing) {
    if (n >= 1 && n <= NumeriTotali) mask |= uint64_t{1} << n;
  }
  return mask;
}

// The numbers of `mask` in ascending order into `out`; returns how many.
inline int ascendingNumbers(uint64_t mask, int (&out)[NumeriTotali]) {
  int count = 0;
  while (mask) {
    out[count++] = std::countr_zero(mask);
    mask &= mask - 1;
  }
  return count;
}

}  // namespace kp::skips
