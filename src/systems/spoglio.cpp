/*
 * Scores the final columns of the stored system against the drawn numbers and turns the outcome
 * into text. checkWins copies those columns and their hits into a WinsResult and sums the totals.
 * winsRow later builds one grid row from that result alone, through columnText and winsText, so it
 * no longer needs the system.
 */
#include "systems/spoglio.h"

#include <algorithm>

#include "platform/core/numbers.h"
#include "systems/subsets.h"

namespace kp::systems {

namespace {
const char* const kMarkers[6] = {"", " S.+", " D.+", " T.+", " 4F.+", " 5F.+"};
}

std::array<int16_t, NumeriPerEstrazione> readDrawnNumbers(
    const std::array<std::string, NumeriPerEstrazione>& boxes) {
  std::array<int16_t, NumeriPerEstrazione> d{};
  for (size_t i = 0; i < d.size(); ++i) d[i] = toInt16(leadingNumber(boxes[i]));
  return d;
}

std::string columnText(const Colonna& c, int k) {
  std::string out;
  for (int i = 1; i <= k; ++i) {
    if (i > 1) out += '.';
    out += std::to_string(c.Numeri[i]);
  }
  return out;
}

// Counts the u-subsets of the hits from the largest bet down, leaving out kinds with none: 3 hits
// give "1 T.+3 D.+3 S.".
std::string winsText(int hits) {
  std::string out;
  for (int u = 5; u >= 1; --u) {
    const int64_t w = binomial(hits, u);
    if (w >= 1) out += std::to_string(w) + kMarkers[u];
  }
  // Each marker ends in "+", so the last one leaves a separator to drop.
  if (!out.empty()) out.pop_back();
  return out;
}

// Each drawn number weighs how many boxes hold it, so a column's hits are the sum of its
// numbers' weights: six look-ups per column, and a number typed twice counts twice.
WinsResult checkWins(const std::array<int16_t, NumeriPerEstrazione>& drawn,
                     const SistemaCorrente& s, Progress& bar) {
  WinsResult e;
  // Both clamps keep the loops inside Numeri and the store, whatever counts the system carries.
  const int k = std::clamp<int>(s.DimensioneColonne, 0, MaxDimensione);
  const int32_t N = std::clamp<int32_t>(s.NumeroRecordColonne, 0, CapacitaArchivio);
  // One entry for each 16-bit value, so even a negative or oversized number is a valid index after
  // the unsigned cast.
  std::vector<uint8_t> weight(65536, 0);
  for (int16_t d : drawn) ++weight[static_cast<uint16_t>(d)];

  int32_t M = 0;
  for (int32_t r = 1; r <= N; ++r) M += s.ArchivioColonne[r].Finale == Vero;
  e.k = k;
  e.numbers.reserve(static_cast<size_t>(M) * static_cast<size_t>(k));
  e.hits.reserve(static_cast<size_t>(M));
  // Columns by hits (up to 6 x 6 for a column holding repeats).
  int64_t byHits[NumeriPerEstrazione * MaxDimensione + 1] = {};
  if (M > 0) {
    bar.setMax(static_cast<float>(M));
    bar.setValue(0);
  }
  int32_t f = 0;
  for (int32_t r = 1; r <= N; ++r) {
    const Colonna& c = s.ArchivioColonne[r];
    if (c.Finale != Vero) continue;
    bar.setValue(static_cast<float>(++f));
    int h = 0;
    for (int i = 1; i <= k; ++i) h += weight[static_cast<uint16_t>(c.Numeri[i])];
    e.numbers.insert(e.numbers.end(), c.Numeri + 1, c.Numeri + 1 + k);
    e.hits.push_back(static_cast<uint8_t>(h));
    ++byHits[h];
  }
  // Works per hit count, not per column: 10 columns with 3 hits add 30 singles, 30 doubles and 10
  // trebles.
  for (int h = 0; h <= NumeriPerEstrazione * MaxDimensione; ++h)
    for (int u = 1; u <= 5; ++u) e.totals[u] += byHits[h] * binomial(h, u);
  e.TEstratti = std::to_string(e.totals[1]);
  e.TAmbi = std::to_string(e.totals[2]);
  e.TTerni = std::to_string(e.totals[3]);
  e.TQuaterne = std::to_string(e.totals[4]);
  e.TCinquine = std::to_string(e.totals[5]);
  if (M > 0) bar.setValue(0);
  return e;
}

WinsRow winsRow(const WinsResult& e, size_t f) {
  WinsRow row;
  // A row past the end comes back with empty cells.
  if (f >= e.hits.size()) return row;
  row.Num = std::to_string(f + 1);
  Colonna c{};
  std::copy_n(e.numbers.begin() + static_cast<std::ptrdiff_t>(f * static_cast<size_t>(e.k)), e.k,
              c.Numeri + 1);
  row.Column = columnText(c, e.k);
  row.Wins = winsText(e.hits[f]);
  return row;
}

}  // namespace kp::systems
