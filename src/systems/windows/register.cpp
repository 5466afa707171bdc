/*
 * Registers factories for the two system builders, each call making a new form, and passes the
 * open and save commands to the hook when one is set. The factories hold a reference to state, so
 * it must outlive the registry.
 */
#include "systems/windows/register.h"

#include <memory>

#include "platform/widgets/childform.h"
#include "platform/widgets/window_names.h"
#include "systems/system_state.h"
#include "systems/windows/ortogonali.h"
#include "systems/windows/sistemi.h"
#include "systems/windows/system_file_commands.h"

namespace kp {

void registerSystemsBuilders(WindowRegistry& registry, WindowHost& /*host*/,
                             systems::SystemState& state,
                             const SystemFileCommandHook& fileCommand) {
  registry.registerForm(windows::sistemi, [&state] { return new sistemi(state); });
  registry.registerForm(windows::ortogonali, [&state] { return new ortogonali(state); });
  if (!fileCommand) return;
  // An Open replaces the current system only: an open builder keeps what it is editing.
  auto commands = std::make_shared<SystemFileCommands>(state);
  // Both handlers hold the shared pointer, so the commands object lives as long as either of them.
  fileCommand("FileOp3_Click", [commands] { commands->FileOp3_Click(); });
  fileCommand("FileOp2_Click", [commands] { commands->FileOp2_Click(); });
}

}  // namespace kp
