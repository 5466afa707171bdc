#pragma once
// Archives in memory for the computations' tests and benchmarks.
#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <vector>

#include "platform/core/lottery.h"

namespace kp::test {

using Archive = std::vector<NumeriEstrazione>;  // oldest first, as the drawings API hands it

// `count` drawings of six distinct numbers in a random stored order, from a seed.
inline Archive randomArchive(int count, unsigned seed) {
  std::mt19937 rng(seed);
  std::array<int16_t, NumeriTotali> pool;
  std::iota(pool.begin(), pool.end(), int16_t{1});
  Archive a(static_cast<size_t>(count));
  for (auto& d : a) {
    std::shuffle(pool.begin(), pool.end(), rng);
    std::copy_n(pool.begin(), NumeriPerEstrazione, d.begin());
  }
  return a;
}

}  // namespace kp::test
