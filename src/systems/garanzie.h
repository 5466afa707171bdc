#pragma once
// Winning percentages of the current system: for a kind of bet, the share of the possible
// outcomes that bring each amount of wins.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/progress.h"
#include "systems/sistema_corrente.h"

namespace kp::systems {

// The two combos of the window, in index order.
inline constexpr const char* kSorteEntries[] = {"Single", "Double", "Treble", "4-fold", "5-fold"};
inline constexpr const char* kSorortEntries[] = {"Single with 1 drawn", "Double with 2 drawn",
                                                 "Treble  with 3 drawn", "4-fold  with 4 drawn"};
inline constexpr const char* kEticOrthogonal = "Orthogonal system winning percentages";

// How the window lays itself out for the current system when it opens.
struct GuaranteeLayout {
  bool orthogonal = false;  // sorort and etic(1) shown; otherwise Sorte and etic(0)
  std::string etic;         // the text of the label shown
  int selection = 0;        // the entry the visible combo selects
};
GuaranteeLayout guaranteesLayout(const SistemaCorrente& system);

// Histogram capacities: amounts up to these have a row each, met or not.
inline constexpr int64_t kOrthogonalCapacity = 1000;
inline constexpr int64_t kConditionedCapacity = 5000;

struct GuaranteeRow {
  int64_t amount = 0;    // "Amount"
  int64_t outcomes = 0;  // outcomes that bring exactly this amount
  double percent = 0;    // outcomes / divisor x 100
  std::string AmountText;
  // Two decimals and " %" with "." as separator ("12.50 %"); a window that shows the user's
  // number format formats `percent` the same way with its own separator.
  std::string PercentText;
};

struct GuaranteeGrid {
  // False: nothing to count (no stored record, no outcome): the grid keeps only its header row.
  bool computed = false;
  int64_t divisor = 0;  // the count of outcomes
  int64_t largest = 0;  // the largest amount met
  // One row for every amount 0..min(largest, capacity); past the capacity, a row for each amount
  // that some outcome has, in ascending order, so no outcome is left out of the grid.
  std::vector<GuaranteeRow> rows;
};

// Orthogonal system: j = sorortIndex + 1 numbers drawn among the prognostic. Sets the bar's value
// to 0 at the end (it sets no maximum).
GuaranteeGrid ElaboraOrtogonale(int sorortIndex, const SistemaCorrente& system, Progress& bar);

// Conditioned system: every stored record is one possible drawing; its amount is the wins of
// kind m = sorteIndex + 1 the final columns bring with it. With no stored record the bar is left
// alone.
GuaranteeGrid ElaboraCondizionato(int sorteIndex, const SistemaCorrente& system, Progress& bar);

// The "% win" text of a share, as the grid shows it.
std::string percentText(double percent);

}  // namespace kp::systems
