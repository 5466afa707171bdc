/*
 * Builds a histogram from amount, the number of wins an outcome brings, to how many outcomes have
 * it, and turns it into text rows. plainOrthogonal takes as outcomes the j-number subsets of the
 * prognostic, plainConditioned the stored records themselves. Both only read the SistemaCorrente,
 * whose arrays are used from index 1, and both finish in plainRows.
 */
#pragma once
// Winning percentages the plain way, as the reference the fast computations are checked and
// timed against: direct-addressed counters for an orthogonal system, every stored record compared
// with every final column for a conditioned one.
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "systems/sistema_corrente.h"

namespace kp::systems::oracle {

// When there is no outcome to divide by, computed stays false and rows stays empty.
struct PlainGrid {
  bool computed = false;
  int64_t divisor = 0;
  std::vector<std::pair<std::string, std::string>> rows;  // "Amount", "% win"
};

// Rows 0..largest; past `capacity` only the amounts some outcome has.
inline PlainGrid plainRows(const std::map<int64_t, int64_t>& hist, int64_t largest, int64_t divisor,
                           int64_t capacity) {
  PlainGrid g;
  g.divisor = divisor;
  if (divisor == 0) return g;
  g.computed = true;
  for (int64_t a = 0; a <= largest; ++a) {
    auto it = hist.find(a);
    const int64_t count = it == hist.end() ? 0 : it->second;
    // With capacity 1000 and a single amount of 1287, the rows are 0 to 1000, all shown, and then
    // 1287.
    if (a > capacity && count == 0) continue;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f %%", static_cast<double>(count) / divisor * 100);
    g.rows.emplace_back(std::to_string(a), buf);
  }
  return g;
}

inline PlainGrid plainOrthogonal(int j, const SistemaCorrente& s) {
  const int k = s.DimensioneColonne;
  const int32_t N = s.NumeroRecordColonne;
  // One cell per j-digit number in base 43, as numbers run up to 42; j = 4 already takes 3418801
  // cells.
  size_t cells = 1;
  for (int i = 0; i < j; ++i) cells *= 43;
  std::vector<int32_t> counter(cells, 0);
  // The pair 1, 2 goes to 1 + 2 * 43 = 87, but 2, 1 would go to 45. Records and prognostic must
  // therefore list their numbers in the same order.
  auto address = [&](const int* nums) {
    size_t a = 0, w = 1;
    for (int i = 0; i < j; ++i, w *= 43) a += static_cast<size_t>(nums[i]) * w;
    return a;
  };
  // j-subsets of positions 0..n-1 in lexicographic order.
  auto forEachSubset = [j](int n, auto&& f) {
    if (n < j) return;
    std::vector<int> p(j);
    for (int i = 0; i < j; ++i) p[i] = i;
    while (true) {
      f(p);
      // Finds the rightmost position that can still move. For n = 4 and j = 2, after 0, 3 the last
      // is at its limit, so the first moves and the rest follow it: 1, 2.
      int i = j - 1;
      while (i >= 0 && p[i] == n - j + i) --i;
      if (i < 0) return;
      ++p[i];
      for (int q = i + 1; q < j; ++q) p[q] = p[q - 1] + 1;
    }
  };
  for (int32_t r = 1; r <= N; ++r) {
    const Colonna& c = s.ArchivioColonne[r];
    if (c.Finale == 0) continue;
    forEachSubset(k, [&](const std::vector<int>& p) {
      // Four places, so j may be at most 4.
      int nums[4];
      for (int i = 0; i < j; ++i) nums[i] = c.Numeri[p[i] + 1];
      ++counter[address(nums)];
    });
  }
  std::map<int64_t, int64_t> hist;
  int64_t largest = 0, outcomes = 0;
  forEachSubset(s.NumeroPronostici, [&](const std::vector<int>& p) {
    int nums[4];
    for (int i = 0; i < j; ++i) nums[i] = s.Pronostico[p[i] + 1];
    const int64_t a = counter[address(nums)];
    ++hist[a];
    if (a > largest) largest = a;
    ++outcomes;
  });
  return plainRows(hist, largest, outcomes, 1000);
}

inline PlainGrid plainConditioned(int m, const SistemaCorrente& s) {
  const int k = s.DimensioneColonne;
  const int32_t N = s.NumeroRecordColonne;
  if (N == 0) return {};
  std::vector<Colonna> finals;
  for (int32_t r = 1; r <= N; ++r)
    if (s.ArchivioColonne[r].Finale == -1) finals.push_back(s.ArchivioColonne[r]);
  int64_t factorial = 1;
  for (int i = 2; i <= m; ++i) factorial *= i;
  std::map<int64_t, int64_t> hist;
  int64_t largest = 0;
  for (int32_t r = 1; r <= N; ++r) {
    const Colonna& rec = s.ArchivioColonne[r];
    int64_t a = 0;
    for (const Colonna& c : finals) {
      int e = 0;
      for (int i = 1; i <= k; ++i)
        for (int q = 1; q <= k; ++q)
          if (rec.Numeri[i] == c.Numeri[q]) ++e;
      if (e == m) {
        a += 1;
      } else if (e > m) {
        // A final column sharing e numbers wins once for each m-subset of them: e = 4 and m = 2
        // add 4 * 3 / 2 = 6.
        int64_t prod = 1;
        for (int i = 0; i < m; ++i) prod *= e - i;
        a += prod / factorial;
      }
    }
    // Every stored record counts as an outcome, final or not, hence the divisor N.
    ++hist[a];
    if (a > largest) largest = a;
  }
  return plainRows(hist, largest, N, 5000);
}

}  // namespace kp::systems::oracle
