#include "statistics/skips/windows/register.h"

#include "platform/widgets/window_names.h"
#include "statistics/skips/windows/ritardi.h"

namespace kp {

void registerSkipsWindows(WindowRegistry& registry, Drawings& drawings) {
  registry.registerForm(windows::Ritardi, [&drawings] { return new Ritardi(drawings); });
}

}  // namespace kp
