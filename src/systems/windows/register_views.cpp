/*
 * Registers one factory for each of the four windows on the current system; each call makes a new
 * form. The factories keep references, so state and drawings must outlive the registry and the
 * forms it makes.
 */
#include "systems/windows/register_views.h"

#include "platform/widgets/window_names.h"
#include "systems/windows/garanzie.h"
#include "systems/windows/riepilogo.h"
#include "systems/windows/spoglio.h"
#include "systems/windows/visualizza.h"

namespace kp {

void registerSystemViews(WindowRegistry& registry, systems::SystemState& state,
                         Drawings& drawings) {
  registry.registerForm(windows::Visualizza, [&state] { return new Visualizza(state); });
  registry.registerForm(windows::Riepilogo, [&state] { return new Riepilogo(state); });
  registry.registerForm(windows::Garanzie, [&state] { return new Garanzie(state); });
  registry.registerForm(windows::Spoglio,
                        [&state, &drawings] { return new Spoglio(state, drawings); });
}

}  // namespace kp
