#pragma once
// "Open system" and "Save system": the current system read from or written to a system file
// that the user chooses in the common dialog.
#include <functional>

#include "platform/widgets/common_dialog.h"

namespace kp {

namespace systems {
class SystemState;
}

class SystemFileCommands {
 public:
  // `opened` runs after a good Open, once the current system and its conditions were replaced.
  SystemFileCommands(systems::SystemState& state, std::function<void()> opened);

  void FileOp3_Click();  // Open system
  void FileOp2_Click();  // Save system

  // What the common dialog is asked for either command.
  static FileDialogRequest dialogRequest(bool save);

 private:
  systems::SystemState& state_;
  std::function<void()> opened_;
};

}  // namespace kp
