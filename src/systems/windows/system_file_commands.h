#pragma once
// "Open system" and "Save system": the current system read from or written to a system file
// that the user chooses in the common dialog.
#include "platform/widgets/common_dialog.h"

namespace kp {

namespace systems {
class SystemState;
}

class SystemFileCommands {
 public:
  explicit SystemFileCommands(systems::SystemState& state);

  void FileOp3_Click();  // Open system
  void FileOp2_Click();  // Save system

  // What the common dialog is asked for either command.
  static FileDialogRequest dialogRequest(bool save);

 private:
  systems::SystemState& state_;
};

}  // namespace kp
