/*
 * Runs the open and save commands: each asks the common dialog for a path, hands it with the
 * shared system state to the file routines, and shows a message only when they report an error.
 */
#include "systems/windows/system_file_commands.h"

#include "platform/core/messages.h"
#include "systems/file_sistema.h"
#include "systems/system_state.h"

namespace kp {

namespace {
// A failure names the file and the reason; the command then ends with nothing changed.
void reportFailure(const std::string& error, const std::string& path) {
  messages().show(error + "\n\nFile: " + path, MsgIcon::Critical, MsgButtons::Ok);
}
}  // namespace

// Keeps a reference, so the state must outlive this object.
SystemFileCommands::SystemFileCommands(systems::SystemState& state) : state_(state) {}

// Both commands share the title, filters and default extension; only saving asks for the prompt
// before an existing file is overwritten.
FileDialogRequest SystemFileCommands::dialogRequest(bool save) {
  FileDialogRequest r;
  r.title = "Kestrindel Pro";
  r.filters = parseFilterList("File Kestrindel Pro (*.kxd)|*.kxd|Tutti i file (*.*)|*.*");
  r.defaultExtension = "kxd";
  r.overwritePrompt = save;
  return r;
}

void SystemFileCommands::FileOp3_Click() {
  const std::optional<std::string> path = commonDialog().ShowOpen(dialogRequest(false));
  if (!path) return;  // Cancel ends the command quietly
  const systems::FileResult r = systems::openSystem(*path, state_);
  if (!r.ok) reportFailure(r.error, *path);
}

void SystemFileCommands::FileOp2_Click() {
  const std::optional<std::string> path = commonDialog().ShowSave(dialogRequest(true));
  if (!path) return;
  const systems::FileResult r = systems::saveSystem(*path, state_);
  if (!r.ok) reportFailure(r.error, *path);
}

}  // namespace kp
