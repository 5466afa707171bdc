/*
 * Each grid function hands `plainWalk` a function that turns a subset into the value of its
 * property, and gets back a map from each value met to its skip and hits. It then goes through the
 * rows in display order and lets `plainRow` look each one up, which also supplies the text for
 * values never met. The intervals of sums join several map entries instead. `details` needs no
 * walk and applies the same property functions to one whole drawing. Archives are passed oldest
 * first, and nothing is kept between calls.
 */
#pragma once
// The structure statistics the plain way, to hold the fast computations against: every drawing
// from the newest, every subset of its positions found by testing all 63 position masks, each
// property worked out afresh on a vector, values kept in ordered maps, rows laid out last.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kp::oracle {

using Drawing = std::array<int16_t, 6>;
using Cells = std::vector<std::string>;

// A skip of -1 marks a value not met, which lets a default `Seen` stand for a value missing from
// the map.
struct Seen {
  long long skip = -1;
  long long hits = 0;
};

// Walks `oldestFirst` newest first; key(subset) for every subset of k positions, numbers in
// position order.
template <class Key>
std::map<Key, Seen> plainWalk(const std::vector<Drawing>& oldestFirst, int k, long long span,
                              const std::function<Key(const std::vector<int>&)>& key) {
  std::map<Key, Seen> out;
  const long long n = static_cast<long long>(oldestFirst.size());
  for (long long d = 0; d < n; ++d) {
    const Drawing& dr = oldestFirst[static_cast<size_t>(n - 1 - d)];
    for (unsigned mask = 1; mask < 64; ++mask) {
      // Keeps the masks of exactly k positions, such as 15 of them for k = 2.
      if (std::popcount(mask) != k) continue;
      std::vector<int> x;
      for (int p = 0; p < 6; ++p)
        if (mask & (1u << p)) x.push_back(dr[p]);
      Seen& s = out[key(x)];
      // The walk starts at the newest drawing, so the first index stored is the smallest and later
      // ones must not replace it. This is done whatever the span, while the hits below stop at it.
      if (s.skip < 0) s.skip = d;
      if (d < span) s.hits += 1;
    }
  }
  return out;
}

template <class Key>
Cells plainRow(const std::string& label, const std::map<Key, Seen>& m, const Key& v,
               const std::string& never) {
  // Uses `find`, as the map is const and a row may ask for a value no subset had; that row shows
  // `never` and 0 hits.
  auto it = m.find(v);
  const Seen s = it == m.end() ? Seen{} : it->second;
  return {label, s.skip < 0 ? never : std::to_string(s.skip), std::to_string(s.hits)};
}

inline int evens(const std::vector<int>& x) {
  return int(std::count_if(x.begin(), x.end(), [](int v) { return (v & 1) == 0; }));
}

// Takes its own copy, because sorting must not disturb the stored order of the caller.
inline int smallestGap(std::vector<int> x) {
  std::sort(x.begin(), x.end());
  // Above any difference between two numbers of 1 to 42, so the first gap replaces it.
  int g = 1000;
  for (size_t i = 1; i < x.size(); ++i) g = std::min(g, x[i] - x[i - 1]);
  return g;
}

// Compares numbers side by side in stored order: 2, 4, 6, 1, 3, 5 changes once, between 6 and 1.
inline int parityChanges(const std::vector<int>& x) {
  int c = 0;
  for (size_t i = 1; i < x.size(); ++i) c += ((x[i] & 1) != (x[i - 1] & 1));
  return c;
}

inline int neighbourOnes(const std::vector<int>& x) {
  int c = 0;
  for (size_t i = 1; i < x.size(); ++i) c += std::abs(x[i] - x[i - 1]) == 1;
  return c;
}

inline int risingOnes(const std::vector<int>& x) {
  int c = 0;
  for (size_t i = 1; i < x.size(); ++i) c += x[i] == x[i - 1] + 1;
  return c;
}

// Chain lengths per stretch, as run(1..6) and j; the longest.
inline int longestChain(const std::vector<int>& x) {
  // `run[j]` is the length of stretch j, and a single number is already a stretch of 1. Six
  // numbers make at most six stretches, so the indices 1 to 6 suffice and entry 0 is not used.
  std::vector<int> run(7, 1);
  int j = 1;
  for (size_t m = 0; m + 1 < x.size(); ++m) {
    // For 7, 8, 20, 9, 30, 31 the stretches get the lengths 2, 1, 1, 2, and the longest is 2.
    if (std::abs(x[m] - x[m + 1]) == 1)
      run[j] += 1;
    else
      j += 1;
  }
  int r = 0;
  for (int i = 1; i <= j; ++i) r = std::max(r, run[i]);
  return r;
}

// Visits each pair of positions once, neighbours or not, so the order of the numbers does not
// matter for a symmetric condition.
inline int pairsWhere(const std::vector<int>& x, const std::function<bool(int, int)>& f) {
  int c = 0;
  for (size_t a = 0; a < x.size(); ++a)
    for (size_t b = a + 1; b < x.size(); ++b) c += f(x[a], x[b]);
  return c;
}
inline int parallels(const std::vector<int>& x) {
  return pairsWhere(x, [](int a, int b) { return std::abs(a - b) == 21; });
}
inline int symmetrics(const std::vector<int>& x) {
  return pairsWhere(x, [](int a, int b) { return a + b == 43; });
}

// Needs numbers from 1 to 42 and a step that divides 42, since the block is used as an index
// unchecked. At step 6 the number 6 gives 5 / 6, cut to block 0, and 7 gives block 1.
inline std::vector<int> blockCounts(const std::vector<int>& x, int step) {
  std::vector<int> c(42 / step, 0);
  for (int v : x) c[static_cast<size_t>(double(v - 1) / step)] += 1;
  return c;
}

using Grid = std::vector<Cells>;

inline Grid evenOdd(const std::vector<Drawing>& a, int k, long long span) {
  // `Key` is named in the call because it cannot be deduced from a lambda passed as a
  // `std::function`.
  auto m = plainWalk<std::pair<int, int>>(a, k, span, [](const std::vector<int>& x) {
    return std::pair<int, int>(evens(x), int(x.size()) - evens(x));
  });
  Grid g;
  for (int e = k; e >= 0; --e)
    g.push_back(plainRow(std::to_string(e) + " - " + std::to_string(k - e), m,
                         std::pair<int, int>(e, k - e), "-1"));
  return g;
}

inline Grid distance(const std::vector<Drawing>& a, int k, long long span) {
  auto m = plainWalk<int>(a, k, span, smallestGap);
  Grid g;
  if (k < 6) {
    // The map is ordered, so its last key is the largest distance met, also beyond the span; an
    // empty archive gives no rows.
    const int top = m.empty() ? 0 : m.rbegin()->first;
    for (int v = 1; v <= top; ++v) g.push_back(plainRow(std::to_string(v), m, v, "Never"));
  } else {
    for (int v = 1; v <= 7; ++v) g.push_back(plainRow(std::to_string(v), m, v, "-1"));
    if (m.count(8)) g.push_back(plainRow("8", m, 8, "-1"));
  }
  return g;
}

inline Grid breaks(const std::vector<Drawing>& a, int k, long long span) {
  auto m = plainWalk<int>(a, k, span, parityChanges);
  Grid g;
  // k numbers have k - 1 steps between them, so at most k - 1 breaks.
  for (int v = 0; v < k; ++v) g.push_back(plainRow(std::to_string(v), m, v, "-1"));
  return g;
}

inline std::pair<Grid, Grid> consecutive(const std::vector<Drawing>& a, int k, long long span) {
  auto chains = plainWalk<int>(a, k, span, longestChain);
  auto pairs = plainWalk<int>(a, k, span, neighbourOnes);
  const std::string never = k <= 3 ? "-1" : "Never";
  Grid g1, g2;
  for (int v = 1; v <= k; ++v) g1.push_back(plainRow(std::to_string(v), chains, v, never));
  for (int v = 0; v < k; ++v) g2.push_back(plainRow(std::to_string(v), pairs, v, never));
  return {g1, g2};
}

inline std::pair<Grid, Grid> parallelSymmetric(const std::vector<Drawing>& a, int k,
                                               long long span) {
  auto par = plainWalk<int>(a, k, span, parallels);
  auto sim = plainWalk<int>(a, k, span, symmetrics);
  const std::string never = k == 6 ? "Never" : "-1";
  Grid g1, g2;
  for (int v = 0; v <= k / 2; ++v) {
    g1.push_back(plainRow(std::to_string(v), par, v, never));
    g2.push_back(plainRow(std::to_string(v), sim, v, never));
  }
  return {g1, g2};
}

// Every count vector of the step with counts 0..6, the last block slowest, those adding to k.
inline Grid formulas(const std::vector<Drawing>& a, int k, long long span, int step) {
  const int blocks = 42 / step;
  auto m = plainWalk<std::vector<int>>(
      a, k, span, [step](const std::vector<int>& x) { return blockCounts(x, step); });
  Grid g;
  std::vector<int> c(static_cast<size_t>(blocks), 0);
  // Counts like an odometer with a wheel of 0 to 6 per block, the first block turning fastest, and
  // keeps the settings that add up to k. Step 6 has 7 wheels and so 7^7 = 823,543 settings.
  while (true) {
    int sum = 0;
    for (int v : c) sum += v;
    if (sum == k) {
      Cells row;
      for (int v : c) row.push_back(std::to_string(v));
      // Made only for its skip and hits; the label stays empty, as the counts themselves are the
      // leading cells.
      const Cells tail = plainRow(std::string(), m, c, "Never");
      row.push_back(tail[1]);
      row.push_back(tail[2]);
      g.push_back(row);
    }
    // Wheels that stand at 6 go back to 0 and the next one moves up, so 0 1 0 follows 6 0 0. When
    // all of them stand at 6 the carry runs off the end and the loop stops.
    size_t i = 0;
    while (i < c.size() && c[i] == 6) c[i++] = 0;
    if (i == c.size()) break;
    c[i] += 1;
  }
  return g;
}

// The sums per size, and the interval rows from 21 for a width.
inline Grid sums(const std::vector<Drawing>& a, int k, long long span, int w) {
  // The sum of the k highest numbers, as 42 + 41 = 83 for two and 83 + 40 = 123 for three.
  const int largest[7] = {0, 0, 83, 123, 162, 200, 237};
  const int S = largest[k];
  auto m = plainWalk<int>(a, k, span, [](const std::vector<int>& x) {
    int s = 0;
    for (int v : x) s += v;
    return s;
  });
  Grid g;
  // An interval that would pass the largest sum is dropped, not shortened: for sets of two and
  // width 10 the last row is 71 - 80, and 81 to 83 are in none.
  for (int b = 21; b + w - 1 <= S; b += w) {
    long long best = -1, hits = 0;
    for (int s = b; s < b + w; ++s) {
      auto it = m.find(s);
      if (it == m.end()) continue;
      // The interval was last met when the most recent of its sums was, hence the smallest skip,
      // while the hits add up.
      if (best < 0 || it->second.skip < best) best = it->second.skip;
      hits += it->second.hits;
    }
    g.push_back({std::to_string(b) + " - " + std::to_string(b + w - 1),
                 best < 0 ? "Never" : std::to_string(best), std::to_string(hits)});
  }
  return g;
}

inline std::string joined(const std::vector<int>& c) {
  std::string s;
  for (size_t i = 0; i < c.size(); ++i) s += (i ? "-" : "") + std::to_string(c[i]);
  return s;
}

// The detail cells 1..17 of one drawing.
inline Cells details(const Drawing& d) {
  const std::vector<int> x(d.begin(), d.end());
  Cells c;
  int sum = 0;
  for (int v : x) {
    c.push_back(std::to_string(v));
    sum += v;
  }
  c.push_back(std::to_string(sum));
  c.push_back(std::to_string(evens(x)) + "-" + std::to_string(6 - evens(x)));
  for (int step : {6, 7, 14}) c.push_back(joined(blockCounts(x, step)));
  c.push_back(std::to_string(smallestGap(x)));
  c.push_back(std::to_string(parityChanges(x)));
  c.push_back(std::to_string(longestChain(x)));
  // Only rising neighbours count in this cell, unlike in the pairs grid of `consecutive`: 19, 18,
  // 17, 16, 15, 14 gives 0 here and 5 there.
  c.push_back(std::to_string(risingOnes(x)));
  c.push_back(std::to_string(parallels(x)));
  c.push_back(std::to_string(symmetrics(x)));
  return c;
}

}  // namespace kp::oracle
