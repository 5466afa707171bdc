/*
 * Ties each structure window's name to a function that creates the window, so the registry can
 * build one when it is asked for rather than at start.
 */
#include "statistics/structure/windows/register.h"

#include "platform/widgets/window_names.h"
#include "statistics/structure/windows/consecutivi.h"
#include "statistics/structure/windows/dettaglio.h"
#include "statistics/structure/windows/distanza.h"
#include "statistics/structure/windows/formule.h"
#include "statistics/structure/windows/interruzioni.h"
#include "statistics/structure/windows/paridispari.h"
#include "statistics/structure/windows/parsim.h"
#include "statistics/structure/windows/somme.h"

namespace kp {

// The lambdas hold a reference to the caller's Drawings object, not a copy, so that object must
// outlive every use of them. Each call makes a new window with plain `new`, and nothing here
// deletes it.
void registerStructureWindows(WindowRegistry& registry, Drawings& drawings) {
  registry.registerForm(windows::Formule, [&drawings] { return new Formule(drawings); });
  registry.registerForm(windows::paridispari, [&drawings] { return new paridispari(drawings); });
  registry.registerForm(windows::somme, [&drawings] { return new somme(drawings); });
  registry.registerForm(windows::Distanza, [&drawings] { return new Distanza(drawings); });
  registry.registerForm(windows::interruzioni, [&drawings] { return new interruzioni(drawings); });
  registry.registerForm(windows::consecutivi, [&drawings] { return new consecutivi(drawings); });
  registry.registerForm(windows::PARSIM, [&drawings] { return new PARSIM(drawings); });
  registry.registerForm(windows::Dettaglio, [&drawings] { return new Dettaglio(drawings); });
}

}  // namespace kp
