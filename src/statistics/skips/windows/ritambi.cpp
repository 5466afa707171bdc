/*
 * Supplies SetSkipsForm with the texts, sizes and rows for doubles; the base form fills the grid
 * and handles the buttons.
 */
#include "statistics/skips/windows/ritambi.h"

#include "platform/core/progress.h"
#include "platform/data/settings.h"

namespace kp {

// Three columns of 1100 twips make 3300, so the base form widens nothing.
RitAmbi::RitAmbi(Drawings& drawings, QWidget* parent)
    : SetSkipsForm(drawings, {"RitAmbi", "Skips and Hits of doubles", 5160, 5040, "Double", {1100, 1100, 1100}},
                   parent) {}

std::vector<skips::SetSkipRow> RitAmbi::rows(std::span<const NumeriEstrazione> archive) {
  return skips::RitardiAmbi(archive, impostazioni().LimiteFrequenza, progress());
}

}  // namespace kp
