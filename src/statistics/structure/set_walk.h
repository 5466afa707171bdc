#pragma once
// The walk shared by the set-size statistics: every drawing newest first, every k-subset of its
// positions in lexicographic order, one skip and hit update per subset and property.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/core/lottery.h"
#include "platform/core/skip_tables.h"
#include "platform/core/progress.h"
#include "statistics/structure/properties.h"

namespace kp {

// The k-subsets of the positions 0..5, lexicographic: (0,1), (0,2), .., (4,5) for k = 2.
struct CombinazioniEstrazione {
  int k = 0;
  int count = 0;  // C(6, k)
  std::array<std::array<uint8_t, NumeriPerEstrazione>, 20> posizioni{};
  std::array<uint8_t, 20> maschere{};  // bit i set when position i is in the subset
};

constexpr CombinazioniEstrazione combinazioniEstrazione(int k) {
  CombinazioniEstrazione c;
  c.k = k;
  if (k < 1 || k > NumeriPerEstrazione) return c;
  std::array<uint8_t, NumeriPerEstrazione> idx{};
  for (int i = 0; i < k; ++i) idx[i] = uint8_t(i);
  while (true) {
    c.posizioni[c.count] = idx;
    uint8_t mask = 0;
    for (int i = 0; i < k; ++i) mask = uint8_t(mask | (1u << idx[i]));
    c.maschere[c.count] = mask;
    ++c.count;
    int i = k - 1;
    while (i >= 0 && idx[i] == NumeriPerEstrazione - k + i) --i;
    if (i < 0) break;
    ++idx[i];
    for (int j = i + 1; j < k; ++j) idx[j] = uint8_t(idx[j - 1] + 1);
  }
  return c;
}

inline constexpr std::array<CombinazioniEstrazione, NumeriPerEstrazione + 1> kCombinazioni = [] {
  std::array<CombinazioniEstrazione, NumeriPerEstrazione + 1> all{};
  for (int k = 0; k <= NumeriPerEstrazione; ++k) all[k] = combinazioniEstrazione(k);
  return all;
}();

// Positions of a drawing whose number lies outside 1..42: subsets holding one are not counted.
inline uint8_t posizioniNonValide(const NumeriEstrazione& e) {
  uint8_t bad = 0;
  for (int i = 0; i < NumeriPerEstrazione; ++i)
    if (e[i] < 1 || e[i] > NumeriTotali) bad = uint8_t(bad | (1u << i));
  return bad;
}

// The walk: `visit(x, d, nelloSpan)` for every counted subset x (k numbers in position order) of
// drawing d (0 = newest, the last of `estrazioni`), nelloSpan = d < limiteFrequenza.
// Progress: max = drawings and one step per drawing; an empty archive leaves the bar untouched.
// The bar stays full while the window writes the rows; the window returns it to 0 after them.
template <class Visit>
void ScansioneInsiemi(std::span<const NumeriEstrazione> estrazioni, int k, int32_t limiteFrequenza,
                      Progress& barra, Visit&& visit) {
  if (k < 1 || k > NumeriPerEstrazione) return;
  const CombinazioniEstrazione& comb = kCombinazioni[k];
  const int32_t n = int32_t(estrazioni.size());
  if (n == 0) return;
  barra.setMax(float(n));
  barra.setValue(0);
  std::array<int16_t, NumeriPerEstrazione> x{};
  for (int32_t d = 0; d < n; ++d) {
    const NumeriEstrazione& e = estrazioni[size_t(n - 1 - d)];
    const uint8_t bad = posizioniNonValide(e);
    const bool nelloSpan = d < limiteFrequenza;
    for (int s = 0; s < comb.count; ++s) {
      if (comb.maschere[s] & bad) continue;
      for (int i = 0; i < k; ++i) x[i] = e[comb.posizioni[s][i]];
      visit(NumeriInsieme(x.data(), size_t(k)), d, nelloSpan);
    }
    barra.setValue(float(d + 1));
  }
}

}  // namespace kp
