#pragma once
// The rows of the set-size statistics windows with one value per row: each function runs one
// walk for its set size k (2..6) and returns the rows in the window's order, ready to write.
// The bar follows the walk and is left full for the window to write the rows. A k outside 2..6
// gives no rows and leaves the bar untouched.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/lottery.h"
#include "platform/core/progress.h"

namespace kp {

// One grid row: column 0 label, column 1 skip text, column 2 hits text.
struct SkipHitRow {
  std::string label;
  int32_t skip = MaiUscito;  // the value's Ritardo, MaiUscito when no subset had it
  int32_t hits = 0;          // its Frequenza
  std::string skipText;      // the skip as a number, or the window's never-text
  std::string hitsText;
};
using SkipHitRows = std::vector<SkipHitRow>;

// Windows with two grids side by side, named after them.
struct TwoGridRows {
  SkipHitRows Griglia;
  SkipHitRows Griglia2;
};

inline constexpr const char* TestoMai = "Never";

// `paridispari`: compositions e - o for e = k down to 0; never-text "-1".
SkipHitRows evenOddRows(std::span<const NumeriEstrazione> estrazioni, int k,
                        int32_t limiteFrequenza, Progress& barra);

// `Distanza`: sets of two to five, distances 1..M (M the largest met), never-text "Never";
// sets of six, distances 1..7 with never-text "-1", and the row 8 once a drawing had it.
SkipHitRows minDistanceRows(std::span<const NumeriEstrazione> estrazioni, int k,
                            int32_t limiteFrequenza, Progress& barra);

// `interruzioni`: breaks 0..k-1; never-text "-1".
SkipHitRows breaksRows(std::span<const NumeriEstrazione> estrazioni, int k, int32_t limiteFrequenza,
                       Progress& barra);

// `consecutivi`: Griglia the chains 1..k, Griglia2 the pairs (up or down) 0..k-1; never-text
// "-1" for sets of two and three, "Never" from four on.
TwoGridRows consecutiveRows(std::span<const NumeriEstrazione> estrazioni, int k,
                            int32_t limiteFrequenza, Progress& barra);

// `PARSIM`: Griglia the parallel pairs, Griglia2 the symmetric pairs, 0..k div 2 each;
// never-text "-1" for sets of two to five, "Never" for six.
TwoGridRows parallelSymmetricRows(std::span<const NumeriEstrazione> estrazioni, int k,
                                  int32_t limiteFrequenza, Progress& barra);

}  // namespace kp
