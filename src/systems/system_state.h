#pragma once
// What the engine's commands read and write: the current system (which holds the conditions it
// was built with), the conditioned builder's editing state, and the one observer they tell what
// the windows must do about it. The application creates one
// SystemState and hands it to every window that builds, opens, saves or shows a system.
#include "systems/condizioni.h"
#include "systems/sistema_corrente.h"

namespace kp::systems {

// What the commands of the systems ask of the windows around them; the main window implements
// it. Both calls come from inside a command, on the user-interface thread.
class SystemObserver {
 public:
  virtual ~SystemObserver() = default;
  // A system now exists (a build that passed its checks, or a good Open): the system commands
  // become enabled. It comes again after every such command; a second call changes nothing.
  virtual void AbilitaComandiSistema() = 0;
  // A builder is about to rewrite the store: an open column view, which shows the store as it
  // was, closes.
  virtual void closeColumnView() = 0;
};

// How a builder's "Compute" ended.
enum class BuildStatus {
  Built,            // a new current system
  StoreFull,        // a new current system, stopped at the store's capacity (after its message)
  OutOfMemory,      // a new orthogonal system without records (after its message)
  TooFewNumbers,    // refused with its message: the previous system stays
  NotCompatible,    // refused with its message: the previous system stays
  InvalidRequest,   // a set size or guarantee no window offers: nothing changed, nothing shown
};
// Whether the command left a new current system (and enabled the system commands).
inline bool builtSystem(BuildStatus s) {
  return s == BuildStatus::Built || s == BuildStatus::StoreFull || s == BuildStatus::OutOfMemory;
}

class SystemState {
 public:
  SystemState() = default;
  SystemState(const SystemState&) = delete;
  SystemState& operator=(const SystemState&) = delete;

  SistemaCorrente& current() { return current_; }
  const SistemaCorrente& current() const { return current_; }
  // The conditioned builder's tables and pickers, which its load clears; a Compute copies the
  // tables into the current system. Readers of the current system use current().conditions.
  Condizioni& conditions() { return conditions_; }
  const Condizioni& conditions() const { return conditions_; }

  // nullptr: nobody listens (tests, tools); the commands then tell no one.
  void setObserver(SystemObserver* observer) { observer_ = observer ? observer : &nobody_; }
  SystemObserver& observer() { return *observer_; }

 private:
  struct Nobody : SystemObserver {
    void AbilitaComandiSistema() override {}
    void closeColumnView() override {}
  };
  SistemaCorrente current_;
  Condizioni conditions_;
  Nobody nobody_;
  SystemObserver* observer_ = &nobody_;
};

}  // namespace kp::systems
