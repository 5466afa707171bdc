#include "systems/windows/register.h"

#include <memory>

#include "platform/widgets/childform.h"
#include "platform/widgets/window_names.h"
#include "systems/system_state.h"
#include "systems/windows/ortogonali.h"
#include "systems/windows/sistemi.h"
#include "systems/windows/system_file_commands.h"

namespace kp {

void registerSystemsBuilders(WindowRegistry& registry, WindowHost& host,
                             systems::SystemState& state,
                             const SystemFileCommandHook& fileCommand) {
  registry.registerForm(windows::sistemi, [&state] { return new sistemi(state); });
  registry.registerForm(windows::ortogonali, [&state] { return new ortogonali(state); });
  if (!fileCommand) return;
  // An open conditioned systems window lists the conditions an opened conditioned file brought
  // (an orthogonal file leaves them as they were).
  auto commands = std::make_shared<SystemFileCommands>(state, [&host, &state] {
    if (state.current().isOrthogonal()) return;
    if (auto* w = qobject_cast<sistemi*>(host.find(windows::sistemi))) w->conditionsReplaced();
  });
  fileCommand("FileOp3_Click", [commands] { commands->FileOp3_Click(); });
  fileCommand("FileOp2_Click", [commands] { commands->FileOp2_Click(); });
}

}  // namespace kp
