#pragma once
// The orthogonal cover done the plain way, as the reference the fast builder is checked and timed
// against: a coverage cell for every t numbers addressed by the numbers themselves, every record
// scored on every pass.
#include <cstdint>
#include <vector>

#include "platform/core/progress.h"
#include "systems/sistema_corrente.h"

namespace kp::systems::oracle {

struct CoverResult {
  std::vector<Colonna> records;  // records[0] unused, 1..n as the builder stores them
  int32_t ColonneFinali = 0;
  int64_t barMax = 0;   // the bar's maximum during the cover
  int64_t barPeak = 0;  // the highest value it reached
};

// Every k-subset of the prognostic (ascending, 1..P) in lexicographic order, then the cover for t.
inline CoverResult orthogonalCover(const std::vector<int16_t>& prognostic, int k, int t) {
  CoverResult out;
  const int P = static_cast<int>(prognostic.size());
  out.records.push_back(Colonna{});
  std::vector<int> p(k);
  for (int i = 0; i < k; ++i) p[i] = i;
  while (true) {
    Colonna c{};
    for (int i = 0; i < k; ++i) c.Numeri[i + 1] = prognostic[p[i]];
    c.Finale = 0;
    out.records.push_back(c);
    int i = k - 1;
    while (i >= 0 && p[i] == P - k + i) --i;
    if (i < 0) break;
    ++p[i];
    for (int j = i + 1; j < k; ++j) p[j] = p[j - 1] + 1;
  }
  const int32_t n = static_cast<int32_t>(out.records.size()) - 1;

  size_t cells = 1;
  for (int i = 0; i < t; ++i) cells *= 43;
  std::vector<int16_t> table(cells, 1);
  auto address = [&](const int16_t* nums) {
    size_t a = 0;
    for (int i = t - 1; i >= 0; --i) a = a * 43 + static_cast<size_t>(nums[i]);
    return a;
  };
  int32_t target = 0;
  switch (t) {
    case 2: target = P * (P - 1) / 2; break;
    case 3: target = P * (P - 1) * (P - 2) / 6; break;
    case 4: target = P * (P - 1) * (P - 2) * (P - 3) / 24; break;
  }
  // The record's t-subsets, positions in lexicographic order.
  std::vector<std::vector<int>> subsets;
  std::vector<int> q(t);
  for (int i = 0; i < t; ++i) q[i] = i;
  while (true) {
    subsets.push_back(q);
    int i = t - 1;
    while (i >= 0 && q[i] == k - t + i) --i;
    if (i < 0) break;
    ++q[i];
    for (int j = i + 1; j < t; ++j) q[j] = q[j - 1] + 1;
  }
  int level = static_cast<int>(subsets.size());
  out.barMax = static_cast<int64_t>(level) * n;
  int64_t value = 0;
  int32_t covered = 0;
  bool done = false;
  while (level > 0 && covered < target && !done) {
    for (int32_t r = 1; r <= n && !done; ++r) {
      ++value;
      Colonna& c = out.records[r];
      int score = 0;
      for (const auto& s : subsets) {
        int16_t nums[4];
        for (int i = 0; i < t; ++i) nums[i] = c.Numeri[s[i] + 1];
        if (table[address(nums)] == 1) ++score;
      }
      if (score == level) {
        c.Finale = -1;
        ++out.ColonneFinali;
        for (const auto& s : subsets) {
          int16_t nums[4];
          for (int i = 0; i < t; ++i) nums[i] = c.Numeri[s[i] + 1];
          if (table[address(nums)] == 1) {
            ++covered;
            table[address(nums)] = 0;
            if (covered == target) done = true;
          }
        }
      }
    }
    --level;
  }
  out.barPeak = value;
  return out;
}

}  // namespace kp::systems::oracle
