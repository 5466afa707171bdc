/*
 * Gives the window registry one factory for each statistics window, stored under the window's name
 * constant. Registering builds no window: a factory creates its form with new when it is called,
 * and gives it no parent.
 */
#include "statistics/skips/windows/register.h"

#include "platform/widgets/window_names.h"
#include "statistics/skips/pairs_database.h"
#include "statistics/skips/windows/formazioni.h"
#include "statistics/skips/windows/freqritardi.h"
#include "statistics/skips/windows/ricerca.h"
#include "statistics/skips/windows/ritambi.h"
#include "statistics/skips/windows/ritardi.h"
#include "statistics/skips/windows/sequenza.h"
#include "statistics/skips/windows/tabellone.h"
#include "statistics/skips/windows/ternivergini.h"

namespace kp {

// The factories capture `drawings` by reference and pass that reference on to the windows, so the
// object must outlive both the registry's use of the factories and the windows they create.
// Formazioni also needs the pairs file name, which its factory supplies.
void registerSkipsWindows(WindowRegistry& registry, Drawings& drawings) {
  registry.registerForm(windows::Ritardi, [&drawings] { return new Ritardi(drawings); });
  registry.registerForm(windows::RitAmbi, [&drawings] { return new RitAmbi(drawings); });
  registry.registerForm(windows::TerniVergini, [&drawings] { return new TerniVergini(drawings); });
  registry.registerForm(windows::tabellone, [&drawings] { return new tabellone(drawings); });
  registry.registerForm(windows::Sequenza, [&drawings] { return new Sequenza(drawings); });
  registry.registerForm(windows::freqritardi, [&drawings] { return new freqritardi(drawings); });
  registry.registerForm(windows::Ricerca, [&drawings] { return new Ricerca(drawings); });
  // The pairs database lies in the current folder, like every file the program uses.
  registry.registerForm(windows::Formazioni,
                        [&drawings] { return new Formazioni(drawings, skips::kFileCoppie); });
}

}  // namespace kp
