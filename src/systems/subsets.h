#pragma once
// Binomial coefficients and direct ranks of small subsets, so that tables of subsets are flat
// arrays addressed without search.
#include <array>
#include <cstdint>
#include <vector>

namespace kp::systems {

// C(n, r) for n 0..43 and r 0..7; 0 when r > n.
struct BinomialTable {
  std::array<std::array<int64_t, 8>, 44> c{};
  constexpr BinomialTable() {
    for (int n = 0; n < 44; ++n) {
      c[n][0] = 1;
      for (int r = 1; r < 8; ++r) c[n][r] = n == 0 ? 0 : c[n - 1][r - 1] + c[n - 1][r];
    }
  }
};
inline constexpr BinomialTable kBinomial{};

inline int64_t binomial(int n, int r) {
  if (n < 0 || r < 0 || r > n) return 0;
  if (n < 44 && r < 8) return kBinomial.c[n][r];
  int64_t v = 1;
  for (int i = 1; i <= r; ++i) v = v * (n - r + i) / i;
  return v;
}

// The r-subsets of the positions 0..k-1 in lexicographic order of positions: (0,1), (0,2), ..
struct SubsetList {
  int count = 0;
  int size = 0;
  std::vector<std::array<uint8_t, 6>> items;
};

inline SubsetList subsetsOfPositions(int k, int r) {
  SubsetList list;
  list.size = r;
  if (r < 0 || r > k || k > 6) return list;
  std::array<uint8_t, 6> idx{};
  for (int i = 0; i < r; ++i) idx[i] = static_cast<uint8_t>(i);
  while (true) {
    list.items.push_back(idx);
    int i = r - 1;
    while (i >= 0 && idx[i] == k - r + i) --i;
    if (i < 0) break;
    ++idx[i];
    for (int j = i + 1; j < r; ++j) idx[j] = static_cast<uint8_t>(idx[j - 1] + 1);
  }
  list.count = static_cast<int>(list.items.size());
  return list;
}

// Colex rank of the ascending values v[0] < v[1] < .. (each 0-based): sum of C(v[i], i + 1).
// Ranks of the r-subsets of 0..n-1 fill 0..C(n, r)-1 exactly.
inline int32_t colexRank(const int* v, int r) {
  int64_t rank = 0;
  for (int i = 0; i < r; ++i) rank += kBinomial.c[v[i]][i + 1];
  return static_cast<int32_t>(rank);
}

}  // namespace kp::systems
