/*
 * Builds the grid rows of the set-size statistics. Each public function refuses a bad set size,
 * gives ScansioneInsiemi a callback that measures every counted k-subset, and makes rows from the
 * filled tables once the walk is over. The measured value is itself the table index, so a table
 * must be large enough for whatever its measure can return. The tables are local, so calls do not
 * affect one another.
 */
#include "statistics/structure/set_statistics.h"

#include "statistics/structure/properties.h"
#include "statistics/structure/row_text.h"
#include "statistics/structure/set_walk.h"

namespace kp {

using structure_detail::makeRow;

namespace {
// Needed besides the check in ScansioneInsiemi, which would accept k = 1.
bool validSize(int k) { return k >= 2 && k <= NumeriPerEstrazione; }
}  // namespace

SkipHitRows evenOddRows(std::span<const NumeriEstrazione> estrazioni, int k,
                        int32_t limiteFrequenza, Progress& barra) {
  SkipHitRows rows;
  if (!validSize(k)) return rows;
  // Indexed by the even count alone: the odd count is k minus it.
  TabelleValori<NumeriPerEstrazione + 1> t;
  ScansioneInsiemi(estrazioni, k, limiteFrequenza, barra,
                   [&](NumeriInsieme x, int32_t d, bool span) {
                     t.conta(composizionePariDispari(x).pari, d, span);
                   });
  // Most even numbers first: k = 3 gives 3 - 0, 2 - 1, 1 - 2, 0 - 3.
  for (int e = k; e >= 0; --e)
    rows.push_back(makeRow(std::to_string(e) + " - " + std::to_string(k - e), t.TabellaRitardi[e],
                           t.TabellaFrequenze[e], "-1"));
  return rows;
}

SkipHitRows minDistanceRows(std::span<const NumeriEstrazione> estrazioni, int k,
                            int32_t limiteFrequenza, Progress& barra) {
  SkipHitRows rows;
  if (!validSize(k)) return rows;
  // 0..42 covers every distance; a repeated number (a damaged drawing) lands on 0, never shown.
  TabelleValori<NumeriTotali + 1> t;
  // Sets the number of rows for sets of two to five. With an empty archive it stays 0 and they get
  // no rows, while sets of six still get their seven.
  int largest = 0;
  ScansioneInsiemi(estrazioni, k, limiteFrequenza, barra,
                   [&](NumeriInsieme x, int32_t d, bool span) {
                     const int v = distanzaMinima(x);
                     // The index stays inside the table: k is at least 2, so distanzaMinima never
                     // returns its 100, and the walk skips numbers outside 1..42, so the distance
                     // is at most 41.
                     t.conta(v, d, span);
                     if (v > largest) largest = v;
                   });
  if (k < NumeriPerEstrazione) {
    // Distances below the largest that no subset had still get a row, with the never-text.
    for (int v = 1; v <= largest; ++v)
      rows.push_back(
          makeRow(std::to_string(v), t.TabellaRitardi[v], t.TabellaFrequenze[v], TestoMai));
  } else {
    // Six numbers can lie 8 apart (1, 9, 17, 25, 33, 41): one more row once that happened.
    const int last = t.TabellaRitardi[8] != MaiUscito ? 8 : 7;
    // No row beyond 8 can be needed: six numbers at least 9 apart would reach 1 + 5 * 9 = 46, past
    // 42.
    for (int v = 1; v <= last; ++v)
      rows.push_back(makeRow(std::to_string(v), t.TabellaRitardi[v], t.TabellaFrequenze[v], "-1"));
  }
  return rows;
}

SkipHitRows breaksRows(std::span<const NumeriEstrazione> estrazioni, int k, int32_t limiteFrequenza,
                       Progress& barra) {
  SkipHitRows rows;
  if (!validSize(k)) return rows;
  // Six numbers have five neighbouring pairs, so breaks run from 0 to 5 and six entries are
  // enough.
  TabelleValori<NumeriPerEstrazione> t;
  ScansioneInsiemi(
      estrazioni, k, limiteFrequenza, barra,
      [&](NumeriInsieme x, int32_t d, bool span) { t.conta(numeroInterruzioni(x), d, span); });
  for (int v = 0; v < k; ++v)
    rows.push_back(makeRow(std::to_string(v), t.TabellaRitardi[v], t.TabellaFrequenze[v], "-1"));
  return rows;
}

TwoGridRows consecutiveRows(std::span<const NumeriEstrazione> estrazioni, int k,
                            int32_t limiteFrequenza, Progress& barra) {
  TwoGridRows rows;
  if (!validSize(k)) return rows;
  TabelleValori<NumeriPerEstrazione + 1> chains, pairs;
  ScansioneInsiemi(estrazioni, k, limiteFrequenza, barra,
                   [&](NumeriInsieme x, int32_t d, bool span) {
                     pairs.conta(coppieConsecutive(x), d, span);
                     chains.conta(catenaConsecutivi(x), d, span);
                   });
  const char* never = k <= 3 ? "-1" : TestoMai;
  // Both grids have k rows, but a chain is at least 1 long while pairs start from 0, hence j + 1
  // for the chains only. The set 5, 6, 7, 20 counts as chain 3 and as 2 pairs; 5, 6, 9, 10 as
  // chain 2 and also 2 pairs.
  for (int j = 0; j < k; ++j) {
    rows.Griglia.push_back(makeRow(std::to_string(j + 1), chains.TabellaRitardi[j + 1],
                                   chains.TabellaFrequenze[j + 1], never));
    rows.Griglia2.push_back(
        makeRow(std::to_string(j), pairs.TabellaRitardi[j], pairs.TabellaFrequenze[j], never));
  }
  return rows;
}

TwoGridRows parallelSymmetricRows(std::span<const NumeriEstrazione> estrazioni, int k,
                                  int32_t limiteFrequenza, Progress& barra) {
  TwoGridRows rows;
  if (!validSize(k)) return rows;
  // A damaged drawing with a repeated number could pair one number twice: room up to 15 pairs.
  TabelleValori<16> par, sim;
  ScansioneInsiemi(estrazioni, k, limiteFrequenza, barra,
                   [&](NumeriInsieme x, int32_t d, bool span) {
                     par.conta(coppieParallele(x), d, span);
                     sim.conta(coppieSimmetriche(x), d, span);
                   });
  const char* never = k < NumeriPerEstrazione ? "-1" : TestoMai;
  // Within 1..42 a number has one possible parallel partner (21 above or below) and one symmetric
  // partner (43 minus it). Distinct numbers therefore form at most k / 2 pairs of either kind, two
  // for a set of five.
  for (int v = 0; v <= k / 2; ++v) {
    rows.Griglia.push_back(
        makeRow(std::to_string(v), par.TabellaRitardi[v], par.TabellaFrequenze[v], never));
    rows.Griglia2.push_back(
        makeRow(std::to_string(v), sim.TabellaRitardi[v], sim.TabellaFrequenze[v], never));
  }
  return rows;
}

}  // namespace kp
