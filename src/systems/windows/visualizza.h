#pragma once
// "Show columns": the final columns of the current system, one numbered row each, as they stood
// when the window opened.
#include <memory>

#include "platform/widgets/childform.h"

namespace kp {

namespace systems {
class SystemState;
}
class FlexGrid;
class FormControls;

class Visualizza : public ChildForm {
  Q_OBJECT
 public:
  explicit Visualizza(const systems::SystemState& state, QWidget* parent = nullptr);
  ~Visualizza() override;

  void Form_Load() override;

  FlexGrid* Griglia;

 private:
  void Command1_Click();

  const systems::SystemState& state_;
  std::unique_ptr<FormControls> controls_;
};

}  // namespace kp
