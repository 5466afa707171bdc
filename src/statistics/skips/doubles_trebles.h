#pragma once
// Skips and hits of the 861 doubles and of the 11,480 trebles, the rows of `RitAmbi` and
// `TerniVergini`: the walk of the 42 numbers' window (newest drawing first, index 0 for it),
// applied to every pair and treble of each drawing under its numbers in ascending order.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/lottery.h"
#include "platform/core/progress.h"

namespace kp::skips {

inline constexpr int NumeroAmbi = 861;
inline constexpr int NumeroTerni = 11480;

// One grid row of either window, with the values behind its texts.
struct SetSkipRow {
  std::string set;    // column 0: "3 - 17" or "3 - 17 - 40"
  std::string skips;  // column 1: the skip; never drawn: "-1" for a double, "Never" for a treble
  std::string hits;   // column 2
  std::string index;  // column 3 (width 0): the row's own position, "1" for the first row
  int32_t skip = MaiUscito;
  int32_t hitCount = 0;
  int first = 0;  // the item's smallest number
};

// `drawings` in the archive's natural order, oldest first. The rows come in ascending order of
// the items (1 - 2, 1 - 3 .. 41 - 42), so sorting by column 3 brings that order back.
// Bar: maximum = the number of drawings, value raised per drawing, left there for the window to
// write the rows. An empty archive leaves the bar alone and gives every row "-1" and "0".
std::vector<SetSkipRow> RitardiAmbi(std::span<const NumeriEstrazione> drawings,
                                    int32_t limiteFrequenza, Progress& bar);

// As RitardiAmbi over the trebles (1 - 2 - 3 .. 40 - 41 - 42); the window reports its filling
// of the grid over the rows' first numbers.
std::vector<SetSkipRow> RitardiTerni(std::span<const NumeriEstrazione> drawings,
                                     int32_t limiteFrequenza, Progress& bar);

}  // namespace kp::skips
