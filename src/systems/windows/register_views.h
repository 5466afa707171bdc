#pragma once
// The views of the current system (columns, summary, guarantees, check for wins), registered
// with the main window.
namespace kp {

namespace systems {
class SystemState;
}
class Drawings;
class WindowRegistry;

void registerSystemViews(WindowRegistry& registry, systems::SystemState& state,
                         Drawings& drawings);

}  // namespace kp
