/*
 * Computes the sums of the k-subsets in two stages. sumsWalk records for each single sum its skip
 * and its hits, and Visualizza adds these up into intervals, reading the tables without changing
 * them, so it can run again for each new width. ampiezzaDaTesto turns typed text into such a
 * width.
 */
#include "statistics/structure/sums.h"

#include <string>

#include "platform/core/numbers.h"
#include "statistics/structure/properties.h"
#include "statistics/structure/row_text.h"
#include "statistics/structure/set_walk.h"

namespace kp {

namespace {
// Indexed by k, with zeros for the unused sizes 0 and 1. For k = 3 the largest sum is 42 + 41 + 40
// = 123.
constexpr std::array<int, 7> kLargest = {0, 0, 83, 123, 162, 200, 237};
constexpr std::array<int, 7> kWidth = {0, 0, 5, 5, 10, 15, 20};
bool validSize(int k) { return k >= 2 && k <= NumeriPerEstrazione; }
}  // namespace

int sommaMassima(int k) { return validSize(k) ? kLargest[k] : 0; }
int ampiezzaPredefinita(int k) { return validSize(k) ? kWidth[k] : 0; }

SumsTables sumsWalk(std::span<const NumeriEstrazione> estrazioni, int k, int32_t limiteFrequenza,
                    Progress& barra) {
  SumsTables t;
  if (!validSize(k)) return t;
  t.k = k;
  t.S = kLargest[k];
  t.TabellaRitardi.fill(MaiUscito);
  t.TabellaFrequenze.fill(0);
  ScansioneInsiemi(estrazioni, k, limiteFrequenza, barra,
                   [&](NumeriInsieme x, int32_t d, bool span) {
                     const int s = somma(x);
                     if (s > SommaMassima)
                       return;  // only a drawing with a repeated number gets here
                     // The walk goes from the newest drawing back, so the first index stored for a
                     // sum is its skip and later ones must not replace it.
                     if (t.TabellaRitardi[s] == MaiUscito) t.TabellaRitardi[s] = d;
                     if (span) ++t.TabellaFrequenze[s];
                   });
  // The marker changes only after the walk, whose test depends on MaiUscito. With the largest
  // int32_t in its place, Visualizza can take a plain minimum.
  for (int s = 0; s <= SommaMassima; ++s)
    if (t.TabellaRitardi[s] == MaiUscito) t.TabellaRitardi[s] = SommaMaiUscita;
  return t;
}

SkipHitRows Visualizza(const SumsTables& tabelle, int w) {
  SkipHitRows rows;
  if (w < 1) return rows;
  const int S = tabelle.S;
  // Only whole intervals are listed, which also keeps s within the table. For S = 83 and w = 5 the
  // last one is 76 - 80, and the sums 81 to 83 appear in no row.
  for (int b = InizioIntervalli; b <= S - w + 1; b += w) {
    int32_t m = SommaMaiUscita;
    int32_t h = 0;
    for (int s = b; s <= b + w - 1; ++s) {
      if (tabelle.TabellaRitardi[s] < m) m = tabelle.TabellaRitardi[s];
      h += tabelle.TabellaFrequenze[s];
    }
    SkipHitRow r;
    r.label = std::to_string(b) + " - " + std::to_string(b + w - 1);
    r.skip = m == SommaMaiUscita ? MaiUscito : m;
    r.hits = h;
    r.skipText = m == SommaMaiUscita ? std::string(TestoMai) : std::to_string(m);
    r.hitsText = std::to_string(h);
    rows.push_back(std::move(r));
  }
  return rows;
}

std::optional<int> ampiezzaDaTesto(std::string_view text) {
  const double t = leadingNumber(text);
  // The range is tested before rounding: 0.9 and 237.2 are refused, while 2.5 gives 2.
  if (t < 1 || t > SommaMassima) return std::nullopt;
  return int(roundHalfEven(t));
}

}  // namespace kp
