#pragma once
// The systems builders (conditioned and orthogonal) and the system file commands, registered
// with the main window.
#include <QString>
#include <functional>

namespace kp {

class WindowHost;
class WindowRegistry;

namespace systems {
class SystemState;
}

// How the main window takes the handler of a system file command ("FileOp3_Click" open,
// "FileOp2_Click" save).
using SystemFileCommandHook = std::function<void(const QString& name, std::function<void()>)>;

void registerSystemsBuilders(WindowRegistry& registry, WindowHost& host,
                             systems::SystemState& state, const SystemFileCommandHook& fileCommand);

}  // namespace kp
