/*
 * Sets up the trebles window through its SetSkipsForm base and computes its rows by handing
 * RitardiTerni the archive, the frequency limit from the settings and the progress bar.
 */
#include "statistics/skips/windows/ternivergini.h"

#include "platform/core/progress.h"
#include "platform/data/settings.h"

namespace kp {

TerniVergini::TerniVergini(Drawings& drawings, QWidget* parent)
    : SetSkipsForm(drawings,
                   {"TerniVergini", "Skip and Hits of trebles", 5310, 4950, "Treble", {1290, 1050, 1050}, true},
                   parent) {}

std::vector<skips::SetSkipRow> TerniVergini::rows(std::span<const NumeriEstrazione> archive) {
  return skips::RitardiTerni(archive, impostazioni().LimiteFrequenza, progress());
}

}  // namespace kp
